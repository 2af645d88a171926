/*
 * Collects the asset names that C++ text asks for. scan() blanks the comments, reads the literals
 * and keeps those that end in an asset extension; plain names are recorded as they are, while
 * formats are expanded over the ranges given to the constructor. A second pass reads frame helper
 * calls, which build their names from a prefix and two numbers. Results from successive scans pile
 * up in names_ and unresolved_, the latter holding what could not be worked out. Blanking keeps
 * the text's length and line breaks, so reported line numbers still fit the source.
 */
#include "AssetScan.h"

#include <cctype>
#include <cstdio>
#include <regex>

namespace mew::assetcheck {

namespace {

// Compared case-sensitively, which is why .ttf and .TTF both appear.
const char* const kExtensions[] = {".png", ".mp3", ".plist", ".json", ".atlas", ".ttf", ".TTF"};
const char* const kFrameHelpers[] = {"Frame_Animation_WO_SOUND", "Reverse_Frame_Animation"};

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int lineAt(const std::string& text, size_t pos) {
  int line = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// Reads a literal's body starting after the opening quote; returns the index after the closing
// quote. Escapes are decoded for the simple cases (\" \\ \n \t); others keep the character.
size_t readQuoted(const std::string& s, size_t i, char quote, std::string* out) {
  // A line break also ends the literal, so an unclosed quote cannot swallow the lines after it.
  while (i < s.size() && s[i] != quote && s[i] != '\n') {
    if (s[i] == '\\' && i + 1 < s.size()) {
      char e = s[i + 1];
      if (out) *out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      // Stepping over both characters keeps an escaped quote from ending the literal.
      i += 2;
      continue;
    }
    if (out) *out += s[i];
    ++i;
  }
  return i < s.size() ? i + 1 : i;
}

// Splits the argument list that starts after an opening parenthesis at top level; returns false
// when the list does not close.
bool splitArguments(const std::string& code, size_t open, std::vector<std::string>& args) {
  // Counts only brackets opened inside the list, so a closing one at depth 0 ends it. From "a,
  // g(b, c), d)" come "a", " g(b, c)" and " d", spaces kept; an empty list gives one empty
  // argument.
  int depth = 0;
  std::string current;
  for (size_t i = open; i < code.size(); ++i) {
    char c = code[i];
    if (c == '"' || c == '\'') {
      size_t end = readQuoted(code, i + 1, c, nullptr);
      current += code.substr(i, end - i);
      // Quoted text is copied whole so that its commas and brackets do not split anything; the
      // loop's own ++i then lands on end.
      i = end - 1;
      continue;
    }
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') {
      if (depth == 0) {
        args.push_back(current);
        return true;
      }
      --depth;
    }
    if (c == ',' && depth == 0) {
      args.push_back(current);
      current.clear();
      continue;
    }
    current += c;
  }
  return false;
}

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Accepts plain decimal text such as "-5"; "0x10", "5u" or a named constant is refused and leaves
// value untouched.
bool intLiteral(const std::string& s, int& value) {
  static const std::regex number("^-?[0-9]+$");
  if (!std::regex_match(s, number)) return false;
  value = std::stoi(s);
  return true;
}

bool stringLiteral(const std::string& s, std::string& value) {
  // The quotes must be the outermost characters, so callers trim the argument first.
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
  value.clear();
  readQuoted(s, 1, '"', &value);
  return true;
}

}  // namespace

AssetScan::AssetScan(std::vector<FormatRange> ranges) : ranges_(std::move(ranges)) {}

// Each branch writes as many characters as it reads, so an index into the result is also an index
// into s.
std::string AssetScan::stripComments(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    char c = s[i];
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') {
        out += ' ';
        ++i;
      }
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      size_t end = s.find("*/", i + 2);
      end = end == std::string::npos ? s.size() : end + 2;
      // Line breaks survive so that lineAt() counts the same lines as in the source.
      for (; i < end; ++i) out += s[i] == '\n' ? '\n' : ' ';
    } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(s[i - 1])) || s[i - 1] == '_'))) {
      // Raw string: R"delim( ... )delim" copied as it stands.
      size_t open = s.find('(', i + 2);
      if (open == std::string::npos) {
        out += s.substr(i);
        break;
      }
      // For R"x(a)x" the terminator is )x", so a plain )" inside the body does not end it.
      std::string close = ")" + s.substr(i + 2, open - i - 2) + "\"";
      size_t end = s.find(close, open);
      end = end == std::string::npos ? s.size() : end + close.size();
      out += s.substr(i, end - i);
      i = end;
    } else if (c == '"' || c == '\'') {
      // Copying the literal whole keeps a // inside it from being taken for a comment.
      size_t end = readQuoted(s, i + 1, c, nullptr);
      out += s.substr(i, end - i);
      i = end;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::vector<Literal> AssetScan::literals(const std::string& source) {
  std::string code = stripComments(source);
  std::vector<Literal> found;
  for (size_t i = 0; i < code.size();) {
    char c = code[i];
    if (c == '\'') {
      // Skipped as a unit; otherwise the quote in '"' would open a string.
      i = readQuoted(code, i + 1, '\'', nullptr);
    } else if (c == 'R' && i + 1 < code.size() && code[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(code[i - 1])) || code[i - 1] == '_'))) {
      size_t open = code.find('(', i + 2);
      // With no opening parenthesis or no terminator the scan stops and keeps the literals found
      // so far.
      if (open == std::string::npos) break;
      std::string close = ")" + code.substr(i + 2, open - i - 2) + "\"";
      size_t end = code.find(close, open);
      if (end == std::string::npos) break;
      found.push_back({code.substr(open + 1, end - open - 1), lineAt(code, i)});
      i = end + close.size();
    } else if (c == '"') {
      Literal lit;
      lit.line = lineAt(code, i);
      i = readQuoted(code, i + 1, '"', &lit.text);
      found.push_back(lit);
    } else {
      ++i;
    }
  }
  return found;
}

bool AssetScan::isAssetName(const std::string& text) {
  // The text must be longer than the extension, so a bare ".png" is not a name.
  for (const char* ext : kExtensions)
    if (text.size() > std::string(ext).size() && endsWith(text, ext)) return true;
  return false;
}

std::vector<std::string> AssetScan::conversions(const std::string& format) {
  // Matching "%%" as a unit uses up both signs; otherwise "100%%d.png" would seem to contain "%d".
  static const std::regex conversion("%(%|[-+ #0]*[0-9]*(\\.[0-9]+)?[hlLzjt]*[diuxXsc])");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(format.begin(), format.end(), conversion); it != std::sregex_iterator();
       ++it)
    if (it->str() != "%%") found.push_back(it->str());
  return found;
}

// emplace leaves an existing entry alone, which keeps the first place.
void AssetScan::add(const std::string& name, const std::string& where) { names_.emplace(name, where); }

void AssetScan::expandFormat(const std::string& format, const std::string& where) {
  std::vector<std::string> convs = conversions(format);
  // A format that starts with %s is a helper's generic pattern ("%s%d.png"): its names are
  // read at the helper's call sites instead.
  if (format.rfind("%s", 0) == 0) return;
  for (const auto& range : ranges_) {
    if (range.format != format) continue;
    // Value lists pair with conversions by position, so a differing count is reported and nothing
    // is expanded.
    if (range.values.size() != convs.size()) {
      unresolved_.push_back({where, "range for '" + format + "' has the wrong number of lists"});
      return;
    }
    // Cartesian product of the value lists, formatted with snprintf as the game would.
    std::vector<size_t> index(convs.size(), 0);
    while (true) {
      std::string name;
      size_t pos = 0, k = 0;
      // Must match the same text as the pattern in conversions(): k steps through lists whose
      // number was checked against that result.
      static const std::regex conversion("%(%|[-+ #0]*[0-9]*(\\.[0-9]+)?[hlLzjt]*[diuxXsc])");
      for (auto it = std::sregex_iterator(format.begin(), format.end(), conversion);
           it != std::sregex_iterator(); ++it) {
        name += format.substr(pos, it->position() - pos);
        pos = it->position() + it->length();
        if (it->str() == "%%") {
          name += '%';
          continue;
        }
        char buf[64];
        std::string directive = it->str();
        // Values are ints, so a %s is printed as %d. Flags and width stay: "%02d" with 7 gives
        // "07".
        if (directive.back() == 's') directive = directive.substr(0, directive.size() - 1) + "d";
        std::snprintf(buf, sizeof buf, directive.c_str(), range.values[k][index[k]]);
        name += buf;
        ++k;
      }
      name += format.substr(pos);
      add(name, where);
      // Steps the indexes like an odometer whose first wheel turns fastest: lists {1,2} and {5,6}
      // give 1,5 then 2,5 then 1,6 then 2,6. A full wheel returns to 0 and carries on to the next;
      // carrying past the last one ends the expansion.
      size_t d = 0;
      while (d < index.size() && ++index[d] == range.values[d].size()) index[d++] = 0;
      if (d == index.size()) break;
    }
    return;
  }
  unresolved_.push_back({where, "no range annotated for the format '" + format + "'"});
}

void AssetScan::scanFrameCalls(const std::string& file, const std::string& code) {
  for (const char* helper : kFrameHelpers) {
    std::string name = helper;
    for (size_t pos = code.find(name); pos != std::string::npos; pos = code.find(name, pos + 1)) {
      size_t after = pos + name.size();
      // Refuses a match that is the tail of a longer identifier or follows a colon, as in a
      // qualified definition. The check for '(' below likewise refuses names that merely begin
      // with the helper's.
      bool wordStart = pos == 0 || !(std::isalnum(static_cast<unsigned char>(code[pos - 1])) ||
                                     code[pos - 1] == '_' || code[pos - 1] == ':');
      size_t open = code.find_first_not_of(" \t\r\n", after);
      if (!wordStart || open == std::string::npos || code[open] != '(') continue;
      std::vector<std::string> args;
      std::string where = file + ":" + std::to_string(lineAt(code, pos));
      // Arguments 2 and 3 are the first and last frame and 4 is the prefix, counted from 0, so
      // shorter lists are passed over silently.
      if (!splitArguments(code, open + 1, args) || args.size() < 5) continue;
      int first = 0, last = 0;
      std::string prefix;
      bool literalPrefix = stringLiteral(trim(args[4]), prefix);
      if (!literalPrefix) {
        // A declaration or a call with computed arguments: nothing to read here. A call whose
        // frames are known elsewhere names them through an annotated format instead.
        if (trim(args[4]).find('"') != std::string::npos)
          unresolved_.push_back({where, name + " call with a prefix that is not a plain literal"});
        continue;
      }
      if (!intLiteral(trim(args[2]), first) || !intLiteral(trim(args[3]), last)) {
        unresolved_.push_back(
            {where, name + " call with prefix \"" + prefix + "\" whose frame numbers are not literals"});
        continue;
      }
      // Both ends are included: prefix "walk" with 1 and 3 gives walk1.png, walk2.png and
      // walk3.png.
      for (int n = first; n <= last; ++n) add(prefix + std::to_string(n) + ".png", where);
    }
  }
}

void AssetScan::scan(const std::string& file, const std::string& source) {
  for (const auto& lit : literals(source)) {
    if (!isAssetName(lit.text)) continue;
    std::string where = file + ":" + std::to_string(lit.line);
    if (conversions(lit.text).empty())
      add(lit.text, where);
    else
      expandFormat(lit.text, where);
  }
  // literals() strips comments itself, but this pass searches raw text and needs them gone, or
  // commented-out calls would count.
  scanFrameCalls(file, stripComments(source));
}

}  // namespace mew::assetcheck
