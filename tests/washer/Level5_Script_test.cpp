// tests/scripts/level5.txt through the real executable, headless, seed 1: start-up, the level
// screen's thumbnail of level 5, the washing machine, the clothes line and the ironing with
// touches only, to the level-complete popup. The screenshots are kept in <build>/level5_shots
// for a look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

namespace {

size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(Level5_Script, PlaysTheLaundryToTheLevelCompletePopupThroughTheExecutable) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  struct stat st {};
  ASSERT_EQ(stat(exe.c_str(), &st), 0) << "build the mewlington executable first";
  mew::test::TempDir dir("level5");
  const std::string shots = std::string(MEW_BINARY_DIR) + "/level5_shots/";
  mkdir(shots.c_str(), 0755);
  std::string script = mew::test::readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level5.txt");
  ASSERT_FALSE(script.empty());
  std::string rewritten;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("shot ", 0) == 0) line = "shot " + shots + line.substr(5);
    if (line.rfind("dump ", 0) == 0) line = "dump " + dir.file(line.substr(5));
    rewritten += line + "\n";
  }
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("level5.txt"), rewritten));

  int status = mew::test::runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--script",
                                      dir.file("level5.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = mew::test::readTextFile(dir.file("trace.txt"));
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);

  // The chain: the level screen opens the washing machine, which hands over to the clothes line,
  // which hands over to ironing.
  for (const char* scene : {"scene replace Washing_Machine 1", "scene replace ClothHange_View 0.5",
                            "scene replace Iron_View 0.5"}) {
    EXPECT_EQ(occurrences(trace, scene), 1u) << scene;
  }
  for (const auto& [sound, times] : std::vector<std::pair<std::string, size_t>>{
           {"Put_Sfx.mp3", 20}, {"add_powder.mp3", 2}, {"item_pick_up.mp3", 10}, {"ClockSound.mp3", 1},
           {"AlarmSound12.mp3", 1}, {"iron_move.mp3", 10}, {"View_Done_Particle.mp3", 3}}) {
    EXPECT_EQ(occurrences(trace, "sound play " + sound + " "), times) << sound;
  }
  // The popup after the ironing: its panel sound and its three buttons.
  const size_t ironing = trace.find("scene replace Iron_View");
  ASSERT_NE(ironing, std::string::npos);
  const std::string end = trace.substr(trace.rfind("sound play View_Done_Particle.mp3"));
  EXPECT_EQ(occurrences(end, "sound play PanelIn.mp3 "), 1u);
  EXPECT_EQ(occurrences(end, "sound play Button_Press.mp3 "), 3u);

  auto dump = nlohmann::json::parse(mew::test::readTextFile(dir.file("level5_end.json")));
  EXPECT_EQ(dump["scene"], "Iron_View");
  EXPECT_EQ(dump["state"]["Current_Cloth"], 11) << "all ten clothes ironed";
  EXPECT_EQ(dump["globals"]["PopupOpen"], true);
  EXPECT_EQ(dump["globals"]["PLAY_LEVEL_COUNT"], 1);
  for (const char* shot : {"level5_levels.png", "level5_wm_start.png", "level5_wm_washing.png", "level5_line_colour.png",
                           "level5_line_white.png", "level5_clock.png", "level5_ironing_start.png", "level5_popup.png"}) {
    struct stat s {};
    EXPECT_TRUE(stat((shots + shot).c_str(), &s) == 0 && s.st_size > 0) << shot;
  }
}

}  // namespace
