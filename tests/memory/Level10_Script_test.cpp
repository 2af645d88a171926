// tests/scripts/level10.txt through the real executable, headless, seed 1: start-up, the level
// screen scrolled to level 10, the help popup closed, one wrong pair, the six pairs from memory
// with the help popup reopened once, the level-complete popup. The screenshots are kept in
// <build>/level10_shots for a look.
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

size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(Level10_Script, WinsTheMemoryGameThroughTheExecutable) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  struct stat st {};
  ASSERT_EQ(stat(exe.c_str(), &st), 0) << "build the mewlington executable first";
  mew::test::TempDir dir("level10");
  const std::string shots = std::string(MEW_BINARY_DIR) + "/level10_shots/";
  mkdir(shots.c_str(), 0755);
  std::string script = mew::test::readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level10.txt");
  ASSERT_FALSE(script.empty());
  std::string rewritten;
  std::vector<std::string> shot_files;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("shot ", 0) == 0) {
      shot_files.push_back(line.substr(5));
      line = "shot " + shots + line.substr(5);
    }
    if (line.rfind("dump ", 0) == 0) line = "dump " + dir.file(line.substr(5));
    rewritten += line + "\n";
  }
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("level10.txt"), rewritten));

  int status = mew::test::runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--script",
                    dir.file("level10.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = mew::test::readTextFile(dir.file("trace.txt"));
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);

  EXPECT_EQ(occurrences(trace, "scene replace Memory_Match "), 1u);
  EXPECT_EQ(occurrences(trace, "host Screen_View_Name Memory_Match"), 1u);
  const size_t entered = trace.find("scene replace Memory_Match ");
  ASSERT_NE(entered, std::string::npos);
  const std::string game = trace.substr(entered);
  // Fourteen boxes opened (one wrong pair, six pairs), each with its press and vibration; the
  // help popup twice in and out; then the level-complete popup.
  for (const auto& [line, times] : std::vector<std::pair<std::string, size_t>>{
           {"host vibrate 25", 14},
           {"sound play Wronge_Ans.mp3 ", 1},
           {"sound play tool_particle.mp3 ", 12},
           {"sound play View_Done_Particle.mp3 ", 1},
           {"sound play PanelOut.mp3 ", 2},
           {"sound play PanelIn.mp3 ", 3}}) {
    EXPECT_EQ(occurrences(game, line), times) << line;
  }
  // Presses: 14 boxes, 2 close buttons, the help button, and the popup's three buttons.
  EXPECT_EQ(occurrences(game, "sound play Button_Press.mp3 "), 14u + 3u + 3u);

  const std::string mid = mew::test::readTextFile(dir.file("memory_mid.json"));
  EXPECT_NE(mid.find("\"Pair_Count\": 4"), std::string::npos);
  EXPECT_NE(mid.find("\"text\": \"4/6\""), std::string::npos);
  const std::string end = mew::test::readTextFile(dir.file("memory_end.json"));
  EXPECT_NE(end.find("\"scene\": \"Memory_Match\""), std::string::npos);
  EXPECT_NE(end.find("\"Pair_Count\": 6"), std::string::npos);
  EXPECT_NE(end.find("\"Open_Count\": 14"), std::string::npos);
  EXPECT_EQ(end.find("\"state\": \"closed\""), std::string::npos) << "every box found";
  EXPECT_NE(end.find("\"level_complete_open\": 1"), std::string::npos);
  EXPECT_NE(end.find("\"text\": \"6/6\""), std::string::npos);
  for (const std::string& shot : shot_files) {
    struct stat s {};
    EXPECT_TRUE(stat((shots + shot).c_str(), &s) == 0 && s.st_size > 0) << shot;
  }
}

}  // namespace
