// tests/scripts/level7.txt through the real executable, headless: level 7 from start-up, the
// level screen scrolled to its thumbnail, the whole bedtime scene with touches only, to the
// level-complete popup, with screenshots kept in <build>/level7_shots for a look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

namespace {

// Copies the level script into a temporary directory with its screenshot paths redirected, runs
// the game binary on the copy as a separate process, and judges the run from outside: by its exit
// status, by how often certain lines occur in the trace it wrote, and by the screenshot files.
// Nothing of the scene's state can be read here, so the counts stand in for it.
size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(Level7_Script, PlaysBedtimeThroughTheExecutable) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  struct stat st {};
  ASSERT_EQ(stat(exe.c_str(), &st), 0) << "build the mewlington executable first";
  mew::test::TempDir dir("level7");
  const std::string shots = std::string(MEW_BINARY_DIR) + "/level7_shots/";
  mkdir(shots.c_str(), 0755);
  std::string script = mew::test::readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level7.txt");
  ASSERT_FALSE(script.empty());
  std::string rewritten;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    // rfind limited to position 0 can match at the line's start only, so this is a prefix test.
    // "shot a.png" keeps "a.png" and gets the shots directory in front.
    if (line.rfind("shot ", 0) == 0) line = "shot " + shots + line.substr(5);
    rewritten += line + "\n";
  }
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("level7.txt"), rewritten));

  int status = mew::test::runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--script",
                    dir.file("level7.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = mew::test::readTextFile(dir.file("trace.txt"));
  // Shows the last 3000 characters of the trace on failure. A shorter trace starts at 0, since the
  // unsigned subtraction would wrap.
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);
  EXPECT_EQ(occurrences(trace, "scene replace Sleeping_View "), 1u);
  for (const auto& [sound, times] : std::vector<std::pair<std::string, size_t>>{
           {"Trash_Object.mp3", 8}, {"Kill_Insect.mp3", 3}, {"DvdSound.mp3", 3}, {"WKP_Sleep_SFX.mp3", 1},
           {"View_Done_Particle.mp3", 1}}) {
    // Eight trash sounds are four pieces of trash plus four toys.
    EXPECT_EQ(occurrences(trace, "sound play " + sound + " "), times) << sound;
  }
  EXPECT_EQ(occurrences(trace, "host vibrate 35"), 8u);
  for (const char* shot : {"sleeping_start.png", "sleeping_mopped.png", "sleeping_mosquitoes.png",
                           "sleeping_in_bed.png", "sleeping_dark.png", "sleeping_popup.png"}) {
    struct stat s {};
    EXPECT_TRUE(stat((shots + shot).c_str(), &s) == 0 && s.st_size > 0) << shot;
  }
}

}  // namespace
