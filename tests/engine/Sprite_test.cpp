/*
 * Checks how a sprite gets its texture and size by file name and what it draws. Most tests write
 * tiny image files into a temporary asset directory, create sprites through TextureCache and look
 * at sizes, shared textures and log lines. The drawing test instead registers a texture by hand
 * and reads the recorded quads from a DrawJournal. Search paths and the texture provider are
 * shared state, so the fixture restores the paths and resets the provider after each test.
 */
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/DrawJournal.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace mew {
namespace {

// The first 24 bytes of a PNG (signature, IHDR length and type, width, height) and a bit more.
std::string pngHeader(uint32_t w, uint32_t h) {
  // The length is passed explicitly so that exactly the eight signature bytes are taken.
  std::string s("\x89PNG\r\n\x1a\n", 8);
  // Appends four bytes, highest first, as PNG stores its integers: 120 becomes 00 00 00 78.
  auto be = [&](uint32_t v) {
    for (int i = 3; i >= 0; --i) s.push_back(char((v >> (8 * i)) & 0xff));
  };
  // The length of the IHDR data, which is 13 bytes by the PNG standard.
  be(13);
  s += "IHDR";
  be(w);
  be(h);
  // The zero bytes would end a plain C string early, hence the explicit length. No checksum or
  // pixel data follows.
  s += std::string("\x08\x06\x00\x00\x00", 5);
  return s;
}

struct SpriteTest : ::testing::Test {
  test::Harness h;
  test::TempDir assets{"sprite-assets"};
  // Initialised while the fixture is constructed, which is before SetUp changes the asset path.
  std::vector<std::string> savedPaths = FileUtils::shared().getSearchPaths();
  void SetUp() override {
    ASSERT_TRUE(test::writeTextFile(assets.file("cat.png"), pngHeader(120, 80)));
    // At 28 bytes this is longer than the 24-byte header, so it has to be rejected for its content
    // and not for its length.
    ASSERT_TRUE(test::writeTextFile(assets.file("broken.png"), "not a png at all, really not"));
    FileUtils::shared().setAssetPath(assets.path());
  }
  void TearDown() override {
    FileUtils::shared().clearSearchPaths();
    for (auto& p : savedPaths) FileUtils::shared().addSearchPath(p);
    // Drops a provider that a test installed. Such a lambda can refer to the test's local
    // variables, which no longer exist by now.
    TextureCache::shared().setProvider({});
  }
};

TEST_F(SpriteTest, SizeComesFromThePngHeaderWithoutPixels) {
  auto s = Sprite::create("cat.png");
  ASSERT_NE(s->getTexture(), nullptr);
  EXPECT_EQ(s->getContentSize(), Size(120, 80));
  EXPECT_EQ(s->getTexture()->handle(), nullptr);
  EXPECT_EQ(s->getTextureFile(), "cat.png");
  // One texture per name.
  auto t = Sprite::create("cat.png");
  // Compares pointers, so the second sprite must reuse the texture and not load an equal one.
  EXPECT_EQ(s->getTexture(), t->getTexture());
  EXPECT_TRUE(TextureCache::shared().contains("cat.png"));
}

TEST_F(SpriteTest, MissingOrBrokenImagesGiveEmptySpritesAndOneLogLine) {
  test::LogCapture logs;
  auto a = Sprite::create("nothing.png");
  auto b = Sprite::create("nothing.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->getTexture(), nullptr);
  EXPECT_EQ(a->getContentSize(), Size(0, 0));
  // Two sprites asked for the same missing name, so the failure is remembered after the first
  // attempt.
  EXPECT_EQ(logs.count("missing image nothing.png"), 1);
  auto c = Sprite::create("broken.png");
  EXPECT_EQ(c->getTexture(), nullptr);
  EXPECT_EQ(logs.count("cannot load image broken.png"), 1);
  // An empty sprite draws nothing.
  test::DrawJournal r;
  a->visit(r, {}, 255);
  EXPECT_TRUE(r.draws.empty());
  // A missing image set on a sprite with an image empties it but keeps the size.
  auto d = Sprite::create("cat.png");
  d->setTexture("nothing.png");
  EXPECT_EQ(d->getTexture(), nullptr);
  EXPECT_EQ(d->getContentSize(), Size(120, 80));
  // Counts over the whole test: the later setTexture with the same name adds no second line
  // either.
  EXPECT_EQ(logs.count("nothing.png"), 1);
}

TEST_F(SpriteTest, PngHeaderParsing) {
  struct Case {
    std::string bytes;
    bool ok;
    int w, h;
  };
  std::string good = pngHeader(3, 4);
  std::string badType = good;
  // Offset 12 is the first letter of the chunk type, after eight signature bytes and four length
  // bytes.
  badType[12] = 'X';
  // The cut at 23 bytes is one short of the end of the height field. A width of 0x80000000 does
  // not fit a signed 32-bit int and is refused just like zero.
  const Case cases[] = {
      {good, true, 3, 4},
      {good.substr(0, 23), false, 0, 0},
      {badType, false, 0, 0},
      {pngHeader(0, 4), false, 0, 0},
      {pngHeader(0x80000000u, 4), false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    bool ok = TextureCache::readPngSize(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                        c.bytes.size(), w, h);
    EXPECT_EQ(ok, c.ok);
    // Sizes are compared on success alone, so the test does not fix what a failed read leaves in w
    // and h.
    if (ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

TEST_F(SpriteTest, ProviderIsPluggable) {
  std::vector<std::string> asked;
  // Returns 7x9 although the file's header says 120x80, so the size seen below proves that the
  // provider was used in place of the header reader.
  TextureCache::shared().setProvider([&](const std::string& name, const std::string& path) {
    asked.push_back(name);
    EXPECT_EQ(path, assets.file(name));
    return make<Texture>(name, 7, 9);
  });
  auto s = Sprite::create("cat.png");
  EXPECT_EQ(s->getContentSize(), Size(7, 9));
  Sprite::create("cat.png");
  // One request for two sprites: the cache also answers for textures made by a provider.
  EXPECT_EQ(asked, std::vector<std::string>{"cat.png"});
}

TEST_F(SpriteTest, DrawsOneQuadWithColourOpacityAndFlips) {
  test::Harness::addTexture("quad.png", 40, 20);
  auto parent = Node::create();
  parent->setOpacity(128);
  auto s = Sprite::create("quad.png");
  parent->addChild(s.get());
  s->setPosition(100, 100);
  s->setColor({255, 0, 10});
  s->setOpacity(255);
  struct Case {
    bool fx, fy;
    Vec2 uvBottomLeft, uvTopRight;
  };
  // V is 0 at the top of the image, so an unflipped bottom-left corner has v = 1. A flip swaps
  // texture coordinates and leaves the positions as they are.
  const Case cases[] = {
      {false, false, {0, 1}, {1, 0}},
      {true, false, {1, 1}, {0, 0}},
      {false, true, {0, 0}, {1, 1}},
      {true, true, {1, 0}, {0, 1}},
  };
  for (const auto& c : cases) {
    s->setFlippedX(c.fx);
    s->setFlippedY(c.fy);
    test::DrawJournal r;
    parent->visit(r, {}, 255);
    ASSERT_EQ(r.draws.size(), 1u);
    const auto& v = r.draws[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // The 40x20 quad is centred on (100, 100), so its corners are 20 and 10 away: (80, 90) and
    // (120, 110).
    EXPECT_EQ(v[0].position, Vec2(80, 90));
    EXPECT_EQ(v[3].position, Vec2(120, 110));
    EXPECT_EQ(v[0].uv, c.uvBottomLeft);
    EXPECT_EQ(v[3].uv, c.uvTopRight);
    // The sprite's full opacity is multiplied by the parent's 128, and the colour stays the
    // sprite's own.
    EXPECT_EQ(v[0].color, (Color4B{255, 0, 10, 128}));
    EXPECT_EQ(r.draws[0].blend, BlendFunc::alpha());
  }
  // Rotated 90 clockwise about its centre: bottom-left corner goes to the top-left.
  s->setFlippedX(false);
  s->setFlippedY(false);
  s->setRotation(90);
  test::DrawJournal r;
  parent->visit(r, {}, 255);
  // The corner offset (-20, -10) turned 90 degrees clockwise is (-10, 20), which gives (90, 120).
  EXPECT_NEAR(r.draws[0].vertices[0].position.x, 90, 1e-3f);
  EXPECT_NEAR(r.draws[0].vertices[0].position.y, 120, 1e-3f);
  // Fully transparent: no draw at all.
  s->setOpacity(0);
  // The journal still holds the rotated quad, so it has to be emptied before checking that nothing
  // new arrives.
  r.clear();
  parent->visit(r, {}, 255);
  EXPECT_TRUE(r.draws.empty());
}

}  // namespace
}  // namespace mew
