// tests/scripts/shell_tour.txt through the real executable, headless: loading, the main screen,
// the level screen there and back, a choice into the care scene and out again, the settings
// toggles and the exit popup's Yes. The trace must show the scene changes in order, the stored
// toggles and the end; every screenshot must be written.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

using mew::test::fileHasContent;
using mew::test::readTextFile;
using mew::test::runProcess;

namespace {

// The trace lines (without their times) that start with one of `prefixes` as whole words, in
// order ("volume music 0" is not "volume music 0.05").
std::vector<std::string> linesOf(const std::string& trace, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::string text = line.substr(line.find(' ') + 1);
    for (const auto& p : prefixes) {
      if (text.rfind(p, 0) != 0) continue;
      if (p.back() == ' ' || text.size() == p.size() || text[p.size()] == ' ') out.push_back(text);
    }
  }
  return out;
}

TEST(Shell_Tour_Script, PlaysTheShellFromStartUpToTheExitPopup) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  ASSERT_TRUE(fileHasContent(exe)) << "build the mewlington executable first";
  mew::test::TempDir dir("tour");
  std::string script = readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/shell_tour.txt");
  ASSERT_FALSE(script.empty());
  std::vector<std::string> shots;
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("tour.txt"),
                                       mew::test::placeScriptOutputs(script, dir.path(), &shots)));

  int status = runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--script",
                           dir.file("tour.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = readTextFile(dir.file("trace.txt"));
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);

  const std::vector<std::string> scenes = {"scene run Loading_Screen 0",    "scene replace MainScreen 1",
                                           "scene replace LevelScreen 1",   "scene replace MainScreen 0.3",
                                           "scene replace LevelScreen 1",   "scene replace Care_View 1",
                                           "scene replace LevelScreen 0.5", "scene replace MainScreen 0.5"};
  EXPECT_EQ(linesOf(trace, {"scene "}), scenes);
  EXPECT_EQ(linesOf(trace,
                    {"store SoundOn false", "store MusicOn false", "volume effects 0.001", "volume music 0"}),
            (std::vector<std::string>{"store SoundOn false", "volume effects 0.001", "store MusicOn false",
                                      "volume music 0"}));
  EXPECT_EQ(linesOf(trace, {"host Show_Level_call"}).size(), 3u) << "each level screen asks for the order";
  EXPECT_EQ(linesOf(trace, {"sound play Sparkle.mp3"}).size(), 3u) << "play twice, one choice";
  EXPECT_EQ(linesOf(trace, {"log Key with keycode 6 released"}).size(), 2u)
      << "the level screen, the main screen's panel";
  EXPECT_TRUE(linesOf(trace, {"host interstitialAd"}).empty()) << "less than 60 s since loading";
  ASSERT_GE(trace.size(), 6u);
  EXPECT_EQ(trace.rfind(" quit\n") + 6, trace.size()) << "the exit popup's Yes ends the game";

  const std::string store = readTextFile(dir.file("data/UserDefault.xml"));
  EXPECT_NE(store.find("<SoundOn>false</SoundOn>"), std::string::npos) << store;
  EXPECT_NE(store.find("<MusicOn>false</MusicOn>"), std::string::npos) << store;
  for (const auto& shot : shots) EXPECT_TRUE(fileHasContent(dir.file(shot))) << shot;
  const std::string dump = readTextFile(dir.file("levels.json"));
  EXPECT_NE(dump.find("\"scene\": \"LevelScreen\""), std::string::npos);
  EXPECT_NE(dump.find("\"defaults_applied\": true"), std::string::npos);
}

}  // namespace
