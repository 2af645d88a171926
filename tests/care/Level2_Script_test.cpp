// tests/scripts/level2.txt through the real executable, headless: level 2 from start-up to the
// level-complete popup, Replay, a second play and Next, with screenshots of six moments. The
// screenshots are kept in <build>/level2_shots for a look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

namespace {

// Plays a saved script in a separate process and judges the run from outside, by the exit status,
// the trace text and the picture files. A copy of the script, with its screenshot lines pointed at
// the build folder, goes into a temporary folder that also takes the run's data and trace. The
// counts are taken over the whole trace, so they cover both plays: eight clipper sounds in one
// play make sixteen here.
size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(Level2_Script, PlaysLevelTwoThroughTheExecutable) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  struct stat st {};
  ASSERT_EQ(stat(exe.c_str(), &st), 0) << "build the mewlington executable first";
  mew::test::TempDir dir("level2");
  const std::string shots = std::string(MEW_BINARY_DIR) + "/level2_shots/";
  mkdir(shots.c_str(), 0755);
  std::string script = mew::test::readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level2.txt");
  ASSERT_FALSE(script.empty());
  std::string rewritten;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    // Only a line that begins with the command is changed: "shot care_start.png" keeps the name
    // after its first five characters and gets the folder put before it.
    if (line.rfind("shot ", 0) == 0) line = "shot " + shots + line.substr(5);
    rewritten += line + "\n";
  }
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("level2.txt"), rewritten));

  // The fixed seed makes the random choices repeatable, and the data folder lies in the temporary
  // one, so progress saved by an earlier run can't change the play.
  int status = mew::test::runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--script",
                    dir.file("level2.txt"), "--trace", dir.file("trace.txt")});
  // Read before the status is checked, so that a failed run can show the end of its trace: of 5000
  // characters the last 3000, of 1200 all.
  const std::string trace = mew::test::readTextFile(dir.file("trace.txt"));
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);

  EXPECT_EQ(occurrences(trace, "scene replace Care_View "), 2u) << "from the level screen, then Replay";
  EXPECT_EQ(occurrences(trace, "host Screen_View_Name Care_View"), 2u);
  for (const auto& [sound, times] : std::vector<std::pair<std::string, size_t>>{
           {"Trash_Object.mp3", 2}, {"beep_01.mp3", 8}, {"tubeapply.mp3", 6}, {"nail_clipper.mp3", 16},
           {"WKP_Cat_Kiss_SFX.mp3", 2}, {"DropItem.mp3", 18}, {"WKP_Eat1.mp3", 4}, {"View_Done_Particle.mp3", 2}}) {
    // The space after the name ends the match at the full file name.
    EXPECT_EQ(occurrences(trace, "sound play " + sound + " "), times) << sound;
  }
  EXPECT_EQ(occurrences(trace, "host vibrate 30"), 8u);
  EXPECT_NE(trace.find("quit"), std::string::npos);
  for (const char* shot : {"care_start.png", "care_towel.png", "care_thermometer.png", "care_nail_popup.png",
                           "care_feeding.png", "care_popup.png"}) {
    struct stat s {};
    EXPECT_TRUE(stat((shots + shot).c_str(), &s) == 0 && s.st_size > 0) << shot;
  }
}

}  // namespace
