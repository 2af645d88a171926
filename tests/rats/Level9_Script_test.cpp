// tests/scripts/level9.txt through the real executable, headless, seed 1: start-up, the level
// screen scrolled to level 9, seven catches with taps on the rats' heads, the level-complete
// popup. The screenshots are kept in <build>/level9_shots for a look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

namespace {

// Matches may overlap, because each search resumes one character after the last hit: "aa" is found
// twice in "aaa".
size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(Level9_Script, WinsTheRatGameThroughTheExecutable) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  struct stat st {};
  ASSERT_EQ(stat(exe.c_str(), &st), 0) << "build the mewlington executable first";
  mew::test::TempDir dir("level9");
  // The trailing slash matters, since file names are appended to this string directly, both in the
  // rewritten script and in the final check.
  const std::string shots = std::string(MEW_BINARY_DIR) + "/level9_shots/";
  // The result is ignored because the directory already exists on a repeated run.
  mkdir(shots.c_str(), 0755);
  std::string script = mew::test::readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level9.txt");
  ASSERT_FALSE(script.empty());
  std::string rewritten;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    // rfind with position 0 matches only at the start of the line, and substr(5) skips the five
    // characters of the command, so "shot rats_end.png" becomes "shot " plus the full path under
    // level9_shots.
    if (line.rfind("shot ", 0) == 0) line = "shot " + shots + line.substr(5);
    if (line.rfind("dump ", 0) == 0) line = "dump " + dir.file(line.substr(5));
    rewritten += line + "\n";
  }
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("level9.txt"), rewritten));

  int status = mew::test::runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--script",
                    dir.file("level9.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = mew::test::readTextFile(dir.file("trace.txt"));
  // On failure only the last 3000 characters of the trace are printed; the size test keeps the
  // unsigned subtraction from wrapping on a shorter trace.
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);

  EXPECT_EQ(occurrences(trace, "scene replace Rat_Catching_View "), 1u);
  EXPECT_EQ(occurrences(trace, "host Screen_View_Name Rat_Catching_View"), 1u);
  // Seven catches with three hammer taps each give 21; the strike and particle sounds play once
  // per catch.
  for (const auto& [sound, times] : std::vector<std::pair<std::string, size_t>>{
           {"HammerTap.mp3", 21}, {"Rat_Hammer_Action.mp3", 7}, {"tool_particle.mp3", 7},
           {"PanelOut.mp3", 1}, {"View_Done_Particle.mp3", 1}}) {
    EXPECT_EQ(occurrences(trace, "sound play " + sound + " "), times) << sound;
  }
  // Inside the level: the tray's entrance and the level-complete popup.
  const size_t entered = trace.find("scene replace Rat_Catching_View ");
  // Fatal, because substr below would throw if given npos.
  ASSERT_NE(entered, std::string::npos);
  EXPECT_EQ(occurrences(trace.substr(entered), "sound play PanelIn.mp3 "), 2u);

  const std::string dump = mew::test::readTextFile(dir.file("rats_end.json"));
  // These are plain text matches, so they depend on the dump's exact spacing after each colon.
  EXPECT_NE(dump.find("\"scene\": \"Rat_Catching_View\""), std::string::npos);
  EXPECT_NE(dump.find("\"Catch_Count\": 7"), std::string::npos);
  EXPECT_NE(dump.find("\"level_complete_open\": 1"), std::string::npos);
  EXPECT_NE(dump.find("\"text\": \"7/7\""), std::string::npos);
  for (const char* shot : {"rats_start.png", "rats_mid.png", "rats_last_strike_done.png", "rats_end.png"}) {
    struct stat s {};
    EXPECT_TRUE(stat((shots + shot).c_str(), &s) == 0 && s.st_size > 0) << shot;
  }
}

}  // namespace
