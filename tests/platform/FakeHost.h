#pragma once
// A host for the bridge tests: records every call it is given and answers from a table keyed by
// method name. Methods listed as missing (or the whole host, when `allMissing`) answer nothing.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace mew::test {

class FakeHost : public platform::Host {
 public:
  std::vector<platform::HostCall> calls;
  std::map<std::string, std::string> text;  // answers of string methods, by method name
  std::map<std::string, bool> flags;        // answers of boolean methods
  std::set<std::string> missing;            // method names that cannot be found
  bool allMissing = false;
  std::vector<std::string> openedUrls;

  bool hasStaticMethod(const std::string&, const std::string& method, const std::string&) override {
    return found(method);
  }
  bool callVoid(const platform::HostCall& call) override { return record(call); }
  std::optional<bool> callBool(const platform::HostCall& call) override {
    if (!record(call)) return std::nullopt;
    return flags[call.method];
  }
  std::optional<int> callInt(const platform::HostCall& call) override {
    if (!record(call)) return std::nullopt;
    return 0;
  }
  std::optional<std::string> callString(const platform::HostCall& call) override {
    if (!record(call)) return std::nullopt;
    return text[call.method];
  }
  void openUrl(const std::string& url) override { openedUrls.push_back(url); }

 private:
  bool found(const std::string& method) const { return !allMissing && missing.count(method) == 0; }
  bool record(const platform::HostCall& call) {
    calls.push_back(call);
    return found(call.method);
  }
};

}  // namespace mew::test
