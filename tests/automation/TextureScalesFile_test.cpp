// --texture-scales: the executable records the largest scale each image is drawn at, in a
// headless run where nothing else is drawn, and writes them at quit.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/TextureScales.h"
#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

TEST(TextureScalesFile, AHeadlessRunWritesTheScaleOfEveryImageShownAndABadPathFailsAtOnce) {
  mew::test::TempDir dir("texture_scales");
  // The loading screen: its background fills the view at one design point per texel.
  std::ofstream(dir.file("s.txt")) << "wait 1\n";
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  ASSERT_EQ(mew::test::runProcess({exe, "--headless", "--data-dir", dir.file("data"), "--script",
                                   dir.file("s.txt"), "--texture-scales", dir.file("scales.txt")}),
            0);
  mew::TextureScales table;
  ASSERT_TRUE(table.load(dir.file("scales.txt")));
  EXPECT_GT(table.entries().size(), 3u);
  EXPECT_NEAR(table.scale("LD_BG.png"), 1.0f, 1e-3);
  EXPECT_EQ(table.scale("<text>"), 0.0f) << "rendered text is not an image of the assets";

  EXPECT_EQ(
      mew::test::runProcess({exe, "--headless", "--data-dir", dir.file("data"), "--script", dir.file("s.txt"),
                             "--texture-scales", dir.file("no/such/dir/scales.txt")}),
      1);
  EXPECT_EQ(mew::test::runProcess({exe, "--headless", "--texture-scales"}), 2);
}
