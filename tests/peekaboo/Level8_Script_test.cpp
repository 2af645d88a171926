// tests/scripts/level8.txt through the real executable, headless, for a few seeds: from start-up
// through the main screen and the level screen into the peekaboo game, seven finds, and back to
// the level screen without a level-complete popup. The trace must show the scenes in order, one
// meow per find, the end burst, and every screenshot must be written.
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

// Trace lines (without their times) whose text starts with `prefix`.
std::vector<std::string> linesOf(const std::string& trace, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    std::string text = line.substr(line.find(' ') + 1);
    if (text.rfind(prefix, 0) == 0) out.push_back(text);
  }
  return out;
}

class Level8Script : public ::testing::TestWithParam<int> {};

TEST_P(Level8Script, FindsSevenKittensAndReturnsToTheLevelScreen) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  ASSERT_TRUE(exists(exe)) << "build the mewlington executable first";
  mew::test::TempDir dir("level8");
  std::string script = read(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level8.txt");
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
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("level8.txt"), rewritten));

  int status = run({exe, "--headless", "--seed", std::to_string(GetParam()), "--data-dir", dir.file("data"),
                    "--script", dir.file("level8.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = read(dir.file("trace.txt"));
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);

  const std::vector<std::string> scenes = {"scene run Loading_Screen 0", "scene replace MainScreen 1",
                                           "scene replace LevelScreen 1", "scene replace Pikaboo_View 1",
                                           "scene replace LevelScreen 0.5"};
  EXPECT_EQ(linesOf(trace, "scene "), scenes);
  EXPECT_EQ(linesOf(trace, "sound play Cat_Expression_meow").size(), 7u) << "one meow per find";
  EXPECT_EQ(linesOf(trace, "sound play View_Done_Particle.mp3").size(), 1u);
  EXPECT_EQ(linesOf(trace, "sound play tool_particle.mp3").size(), 7u);
  const std::string dump = read(dir.file("level8_end.json"));
  EXPECT_NE(dump.find("\"Found_Count\": 7"), std::string::npos) << dump.substr(0, 2000);
  for (const auto& shot : shots) EXPECT_TRUE(exists(dir.file(shot))) << shot;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level8Script, ::testing::Values(1, 2, 3));

}  // namespace
