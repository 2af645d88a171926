/*
 * Parses atlas texts held in memory and checks the pages, regions and texture coordinates that
 * come out, and the reasons given for refused input. Atlas::parse() returns a pointer that is
 * empty on failure, with the reason in error; page images are a second step, loadTextures(), which
 * the last test runs against the fixture folder. That test changes the shared search paths and
 * restores them itself.
 */
#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/TextureCache.h"
#include "engine/skeleton/Bone.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/storage/FileUtils.h"

namespace mew {
namespace {

const std::string kFixtures = std::string(MEW_SOURCE_DIR) + "/tests/fixtures/";

// The same two pages in the older syntax (every line written, indented) and the newer one
// (only what is needed, tabs, bounds/offsets, degrees).
const char* kOlder = R"(
parts.png
size: 128,64
format: RGBA8888
filter: Linear,Linear
repeat: none
arm
  rotate: true
  xy: 10, 20
  size: 30, 12
  orig: 30, 12
  offset: 0, 0
  index: -1
head
  rotate: false
  xy: 50, 4
  size: 10, 6
  orig: 20, 24
  offset: 2, 3
  index: -1

more.png
size: 32,32
format: RGBA8888
filter: Nearest,Nearest
repeat: none
tail
  rotate: false
  xy: 0, 0
  size: 32, 32
  orig: 32, 32
  offset: 0, 0
  index: 4
)";

// Has to list the same regions in the same order as kOlder, because they are compared by index.
// For head, "bounds: 50, 4, 10, 6" stands for xy 50, 4 with size 10, 6, and "offsets: 2, 3, 20,
// 24" for offset 2, 3 with orig 20, 24. Line endings and indentation are mixed on purpose, and
// split and custom have no partner in the older text.
const char* kNewer =
    "parts.png\r\n\tsize: 128, 64\r\n\tfilter: Linear, Linear\r\n\tpma: true\r\n\tscale: 0.5\r\n"
    "arm\n\tbounds: 10, 20, 30, 12\n\trotate: 90\n"
    "head\n\tbounds: 50, 4, 10, 6\n\toffsets: 2, 3, 20, 24\n\tsplit: 1, 2, 3, 4\n\tcustom: 7\n"
    "\nmore.png\nsize: 32, 32\ntail\nbounds: 0, 0, 32, 32\nindex: 4\n";

TEST(AtlasTest, BothSyntaxesGiveTheSameRegions) {
  std::string error;
  auto older = Atlas::parse(kOlder, error);
  ASSERT_TRUE(older) << error;
  auto newer = Atlas::parse(kNewer, error);
  ASSERT_TRUE(newer) << error;
  for (const auto* a : {older.get(), newer.get()}) {
    ASSERT_EQ(a->pages().size(), 2u);
    EXPECT_EQ(a->pages()[0].name, "parts.png");
    EXPECT_EQ(a->pages()[0].width, 128);
    EXPECT_EQ(a->pages()[1].name, "more.png");
    ASSERT_EQ(a->regions().size(), 3u);
  }
  // Only the newer text sets pma and scale, so these are left out of the comparison of regions.
  EXPECT_TRUE(newer->pages()[0].pma);
  EXPECT_FLOAT_EQ(newer->pages()[0].scale, 0.5f);
  EXPECT_FALSE(older->pages()[0].pma);
  for (size_t i = 0; i < 3; ++i) {
    const Atlas::Region& a = older->regions()[i];
    const Atlas::Region& b = newer->regions()[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.page, b.page);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    // "rotate: true" and "rotate: 90" must end up as the same angle.
    EXPECT_EQ(a.degrees, b.degrees);
    EXPECT_EQ(a.offsetX, b.offsetX);
    EXPECT_EQ(a.offsetY, b.offsetY);
    // arm has no offsets in the newer text, so its original size must fall back to the packed 30 x
    // 12.
    EXPECT_EQ(a.originalWidth, b.originalWidth);
    EXPECT_EQ(a.originalHeight, b.originalHeight);
    // Leaving the index out must equal the -1 that the older text writes.
    EXPECT_EQ(a.index, b.index);
    EXPECT_FLOAT_EQ(a.u, b.u);
    EXPECT_FLOAT_EQ(a.v2, b.v2);
  }
  EXPECT_EQ(older->findRegion("tail")->page, 1);
  // Without an index the name alone decides, so tail is found although it carries index 4; a given
  // index has to match.
  EXPECT_EQ(older->findRegion("tail", 4), older->findRegion("tail"));
  EXPECT_EQ(older->findRegion("tail", 5), nullptr);
  EXPECT_EQ(older->findRegion("nope"), nullptr);
}

TEST(AtlasTest, UvsOfPlainAndRotatedRegions) {
  std::string error;
  auto a = Atlas::parse(kNewer, error);
  ASSERT_TRUE(a);
  const Atlas::Region& arm = *a->findRegion("arm");  // 30x12 stored turned: 12 wide, 30 high
  EXPECT_TRUE(arm.rotated());
  EXPECT_FLOAT_EQ(arm.u, 10 / 128.0f);
  EXPECT_FLOAT_EQ(arm.v, 20 / 64.0f);
  EXPECT_FLOAT_EQ(arm.u2, (10 + 12) / 128.0f);
  EXPECT_FLOAT_EQ(arm.v2, (20 + 30) / 64.0f);
  const Atlas::Region& head = *a->findRegion("head");
  // Not turned, so the width runs along u: (50 + 10) / 128 and (4 + 6) / 64.
  EXPECT_FLOAT_EQ(head.u2, 60 / 128.0f);
  EXPECT_FLOAT_EQ(head.v2, 10 / 64.0f);
}

TEST(AtlasTest, WhitespaceStrippedRegionKeepsItsPlaceInTheOriginalImage) {
  std::string error;
  auto a = Atlas::parse(kOlder, error);
  ASSERT_TRUE(a);
  // The attachment is the original 20x24 image at twice the size; the packed 10x6 part sits
  // 2 px from the left and 3 px from the bottom of it.
  RegionAttachment r("head");
  r.width = 40;
  r.height = 48;
  r.setRegion(*a, *a->findRegion("head"));
  BoneData bd;
  // Built from default bone data, so the corners are expected in the attachment's own coordinates,
  // centred on 0, 0.
  Bone bone(bd);
  Vec2 v[4];
  r.computeWorldVertices(bone, v);
  // The 40 x 48 image starts at -20, -24. Offsets 2, 3 at twice the size add 4, 6, giving -16,
  // -18; the part's 20 x 12 then puts the top-right at 4, -6.
  EXPECT_EQ(v[1], Vec2(-16, -18)) << "bottom-left";
  EXPECT_EQ(v[3], Vec2(4, -6)) << "top-right";
}

TEST(AtlasTest, BadAtlasesAreRefusedWithAReason) {
  std::string manyRegions = "p.png\nsize: 8, 8\n";
  // The <= writes one region more than the limit allows.
  for (size_t i = 0; i <= Atlas::kMaxRegions; ++i) manyRegions += "r\nbounds: 0, 0, 1, 1\n";
  // The text is a std::string because one case holds a zero byte and must give its length, 6 + 11
  // + 4 = 21. Other cases go past number ranges: 1e40 does not fit a float, nor 1.5e12 a 32-bit
  // int.
  struct Case {
    std::string text;
    const char* why;
  } cases[] = {
      {"", "no page"},
      {"\n\n  \n", "no page"},
      {"size: 4, 4\n", "outside a page"},
      {"p.png\nsize: a, b\n", "bad page size"},
      {"p.png\nsize: 99999, 4\n", "bad page size"},
      {"p.png\nsize: -4, 4\n", "bad page size"},
      {"p.png\nsize: 8, 8\nr\nbounds: 1, 2\n", "bad bounds"},
      {"p.png\nsize: 8, 8\nr\nxy: 1e40, 2\n", "bad xy"},
      {"p.png\nsize: 8, 8\nr\nsize: nan, 2\n", "bad region size"},
      {"p.png\nsize: 8, 8\nr\nrotate: sideways\n", "bad rotate"},
      {"p.png\nsize: 8, 8\nr\nindex: 1.5e12\n", "bad index"},
      {std::string("p.png\nsize: 8, 8\nr\0x\n", 21), "not text"},
      {manyRegions, "too many regions"},
      {std::string(Atlas::kMaxTextBytes + 1, 'a'), "too large"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a reason left by the previous one cannot satisfy the search.
    std::string error;
    EXPECT_FALSE(Atlas::parse(c.text, error)) << c.why;
    EXPECT_NE(error.find(c.why), std::string::npos) << "wanted \"" << c.why << "\", got \"" << error << "\"";
  }
}

TEST(AtlasTest, PageImagesLoadThroughTheTextureCache) {
  auto saved = FileUtils::shared().getSearchPaths();
  FileUtils::shared().addSearchPath(kFixtures, true);
  std::string error;
  auto a = Atlas::parse("rig.png\nred\nbounds: 0, 0, 16, 16\n", error);  // no size: taken from the image
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->loadTextures("skeleton/", error)) << error;
  EXPECT_EQ(a->pages()[0].width, 64);
  ASSERT_TRUE(a->pages()[0].texture);
  // These can only be right after loading, since the text gave no page size: 16 / 64 is 0.25, and
  // 0.5 follows from a height of 32.
  EXPECT_FLOAT_EQ(a->findRegion("red")->u2, 0.25f);
  EXPECT_FLOAT_EQ(a->findRegion("red")->v2, 0.5f);

  for (auto [text, why] :
       {std::pair<const char*, const char*>{"gone.png\nsize: 4, 4\n", "\"gone.png\" not found"},
        {"../rig.png\nsize: 4, 4\n", "unsafe name"},
        {"/etc/passwd\nsize: 4, 4\n", "unsafe name"}}) {
    auto b = Atlas::parse(text, error);
    // Parsing accepts all three names; it is loadTextures() that turns down a missing file, a path
    // going upwards and an absolute path.
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->loadTextures("skeleton/", error));
    EXPECT_NE(error.find(why), std::string::npos) << error;
  }
  FileUtils::shared().clearSearchPaths();
  for (const auto& p : saved) FileUtils::shared().addSearchPath(p);
}

}  // namespace
}  // namespace mew
