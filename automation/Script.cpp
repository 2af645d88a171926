/*
 * Turns script text into a checked list of ScriptCommands. load reads the file and hands its text
 * to parse, which cuts each line into words, picks a branch by the first word, checks count and
 * numbers there, and appends one command. The first bad line ends the parse with an empty list, so
 * a caller gets the whole script or nothing.
 */
#include "automation/Script.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mew::automation {
namespace {

// Accepts a word only if all of it is a finite number; otherwise out is left alone.
bool toFloat(const std::string& word, float& out) {
  if (word.empty()) return false;
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(word.c_str(), &end);
  // strtof stops at the first character it can't use, so 1.5x leaves end short of the word's end.
  // It also reads inf and nan without setting errno, which isfinite turns away.
  if (errno != 0 || end != word.c_str() + word.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The text after the first `skip` words of `line`, trimmed.
std::string rest(const std::string& line, int skip) {
  // Walks the original text instead of joining words, so runs of spaces inside the remainder
  // survive: skipping 2 words of "host name a  b" gives "a  b".
  size_t i = 0;
  for (int k = 0; k < skip; ++k) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  }
  while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
  size_t j = line.size();
  while (j > i && std::isspace(static_cast<unsigned char>(line[j - 1]))) --j;
  return line.substr(i, j - i);
}

}  // namespace

bool Script::parse(const std::string& source, Script& out, std::string& error) {
  out.commands_.clear();
  std::istringstream in(source);
  std::string raw;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNo) + ": " + why;
    out.commands_.clear();
    return false;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // With no '#', find gives npos and substr keeps the whole line. The cut comes before any
    // splitting, so a '#' inside a host value or file name starts a comment too.
    std::string line = raw.substr(0, raw.find('#'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto w = words(line);
    if (w.empty()) continue;
    const std::string& name = w[0];
    ScriptCommand c;
    c.line = lineNo;

    // Appends the words from index `from` on as numbers. Branches check the word count first, so
    // after a true result the indexes they read in v exist.
    auto numbers = [&](size_t from, std::vector<float>& values) -> bool {
      for (size_t i = from; i < w.size(); ++i) {
        float v;
        if (!toFloat(w[i], v)) return false;
        values.push_back(v);
      }
      return true;
    };
    auto seconds = [&](float s) -> bool { return s >= 0 && s <= kMaxSeconds; };
    const std::string range = "from 0 to " + std::to_string(int(kMaxSeconds)) + " seconds";
    std::vector<float> v;

    if (name == "wait") {
      if (w.size() != 2 || !numbers(1, v) || !seconds(v[0])) return fail("wait takes one time, " + range);
      c.kind = ScriptCommand::Kind::Wait;
      c.seconds = v[0];
    } else if (name == "tap" || name == "down" || name == "move" || name == "up") {
      if (w.size() != 3 || !numbers(1, v)) return fail(name + " takes a point: X Y");
      c.kind = name == "tap"    ? ScriptCommand::Kind::Tap
               : name == "down" ? ScriptCommand::Kind::Down
               : name == "move" ? ScriptCommand::Kind::Move
                                : ScriptCommand::Kind::Up;
      c.points = {Vec2(v[0], v[1])};
    } else if (name == "drag") {
      if (w.size() != 6 || !numbers(1, v) || !seconds(v[4]))
        return fail("drag takes X1 Y1 X2 Y2 S, S " + range);
      c.kind = ScriptCommand::Kind::Drag;
      c.points = {Vec2(v[0], v[1]), Vec2(v[2], v[3])};
      c.seconds = v[4];
    } else if (name == "path") {
      // The name, S and whole X Y pairs make an even count: path 1 0 0 10 0 has 6 words, the
      // fewest allowed.
      if (w.size() < 6 || w.size() % 2 != 0 || !numbers(1, v) || !seconds(v[0]))
        return fail("path takes S and two points or more: S X1 Y1 X2 Y2 ..., S " + range);
      c.kind = ScriptCommand::Kind::Path;
      c.seconds = v[0];
      for (size_t i = 1; i + 1 < v.size(); i += 2) c.points.push_back(Vec2(v[i], v[i + 1]));
    } else if (name == "key") {
      if (w.size() != 2 || w[1] != "back") return fail("only \"key back\" is known");
      c.kind = ScriptCommand::Kind::KeyBack;
    } else if (name == "host") {
      if (w.size() < 3) return fail("host takes KEY VALUE");
      c.kind = ScriptCommand::Kind::Host;
      c.text = w[1];
      c.value = rest(line, 2);
    } else if (name == "shot" || name == "dump") {
      if (w.size() != 2) return fail(name + " takes one file name");
      c.kind = name == "shot" ? ScriptCommand::Kind::Shot : ScriptCommand::Kind::Dump;
      c.text = w[1];
    } else if (name == "expect-scene") {
      if (w.size() != 2) return fail("expect-scene takes one class name");
      c.kind = ScriptCommand::Kind::ExpectScene;
      c.text = w[1];
    } else if (name == "quit") {
      if (w.size() != 1) return fail("quit takes nothing");
      c.kind = ScriptCommand::Kind::Quit;
    } else {
      return fail("unknown command \"" + name + "\"");
    }
    out.commands_.push_back(std::move(c));
  }
  return true;
}

bool Script::load(const std::string& file, Script& out, std::string& error) {
  struct stat st;
  // A directory can open as a stream on some systems, so it is refused here; a failed stat leaves
  // the verdict to the open below.
  if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = file + ": not a file";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (!parse(ss.str(), out, error)) {
    // Gives "file: line N: why".
    error = file + ": " + error;
    return false;
  }
  return true;
}

}  // namespace mew::automation
