// --record: a scripted run written as frames at a steady rate of simulated time, the raw
// material of the README's animated picture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

TEST(Record, WritesAFrameEveryTenthOfASecondOfSimulatedTime) {
  mew::test::TempDir dir("record");
  std::ofstream(dir.file("s.txt")) << "wait 0.5\ntap 320 568\nwait 0.47\n";
  const std::string frames = dir.file("frames/deeper");
  int status = mew::test::runProcess({std::string(MEW_BINARY_DIR) + "/mewlington", "--headless", "--renderer",
                                      "software", "--data-dir", dir.file("data"), "--script",
                                      dir.file("s.txt"), "--record", frames});
  ASSERT_EQ(status, 0);
  // 0.5 s + a tap's two ticks + 0.47 s = 60 ticks: ten frames, numbered from 0.
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(frames)) count += entry.is_regular_file();
  EXPECT_EQ(count, 10);
  SDL_Surface* last = IMG_Load((frames + "/frame_00009.png").c_str());
  ASSERT_NE(last, nullptr) << IMG_GetError();
  EXPECT_EQ(last->w, 640);
  EXPECT_EQ(last->h, 1136);
  SDL_FreeSurface(last);
}

TEST(Record, NeedsAScript) {
  mew::test::TempDir dir("record");
  EXPECT_EQ(mew::test::runProcess(
                {std::string(MEW_BINARY_DIR) + "/mewlington", "--headless", "--record", dir.file("frames")}),
            2);
}
