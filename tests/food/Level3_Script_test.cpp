// tests/scripts/level3.txt through the real executable, headless: level 3 from start-up, the
// level screen's thumbnail, the four scenes of the meal with touches only, to the level-complete
// popup, with screenshots kept in <build>/level3_shots for a look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

namespace {

// Counts matches by moving on one character after each, so overlapping ones count too: "aa" is
// found twice in "aaa".
size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

// Copies the script with its screenshot paths changed, runs the program on the copy and then
// checks the exit status, the trace it wrote and the screenshot files.
TEST(Level3_Script, PlaysTheMealThroughTheExecutable) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  struct stat st {};
  ASSERT_EQ(stat(exe.c_str(), &st), 0) << "build the mewlington executable first";
  mew::test::TempDir dir("level3");
  const std::string shots = std::string(MEW_BINARY_DIR) + "/level3_shots/";
  mkdir(shots.c_str(), 0755);
  std::string script = mew::test::readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level3.txt");
  ASSERT_FALSE(script.empty());
  std::string rewritten;
  std::istringstream lines(script);
  std::vector<std::string> shotNames;
  for (std::string line; std::getline(lines, line);) {
    // Lines that start with "shot " get the folder put before the name: "shot popup.png" becomes
    // "shot <build>/level3_shots/popup.png". Other lines are copied as they are.
    if (line.rfind("shot ", 0) == 0) {
      shotNames.push_back(line.substr(5));
      line = "shot " + shots + line.substr(5);
    }
    rewritten += line + "\n";
  }
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("level3.txt"), rewritten));

  // A fixed seed and a new data directory keep the run independent of chance and of earlier saves,
  // which the exact sound counts below need.
  int status = mew::test::runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"),
                                      "--script", dir.file("level3.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = mew::test::readTextFile(dir.file("trace.txt"));
  // Shows the last 3000 characters of the trace on failure; the size test keeps the unsigned
  // subtraction from wrapping on a shorter one.
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);
  for (const char* scene : {"scene replace FishCatching_View ", "scene replace FishCutting_View ",
                            "scene replace Fish_Making_View ", "scene replace Eating_View "})
    EXPECT_EQ(occurrences(trace, scene), 1u) << scene;
  for (const auto& [sound, times] :
       std::vector<std::pair<std::string, size_t>>{{"snd_knife_select.mp3", 2},
                                                   {"shake_salt.mp3", 30},
                                                   {"Drop_SFX.mp3", 12},
                                                   {"WKP_Dressup_SFX_5.mp3", 3},
                                                   {"View_Done_Particle.mp3", 1}}) {
    // The spaces around the name make it match as a whole word.
    EXPECT_EQ(occurrences(trace, "sound play " + sound + " "), times) << sound;
  }
  EXPECT_EQ(occurrences(trace, "no juice chain scene is set"), 1u);
  EXPECT_FALSE(shotNames.empty());
  for (const std::string& shot : shotNames) {
    struct stat s {};
    // An empty file counts as a missing screenshot.
    EXPECT_TRUE(stat((shots + shot).c_str(), &s) == 0 && s.st_size > 0) << shot;
  }
}

}  // namespace
