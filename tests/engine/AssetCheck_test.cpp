/*
 * Runs the asset check in-process on fixture files and on small files written to temporary
 * folders, then compares what it reports. Each test goes through check(), which hands back the
 * parsed JSON line when the exit code is 0 and null JSON otherwise, with stderr left in err for
 * the assertions that follow. Search paths and the skeleton cache are shared by the whole process,
 * so the fixture saves the paths before a test, puts them back afterwards and empties the cache.
 */
#include "automation/AssetCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/skeleton/SkeletonCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImages.h"

namespace mew {
namespace {

using json = nlohmann::json;
// Ends in a slash because the tests append file names to it directly.
const std::string kFixtures = std::string(MEW_SOURCE_DIR) + "/tests/fixtures/";

class AssetCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = FileUtils::shared().getSearchPaths(); }
  // Clears first, so that a path a test added is gone before the saved ones go back in.
  void TearDown() override {
    FileUtils::shared().clearSearchPaths();
    for (const auto& p : saved_) FileUtils::shared().addSearchPath(p);
    SkeletonCache::shared().clear();
  }
  // Runs the check; the parsed line on success, null JSON on failure (stderr in `err`).
  json check(const std::string& file, const std::string& pose = "", float at = 0, int* rc = nullptr,
             const std::string& atlas = "") {
    std::ostringstream out;
    test::LogCapture quiet;
    // Captures cannot be nested in gtest: this one has to be closed by GetCapturedStderr() before
    // the next call of check().
    testing::internal::CaptureStderr();
    int code = runAssetCheck(file, pose, at, out, atlas);
    err = testing::internal::GetCapturedStderr();
    if (rc) *rc = code;
    // A failed run must leave the output stream empty, so a reader never meets half a report.
    if (code != 0) {
      EXPECT_TRUE(out.str().empty());
      return nullptr;
    }
    const std::string line = out.str();
    // A newline anywhere inside the JSON would raise the count above 1.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << "one line";
    return json::parse(line);
  }
  // Overwritten by each call of check(), so test it before the next call.
  std::string err;
  std::vector<std::string> saved_;
};

TEST_F(AssetCheckTest, SkeletonWithItsAtlasListsBonesSlotsAndAnimationLengths) {
  json j = check(kFixtures + "skeleton/rig.json");
  ASSERT_FALSE(j.is_null()) << err;
  EXPECT_EQ(j["type"], "skeleton");
  EXPECT_EQ(j["version"], "4.1.24");
  EXPECT_EQ(j["bones"], json({"root", "body", "head", "arm", "badge"}));
  EXPECT_EQ(j["slots"], json({"body", "arm", "head", "hat", "glow"}));
  json lengths;
  // Keyed by name, so the comparison does not depend on the order in which animations are listed.
  for (const auto& a : j["animations"]) lengths[a["name"].get<std::string>()] = a["duration"];
  // The numbers are compared exactly as doubles: 0.2 rounded to float and widened again would be
  // about 0.200000003 and would not match.
  EXPECT_EQ(lengths, json({{"dress", 0.2}, {"idle", 2.0}, {"jump", 1.25}}));
  EXPECT_EQ(j["pages"][0]["width"], 64);
  EXPECT_FALSE(j.contains("pose"));
}

TEST_F(AssetCheckTest, PoseGivesWorldTransformsAndSlotStatesAtTheTime) {
  // "jump" loops: 1.5 s is 0.25 s into its second play, root half-way up (y 50).
  json j = check(kFixtures + "skeleton/rig.json", "jump", 1.5f);
  ASSERT_FALSE(j.is_null()) << err;
  const json& pose = j["pose"];
  EXPECT_EQ(pose["animation"], "jump");
  ASSERT_EQ(pose["bones"].size(), 5u);
  const json& root = pose["bones"][0];
  EXPECT_EQ(root["name"], "root");
  EXPECT_DOUBLE_EQ(root["worldY"].get<double>(), 50);
  EXPECT_DOUBLE_EQ(root["a"].get<double>(), 1);
  // Index 2 is head and 3 is arm, following the bone order root, body, head, arm, badge that the
  // skeleton lists.
  const json& head = pose["bones"][2];
  EXPECT_NEAR(head["worldY"].get<double>(), 140, 1e-4) << "root 50 + body 50 + head 40";
  EXPECT_NEAR(head["c"].get<double>(), std::sin(10 * M_PI / 180), 1e-5);
  const json& arm = pose["bones"][3];
  // hypot takes the angle out: s * cos and s * sin of one angle give s back, so 1.5 * 1.25 = 1.875
  // is expected however the arm is turned.
  EXPECT_NEAR(std::hypot(arm["a"].get<double>(), arm["c"].get<double>()), 1.5 * 1.25, 1e-4)
      << "set-up scale 1.5 times the key's 1.25";
  ASSERT_EQ(pose["slots"].size(), 5u);
  EXPECT_EQ(pose["slots"][3]["name"], "hat");
  EXPECT_EQ(pose["slots"][3]["attachment"], "yellow");
  EXPECT_EQ(pose["slots"][3]["color"], "ffffffcc");
  EXPECT_EQ(pose["slots"][4]["attachment"], "glow") << "a mesh is named though not drawn";

  // 0.15 s lies inside the 0.2 s of "dress", so no looping is involved here.
  json dressed = check(kFixtures + "skeleton/rig.json", "dress", 0.15f);
  ASSERT_FALSE(dressed.is_null()) << err;
  // The skeleton's own slot list has body at index 0, so finding it at 3 shows the animation's
  // reordering.
  EXPECT_EQ(dressed["pose"]["slots"][3]["name"], "body") << "listed in draw order";
  EXPECT_EQ(dressed["pose"]["slots"][2]["color"], "ff000080");
}

TEST_F(AssetCheckTest, SkeletonTakesTheAtlasNamedOrPosesWithoutAny) {
  const std::string rig = kFixtures + "skeleton/";
  // The reference result: the two later runs, with a named atlas and with none, must give the same
  // pose.
  json beside = check(rig + "rig.json", "jump", 1.5f);
  ASSERT_FALSE(beside.is_null()) << err;
  // An export that names its atlas freely: the skeleton alone in one folder, the atlas (with its
  // page image) under another name in a second one.
  test::TempDir alone, pack;
  ASSERT_TRUE(test::writeTextFile(alone.file("hero.json"), test::readTextFile(rig + "rig.json")));
  // The atlas text is copied unchanged under a new name, so its page image has to keep the name
  // rig.png.
  ASSERT_TRUE(test::writeTextFile(pack.file("export.atlas"), test::readTextFile(rig + "rig.atlas")));
  ASSERT_TRUE(test::writeTextFile(pack.file("rig.png"), test::readTextFile(rig + "rig.png")));
  json named = check(alone.file("hero.json"), "jump", 1.5f, nullptr, pack.file("export.atlas"));
  ASSERT_FALSE(named.is_null()) << err;
  // Reported without its folder, although the full path was passed in.
  EXPECT_EQ(named["atlas"], "export.atlas");
  EXPECT_EQ(named["pages"][0]["width"], 64);
  EXPECT_EQ(named["pose"], beside["pose"]);
  // No atlas at all: the same bones, slots, attachments and colours, and no pages.
  json bare = check(alone.file("hero.json"), "jump", 1.5f);
  ASSERT_FALSE(bare.is_null()) << err;
  EXPECT_TRUE(bare["atlas"].is_null());
  EXPECT_FALSE(bare.contains("pages"));
  EXPECT_EQ(bare["bones"], beside["bones"]);
  EXPECT_EQ(bare["animations"], beside["animations"]);
  EXPECT_EQ(bare["pose"], beside["pose"]);
  // An atlas that is named but missing, or beside the skeleton but broken, is an error.
  int rc = 0;
  EXPECT_TRUE(check(alone.file("hero.json"), "", 0, &rc, pack.file("none.atlas")).is_null());
  EXPECT_EQ(rc, 1);
  EXPECT_NE(err.find("not found"), std::string::npos) << err;
  // Shares the stem of hero.json, so the next call picks it up without being told; a broken
  // neighbour is reported and not treated like an absent one.
  ASSERT_TRUE(test::writeTextFile(alone.file("hero.atlas"), "rig.png\nsize: nonsense\n"));
  EXPECT_TRUE(check(alone.file("hero.json")).is_null());
  EXPECT_NE(err.find("hero.atlas"), std::string::npos) << err;
  // Both files exist, so what is refused is the combination of an image with an atlas argument.
  EXPECT_TRUE(check(kFixtures + "particles/particle.png", "", 0, &rc, pack.file("export.atlas")).is_null());
  EXPECT_NE(err.find("--atlas needs a skeleton"), std::string::npos) << err;
}

TEST_F(AssetCheckTest, ParticleListReportsItsValues) {
  FileUtils::shared().addSearchPath(kFixtures + "particles");
  json j = check(kFixtures + "particles/editor_keys.plist");
  ASSERT_FALSE(j.is_null()) << err;
  EXPECT_EQ(j["type"], "particles");
  EXPECT_EQ(j["emitterType"], 1);
  EXPECT_EQ(j["duration"], -1);
  EXPECT_EQ(j["maxParticles"], 300);
  EXPECT_EQ(j["texture"], "particle.png");
  EXPECT_EQ(j["textureEmbedded"], false);
  EXPECT_EQ(j["blend"], json({770, 771}));
  // An exact double comparison: 73.42 has no exact float form and would differ after a float round
  // trip at full precision, while -3.5 is exact in both.
  EXPECT_EQ(j["values"]["rotatePerSecond"], 73.42);
  EXPECT_EQ(j["values"]["gravityx"], -3.5);
  // Counts the whole table, so a value dropped from the report is noticed even if no line above
  // names it.
  EXPECT_EQ(j["values"].size(), 52u) << "every key the editor writes";

  json embedded = check(kFixtures + "particles/editor_embedded.plist");
  ASSERT_FALSE(embedded.is_null()) << err;
  EXPECT_EQ(embedded["textureEmbedded"], true);
  EXPECT_EQ(embedded["textureSize"], json({16, 16}));
  EXPECT_TRUE(check(kFixtures + "particles/editor_broken_image.plist").is_null());
  EXPECT_NE(err.find("neither PNG nor TIFF"), std::string::npos) << err;
}

TEST_F(AssetCheckTest, ImageAtlasFontAndSound) {
  test::TempDir dir;
  // The length 8 is needed because the text starts with a zero byte; without it the string would
  // end there and be empty. Four header bytes plus "rest" also give the 8 bytes expected below.
  ASSERT_TRUE(test::writeTextFile(dir.file("a.ttf"), std::string("\x00\x01\x00\x00rest", 8)));
  ASSERT_TRUE(test::writeTextFile(dir.file("b.mp3"), "ID3\x04rest"));
  // The extension alone must not be enough: these bytes match no sound format.
  ASSERT_TRUE(test::writeTextFile(dir.file("c.wav"), "nope"));
  json image = check(kFixtures + "particles/particle.png");
  EXPECT_EQ(image["width"], 32);
  EXPECT_EQ(image["height"], 32);
  json atlas = check(kFixtures + "skeleton/rig.atlas");
  EXPECT_EQ(atlas["regions"], 4);
  EXPECT_EQ(atlas["regionNames"][2], "blue");
  json font = check(dir.file("a.ttf"));
  EXPECT_EQ(font["format"], "truetype");
  EXPECT_EQ(font["bytes"], 8);
  json sound = check(dir.file("b.mp3"));
  EXPECT_EQ(sound["format"], "mp3");
  EXPECT_TRUE(check(dir.file("c.wav")).is_null());
  EXPECT_NE(err.find("not a sound file"), std::string::npos) << err;
}

TEST_F(AssetCheckTest, FailuresExitOneWithTheLoadersError) {
  test::TempDir dir;
  // Bone "a" names a parent "q" that is never defined.
  ASSERT_TRUE(
      test::writeTextFile(dir.file("broken.json"), "{\"bones\":[{\"name\":\"a\",\"parent\":\"q\"}]}"));
  ASSERT_TRUE(test::writeTextFile(dir.file("broken.atlas"), "rig.png\nsize: 4, 4\n"));
  ASSERT_TRUE(test::writeTextFile(dir.file("bad.plist"),
                                  "<plist><dict><key>emitterType</key><real>5</real></dict></plist>"));
  ASSERT_TRUE(test::writeTextFile(dir.file("notes.txt"), "hi"));
  // This image only claims its size, so the limit has to act on the declared numbers.
  ASSERT_TRUE(test::writeTextFile(dir.file("claims_huge.png"), test::pngClaimingSize(100000, 100000)));
  // One pixel over the limit of 4096 on one side and only 1 on the other, which shows that each
  // side is checked and not the area.
  ASSERT_TRUE(test::writeTextFile(dir.file("too_tall.png"), test::solidPng(1, 4097)));
  FileUtils::shared().addSearchPath(kFixtures + "skeleton");
  // The last two cases use sound fixture files and fail only through the pose argument: an unknown
  // animation, and a pose asked of an atlas.
  struct Case {
    std::string file, pose;
    const char* why;
  } cases[] = {
      {dir.file("absent.png"), "", "not found"},
      {dir.file("claims_huge.png"), "", "100000 x 100000 pixels is above the limit of 4096 pixels a side"},
      {dir.file("too_tall.png"), "", "1 x 4097 pixels is above the limit of 4096 pixels a side"},
      {dir.file("broken.json"), "", "not an earlier bone"},
      {dir.file("bad.plist"), "", "emitterType 5"},
      {dir.file("notes.txt"), "", "unknown kind"},
      {kFixtures + "skeleton/rig.json", "fly", "no animation \"fly\""},
      {kFixtures + "skeleton/rig.atlas", "idle", "--pose needs a skeleton"}};
  for (const Case& c : cases) {
    // Reset for each case, so the 1 expected below has to come from this call.
    int rc = 0;
    EXPECT_TRUE(check(c.file, c.pose, 0, &rc).is_null()) << c.file;
    EXPECT_EQ(rc, 1);
    // Looks for a part of the message only, so the text around it may change freely.
    EXPECT_NE(err.find(c.why), std::string::npos) << "wanted \"" << c.why << "\" in: " << err;
  }
}

}  // namespace
}  // namespace mew
