/*
 * Checks which part of a sprite a progress timer leaves visible for a given percentage, shape,
 * midpoint and direction, and what it then draws. Two table tests compare visiblePolygons() with
 * expected shapes in unit coordinates, 0 to 1 on both axes with y upward, while the last test goes
 * through visit() and reads the recorded vertices. The fixture builds a new 100 x 20 timer for
 * each test, but the tables reuse that one timer for all their cases, so every case sets each
 * property that varies between them.
 */
#include "engine/scene/ProgressTimer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/Sprite.h"
#include "tests/engine/DrawJournal.h"
#include "tests/support/Harness.h"

namespace mew {
namespace {

// Area of polygons drawn as fans from their first point.
float fanArea(const std::vector<std::vector<Vec2>>& polys) {
  float area = 0;
  for (auto& p : polys)
    for (size_t i = 1; i + 1 < p.size(); ++i) {
      // Half the cross product of two edges from the first point is one triangle's area. Taking
      // its absolute value makes the winding irrelevant, so reversed sweeps can be measured too.
      Vec2 a = p[i] - p[0], b = p[i + 1] - p[0];
      area += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
  return area;
}

struct ProgressTimerTest : ::testing::Test {
  test::Harness h;
  RefPtr<ProgressTimer> timer;
  void SetUp() override {
    test::Harness::addTexture("bar.png", 100, 20);
    // The RefPtr to the sprite dies with this statement, so the timer must hold the sprite itself;
    // the drawing test still reaches it through getSprite().
    timer = ProgressTimer::create(Sprite::create("bar.png").get());
  }
};

TEST_F(ProgressTimerTest, DefaultsAndClamping) {
  EXPECT_EQ(timer->getType(), ProgressTimer::Type::Radial);
  EXPECT_EQ(timer->getMidpoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(timer->getBarChangeRate(), Vec2(1, 1));
  EXPECT_EQ(timer->getPercentage(), 0);
  EXPECT_EQ(timer->getAnchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(timer->getContentSize(), Size(100, 20));
  timer->setPercentage(150);
  EXPECT_EQ(timer->getPercentage(), 100);
  timer->setPercentage(-5);
  EXPECT_EQ(timer->getPercentage(), 0);
  // NaN fails every ordered comparison, so a plain clamp to 0..100 could let it through.
  timer->setPercentage(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(timer->getPercentage(), 0);
  // Each axis is clamped by itself: 2 becomes 1 and -1 becomes 0.
  timer->setMidpoint({2, -1});
  EXPECT_EQ(timer->getMidpoint(), Vec2(1, 0));
  EXPECT_TRUE(timer->visiblePolygons().empty()) << "0 % radial shows nothing";
}

TEST_F(ProgressTimerTest, BarRectangles) {
  struct Case {
    const char* name;
    Vec2 mid, rate;
    float pct;
    bool reverse;
    // Given as x, y, width, height and compared index by index, so the order of the rectangles
    // counts too.
    std::vector<Rect> rects;
  };
  // An axis with rate 0 keeps its full length, and the midpoint decides how the missing part is
  // split between the two sides. At 30 % with midpoint x 1, all of the missing 0.7 goes on the
  // left, so the bar starts at 0.7; at 50 % with midpoint 0.5 it starts at 0.5 * 0.5 = 0.25. The
  // reversed centre box leaves four strips of area 0.25 + 0.25 + 0.125 + 0.125 = 0.75.
  const Case cases[] = {
      {"left to right", {0, 0.5f}, {1, 0}, 30, false, {{0, 0, 0.3f, 1}}},
      {"right to left (the activity bar)", {1, 0}, {1, 0}, 30, false, {{0.7f, 0, 0.3f, 1}}},
      {"bottom to top", {0.5f, 0}, {0, 1}, 50, false, {{0, 0, 1, 0.5f}}},
      {"outward from the centre", {0.5f, 0.5f}, {1, 0}, 50, false, {{0.25f, 0, 0.5f, 1}}},
      {"both axes by default rate", {0.5f, 0.5f}, {1, 1}, 50, false, {{0.25f, 0.25f, 0.5f, 0.5f}}},
      {"empty at zero", {0, 0}, {1, 0}, 0, false, {}},
      {"full", {0, 0}, {1, 0}, 100, false, {{0, 0, 1, 1}}},
      {"reverse: the complement", {0, 0.5f}, {1, 0}, 30, true, {{0.3f, 0, 0.7f, 1}}},
      {"reverse around a centre box",
       {0.5f, 0.5f},
       {1, 1},
       50,
       true,
       {{0, 0, 1, 0.25f}, {0, 0.75f, 1, 0.25f}, {0, 0.25f, 0.25f, 0.5f}, {0.75f, 0.25f, 0.25f, 0.5f}}},
  };
  timer->setType(ProgressTimer::Type::Bar);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    timer->setMidpoint(c.mid);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.pct);
    timer->setReverseDirection(c.reverse);
    auto polys = timer->visiblePolygons();
    ASSERT_EQ(polys.size(), c.rects.size());
    for (size_t i = 0; i < polys.size(); ++i) {
      ASSERT_EQ(polys[i].size(), 4u);
      // Points 0 and 2 are opposite corners, lower left and upper right, which is enough to fix
      // the rectangle.
      EXPECT_NEAR(polys[i][0].x, c.rects[i].minX(), 1e-5f);
      EXPECT_NEAR(polys[i][0].y, c.rects[i].minY(), 1e-5f);
      EXPECT_NEAR(polys[i][2].x, c.rects[i].maxX(), 1e-5f);
      EXPECT_NEAR(polys[i][2].y, c.rects[i].maxY(), 1e-5f);
    }
  }
}

TEST_F(ProgressTimerTest, RadialSweepsClockwiseFromTwelve) {
  struct Case {
    float pct;
    bool reverse;
    Vec2 mid;
    float area;
    Vec2 end;  // the last point of the fan
  };
  // 100 % is a full turn, so 12.5 % is 45 degrees, where a ray from the centre meets the corner
  // {1, 1}. From the corner {0, 0} the same angle covers the triangle {0, 0}, {0, 1}, {1, 1}, half
  // the square.
  const Case cases[] = {
      {12.5f, false, {0.5f, 0.5f}, 0.125f, {1, 1}}, {25, false, {0.5f, 0.5f}, 0.25f, {1, 0.5f}},
      {50, false, {0.5f, 0.5f}, 0.5f, {0.5f, 0}},   {75, false, {0.5f, 0.5f}, 0.75f, {0, 0.5f}},
      {25, true, {0.5f, 0.5f}, 0.25f, {0, 0.5f}},  // counter-clockwise
      {12.5f, false, {0, 0}, 0.5f, {1, 1}},        // about a corner: 45 degrees is half the square
      {100, false, {0.5f, 0.5f}, 1, {1, 1}},
  };
  timer->setType(ProgressTimer::Type::Radial);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pct << (c.reverse ? " reverse" : ""));
    timer->setMidpoint(c.mid);
    timer->setPercentage(c.pct);
    timer->setReverseDirection(c.reverse);
    auto polys = timer->visiblePolygons();
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_NEAR(fanArea(polys), c.area, 1e-4f);
    // A full circle has no distinct start and end, so there only the polygon count and the area
    // are compared.
    if (c.pct < 100) {
      EXPECT_NEAR(polys[0][1].x, c.mid.x, 1e-5f) << "starts at 12 o'clock";
      EXPECT_NEAR(polys[0][1].y, 1, 1e-5f);
      EXPECT_NEAR(polys[0].back().x, c.end.x, 1e-4f);
      EXPECT_NEAR(polys[0].back().y, c.end.y, 1e-4f);
    }
  }
}

TEST_F(ProgressTimerTest, DrawsTheVisiblePartWithMatchingTextureCoordinates) {
  timer->setType(ProgressTimer::Type::Bar);
  timer->setMidpoint({0, 0});
  timer->setBarChangeRate({1, 0});
  timer->setPercentage(30);
  timer->setPosition(50, 10);  // anchor at the centre: the sprite spans (0..100, 0..20)
  // Both opacities multiply: 128 * 128 / 255 is about 64, the alpha expected on each vertex.
  timer->getSprite()->setOpacity(128);
  timer->setOpacity(128);
  test::DrawJournal r;
  timer->visit(r, {}, 255);
  ASSERT_EQ(r.draws.size(), 1u);
  const auto& d = r.draws[0];
  EXPECT_EQ(d.texture, timer->getSprite()->getTexture());
  ASSERT_EQ(d.vertices.size(), 4u);
  EXPECT_EQ(d.indices.size(), 6u);
  float maxX = 0;
  for (auto& v : d.vertices) {
    maxX = std::max(maxX, v.position.x);
    // The bar is cropped, not squeezed: u stays x / 100, so the right edge at x = 30 has u = 0.3.
    // v runs downward while y runs upward, hence the 1 - y / 20.
    EXPECT_NEAR(v.uv.x, v.position.x / 100, 1e-5f);
    EXPECT_NEAR(v.uv.y, 1 - v.position.y / 20, 1e-5f);
    EXPECT_EQ(v.color.a, 64);
  }
  EXPECT_NEAR(maxX, 30, 1e-4f);
  // 0 %: nothing drawn; no sprite texture: nothing either.
  timer->setPercentage(0);
  r.clear();
  timer->visit(r, {}, 255);
  EXPECT_TRUE(r.draws.empty());
  auto empty = ProgressTimer::create(Sprite::create().get());
  // A percentage above 0, so that only the missing texture can be the reason for drawing nothing.
  empty->setPercentage(50);
  empty->visit(r, {}, 255);
  EXPECT_TRUE(r.draws.empty());
}

}  // namespace
}  // namespace mew
