// tests/scripts/level6.txt through the real executable, headless: level 6 from start-up, the
// level screen's thumbnail, the whole dentist scene with touches only, to the level-complete
// popup, with screenshots of the close-up and of each treatment kept in <build>/level6_shots.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

namespace {

size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  // The search resumes one character after each match starts, so overlapping matches count too:
  // "aa" is found twice in "aaa".
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(Level6_Script, PlaysTheDentistThroughTheExecutable) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  struct stat st {};
  ASSERT_EQ(stat(exe.c_str(), &st), 0) << "build the mewlington executable first";
  mew::test::TempDir dir("level6");
  const std::string shots = std::string(MEW_BINARY_DIR) + "/level6_shots/";
  // The result is ignored because the directory may remain from an earlier run; its parent exists,
  // since the executable was just found there.
  mkdir(shots.c_str(), 0755);
  std::string script = mew::test::readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level6.txt");
  ASSERT_FALSE(script.empty());
  std::vector<std::string> names;
  // The names collected here are the screenshots that the last loop looks for under the same
  // directory.
  ASSERT_TRUE(
      mew::test::writeTextFile(dir.file("level6.txt"), mew::test::placeScriptOutputs(script, shots, &names)));

  // The seed must stay 1: the script was saved from a play with that seed, and the germs move
  // differently with others. The data directory lies in the temporary one, apart from any real
  // saved progress.
  int status = mew::test::runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"),
                                      "--script", dir.file("level6.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = mew::test::readTextFile(dir.file("trace.txt"));
  // The trace is read before this check so that a failure can show its end. The size test keeps
  // the unsigned subtraction from wrapping: 5000 characters start at 2000, 800 are shown whole.
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);
  EXPECT_EQ(occurrences(trace, "scene replace CatDentist_View "), 1u);
  for (const auto& [sound, times] :
       std::vector<std::pair<std::string, size_t>>{{"WKP_Chracter Open Mouth.mp3", 1},
                                                   {"Kill_Insect.mp3", 5},
                                                   {"Spray.mp3", 10},
                                                   {"WKP_Eat_Laugh.mp3", 4},
                                                   {"View_Done_Particle.mp3", 1}}) {
    // The trailing space ends the file name, so a longer name that begins the same is not counted.
    EXPECT_EQ(occurrences(trace, "sound play " + sound + " "), times) << sound;
  }
  EXPECT_EQ(occurrences(trace, "host vibrate 25"), 5u);
  for (const std::string& shot : names) {
    struct stat s {};
    EXPECT_TRUE(stat((shots + shot).c_str(), &s) == 0 && s.st_size > 0) << shot;
  }
}

}  // namespace
