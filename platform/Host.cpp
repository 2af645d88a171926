/*
 * Holds the process's current host and the rules for the calls and addresses given to it. The host
 * slot is filled with a NullHost on first use and again when null is installed, so there is one to
 * call at any time. Signatures are parsed into one-letter type codes, against which argumentsMatch
 * checks a call's arguments.
 */
#include "platform/Host.h"

#include <cstdio>

#include "platform/NullHost.h"

namespace mew::platform {
namespace {

// A function-local static, so the slot exists even when the first caller runs during static
// initialisation.
std::shared_ptr<Host>& installed() {
  static std::shared_ptr<Host> host = std::make_shared<NullHost>();
  return host;
}

std::string argText(const HostArg& arg) {
  struct Visitor {
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(bool v) const { return v ? "true" : "false"; }
    std::string operator()(float v) const {
      char buf[32];
      // %g keeps six significant digits: 0.5 prints as "0.5", but 1000000 as "1e+06".
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
      return buf;
    }
    std::string operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, arg);
}

}  // namespace

std::string HostCall::describe() const {
  // Class path and signature are left out: an icon call reads "showIconAd 540 1036 200 200".
  std::string line = method;
  for (const HostArg& arg : args) {
    line += ' ';
    line += argText(arg);
  }
  return line;
}

// The reference is good only while that host stays installed or is owned elsewhere, so don't keep
// it across setCurrent.
Host& Host::current() { return *installed(); }

void Host::setCurrent(std::shared_ptr<Host> host) {
  installed() = host ? std::move(host) : std::make_shared<NullHost>();
}

std::optional<SignatureTypes> parseSignature(const std::string& signature) {
  static const std::string kString = "Ljava/lang/String;";
  // Reads one type at i and moves i past it; returns 0 and leaves i alone for arrays, other
  // classes, other primitives or the end of the text. "(ILjava/lang/String;)V" thus yields params
  // "IS" and return 'V'.
  auto code = [&](size_t& i) -> char {
    if (i >= signature.size()) return 0;
    char c = signature[i];
    if (c == 'I' || c == 'Z' || c == 'F' || c == 'V') {
      ++i;
      return c;
    }
    if (signature.compare(i, kString.size(), kString) == 0) {
      i += kString.size();
      return 'S';
    }
    return 0;
  };
  if (signature.empty() || signature[0] != '(') return std::nullopt;
  SignatureTypes types;
  size_t i = 1;
  while (i < signature.size() && signature[i] != ')') {
    char c = code(i);
    // Void is valid only as a return type.
    if (c == 0 || c == 'V') return std::nullopt;
    types.params += c;
  }
  if (i >= signature.size()) return std::nullopt;
  ++i;  // ')'
  types.returns = code(i);
  // Text after the return type is refused too, as in "()VV".
  if (types.returns == 0 || i != signature.size()) return std::nullopt;
  return types;
}

bool argumentsMatch(const HostCall& call) {
  auto types = parseSignature(call.signature);
  if (!types || types->params.size() != call.args.size()) return false;
  for (size_t i = 0; i < call.args.size(); ++i) {
    char want = types->params[i];
    const HostArg& arg = call.args[i];
    // Nothing is converted: an int passed for 'Z' is a mismatch.
    bool ok = (want == 'I' && std::holds_alternative<int>(arg)) ||
              (want == 'Z' && std::holds_alternative<bool>(arg)) ||
              (want == 'F' && std::holds_alternative<float>(arg)) ||
              (want == 'S' && std::holds_alternative<std::string>(arg));
    if (!ok) return false;
  }
  return true;
}

bool isOpenableUrl(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
  } else {
    return false;
  }
  if (rest.empty()) return false;
  // Unsigned, so that bytes from 0x80 up pass instead of comparing as negative and being refused
  // as control characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

}  // namespace mew::platform
