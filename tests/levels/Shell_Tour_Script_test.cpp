// tests/scripts/shell_tour.txt through the real executable, headless: loading, the main screen,
// the level screen there and back, a choice into the care scene and out again, the settings
// toggles and the exit popup's Yes. The trace must show the scene changes in order, the stored
// toggles and the end; every screenshot must be written.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

extern char** environ;

namespace {

int run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool exists(const std::string& file) {
  struct stat st {};
  return stat(file.c_str(), &st) == 0 && st.st_size > 0;
}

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
  ASSERT_TRUE(exists(exe)) << "build the mewlington executable first";
  mew::test::TempDir dir("tour");
  std::string script = read(std::string(MEW_SOURCE_DIR) + "/tests/scripts/shell_tour.txt");
  ASSERT_FALSE(script.empty());
  std::string rewritten;
  std::vector<std::string> shots;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("shot ", 0) == 0) {
      shots.push_back(line.substr(5));
      line = "shot " + dir.file(line.substr(5));
    }
    if (line.rfind("dump ", 0) == 0) line = "dump " + dir.file(line.substr(5));
    rewritten += line + "\n";
  }
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("tour.txt"), rewritten));

  int status = run({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--script",
                    dir.file("tour.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = read(dir.file("trace.txt"));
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

  const std::string store = read(dir.file("data/UserDefault.xml"));
  EXPECT_NE(store.find("<SoundOn>false</SoundOn>"), std::string::npos) << store;
  EXPECT_NE(store.find("<MusicOn>false</MusicOn>"), std::string::npos) << store;
  for (const auto& shot : shots) EXPECT_TRUE(exists(dir.file(shot))) << shot;
  const std::string dump = read(dir.file("levels.json"));
  EXPECT_NE(dump.find("\"scene\": \"LevelScreen\""), std::string::npos);
  EXPECT_NE(dump.find("\"defaults_applied\": true"), std::string::npos);
}

}  // namespace
