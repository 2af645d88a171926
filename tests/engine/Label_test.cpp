/*
 * Checks that a Label measures its text at once but renders it only when drawn. A fake font
 * provider with simple metrics is installed in the shared TextureCache and counts its render
 * calls, which is how the tests tell a kept texture from a new one.
 */
#include "engine/scene/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "tests/engine/DrawJournal.h"
#include "tests/support/Harness.h"

namespace mew {
namespace {

// Text is 10 points wide per character (12 when bold) and as tall as the font size, plus the
// outline on every side.
class FakeFonts : public FontProvider {
 public:
  int renders = 0;
  TextStyle last;
  Size measure(const std::string& text, const TextStyle& s) override {
    float per = s.bold ? 12.0f : 10.0f;
    float o = float(s.outlineWidth);
    return {per * float(text.size()) + 2 * o, s.fontSize + 2 * o};
  }
  RefPtr<Texture> render(const std::string& text, const TextStyle& s) override {
    ++renders;
    last = s;
    Size z = measure(text, s);
    // Made exactly as large as measure() says, so the drawn quad and the content size agree.
    return make<Texture>("<text>", int(z.width), int(z.height));
  }
};

struct LabelTest : ::testing::Test {
  test::Harness h;
  RefPtr<FakeFonts> fonts = make<FakeFonts>();
  void SetUp() override { TextureCache::shared().setFontProvider(fonts); }
  // The cache is shared, so the fake is taken out again and does not leak into later tests.
  void TearDown() override { TextureCache::shared().setFontProvider(nullptr); }
};

TEST_F(LabelTest, SizeFollowsTextAndStyleAtOnce) {
  auto l = Label::createWithTTF("abc", "Font.ttf", 24);
  EXPECT_EQ(l->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(l->getContentSize(), Size(30, 24));
  l->setString("abcd");
  EXPECT_EQ(l->getContentSize(), Size(40, 24));
  l->enableBold();
  EXPECT_EQ(l->getContentSize(), Size(48, 24));
  l->enableOutline({0, 0, 0, 255}, 2);
  // 4 characters * 12 + 2 * 2 = 52 wide, and 24 + 2 * 2 = 28 high.
  EXPECT_EQ(l->getContentSize(), Size(52, 28));
  EXPECT_EQ(l->getString(), "abcd");
  EXPECT_EQ(l->getFontFile(), "Font.ttf");
}

TEST_F(LabelTest, RendersLazilyOnceAndDrawsTinted) {
  auto l = Label::createWithTTF("hi", "Font.ttf", 20);
  l->setTextColor({10, 20, 30, 255});
  l->setString("hey");
  EXPECT_EQ(fonts->renders, 0);
  l->setPosition(100, 100);
  l->setOpacity(128);
  test::DrawJournal r;
  l->visit(r, {}, 255);
  l->visit(r, {}, 255);
  EXPECT_EQ(fonts->renders, 1);
  EXPECT_EQ(fonts->last.color, (Color4B{10, 20, 30, 255}));
  ASSERT_EQ(r.draws.size(), 2u);
  // "hey" is 30 by 20 and anchored at its centre, so its corner lies at (100 - 15, 100 - 10).
  EXPECT_EQ(r.draws[0].vertices[0].position, Vec2(85, 90));
  EXPECT_EQ(r.draws[0].vertices[0].color.a, 128);
  l->setString("again");
  l->visit(r, {}, 255);
  EXPECT_EQ(fonts->renders, 2);

  // Restating the text or a style as it already is keeps the texture.
  l->enableOutline({0, 0, 0, 255}, 2);
  l->enableBold();
  l->setMaxLineWidth(200);
  l->setAlignment(0);
  l->visit(r, {}, 255);
  // Several changes before one visit cost a single render.
  EXPECT_EQ(fonts->renders, 3);
  l->setString("again");
  l->setTextColor({10, 20, 30, 255});
  l->enableOutline({0, 0, 0, 255}, 2);
  l->enableBold();
  l->setFontSize(20);
  l->setMaxLineWidth(200);
  l->setAlignment(0);
  l->visit(r, {}, 255);
  EXPECT_EQ(fonts->renders, 3);
  l->disableOutline();
  l->visit(r, {}, 255);
  // Removing the outline is a real change, unlike the restated values above, so the texture is
  // rendered again.
  EXPECT_EQ(fonts->renders, 4);
}

TEST(Label, WithoutAFontProviderItIsEmpty) {
  test::Harness h;
  TextureCache::shared().setFontProvider(nullptr);
  auto l = Label::createWithTTF("text", "Font.ttf", 24);
  // Without a provider the text cannot be measured, so the size is zero and nothing is drawn.
  EXPECT_EQ(l->getContentSize(), Size(0, 0));
  EXPECT_EQ(l->getTexture(), nullptr);
  test::DrawJournal r;
  l->visit(r, {}, 255);
  EXPECT_TRUE(r.draws.empty());
}

}  // namespace
}  // namespace mew
