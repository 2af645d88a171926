// tests/scripts/level4.txt through the real executable, headless, seed 1: start-up, the level
// screen's thumbnail of level 4, every category dressed with taps (the first category and item
// where the hints point, one locked item unlocked by the rewarded ad), Done and the
// level-complete popup. The screenshots and the dump are kept in <build>/level4_shots for a look.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

using mew::test::fileHasContent;
using mew::test::readTextFile;
using mew::test::runProcess;

namespace {

size_t occurrences(const std::string& text, const std::string& needle) {
  size_t n = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
  return n;
}

TEST(Level4_Script, DressesTheKittenThroughTheExecutable) {
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  ASSERT_TRUE(fileHasContent(exe)) << "build the mewlington executable first";
  mew::test::TempDir dir("level4");
  const std::string shots = std::string(MEW_BINARY_DIR) + "/level4_shots/";
  mkdir(shots.c_str(), 0755);
  std::string script = readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/level4.txt");
  ASSERT_FALSE(script.empty());
  std::vector<std::string> outputs;
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("level4.txt"), mew::test::placeScriptOutputs(script, shots, &outputs)));

  int status = runProcess({exe, "--headless", "--seed", "1", "--data-dir", dir.file("data"), "--script",
                           dir.file("level4.txt"), "--trace", dir.file("trace.txt")});
  const std::string trace = readTextFile(dir.file("trace.txt"));
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);

  EXPECT_EQ(occurrences(trace, "scene replace Dressup_View "), 1u);
  EXPECT_EQ(occurrences(trace, "host Screen_View_Name Dressup_View"), 1u);
  EXPECT_EQ(occurrences(trace, "host RewardVideoAD"), 1u);
  EXPECT_EQ(occurrences(trace, "store Dress_Item_Lock_2_4 true"), 1u);
  EXPECT_EQ(occurrences(trace, "host vibrate 25"), 7u);
  // The unlock is in the store file the next start reads.
  const std::string store = readTextFile(dir.file("data/UserDefault.xml"));
  EXPECT_NE(store.find("<Dress_Item_Lock_2_4>true</Dress_Item_Lock_2_4>"), std::string::npos) << store;

  // The dump before Done: what the kitten wears, the pages, the locks.
  const nlohmann::json outfit = nlohmann::json::parse(readTextFile(shots + "dressup_outfit.json"), nullptr, false);
  ASSERT_TRUE(outfit.is_object());
  EXPECT_EQ(outfit["scene"], "Dressup_View");
  const nlohmann::json& state = outfit["state"];
  EXPECT_EQ(state["Category"], 6);
  EXPECT_EQ(state["Main_Page"], 2);
  EXPECT_EQ(state["Side_Page"], 2);
  EXPECT_EQ(state["Worn_Item"], nlohmann::json::array({1, 4, 3, 5, 7, 9}));
  EXPECT_EQ(state["Unlocked"][1], nlohmann::json::array({true, true, true, true, true, false, true, false, true, false}));
  EXPECT_EQ(state["Unlocked"][5][3], false);
  EXPECT_EQ(state["Done_Shown"], true);
  const std::string dump = readTextFile(shots + "dressup_end.json");
  EXPECT_NE(dump.find("\"level_complete_open\": 1"), std::string::npos);
  ASSERT_GE(outputs.size(), 4u);
  for (const std::string& file : outputs) EXPECT_TRUE(fileHasContent(shots + file)) << file;
}

}  // namespace
