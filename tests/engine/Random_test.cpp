/*
 * Checks that the random sources repeat their draws for a given seed, stay inside their bounds and
 * spread evenly. Random works both as separate objects and as one shared instance, while the
 * arc4random functions keep a state of their own that seedArc4random sets. The statistical checks
 * seed first, so their counts are the same on every run and the tolerances cannot fail by chance.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace mew {
namespace {

std::vector<int> dice(Random& r, int n) {
  std::vector<int> out;
  for (int i = 0; i < n; ++i) out.push_back(r.uniformInt(1, 6));
  return out;
}

TEST(Random, SameSeedReproducesEverySequence) {
  Random a(1234), b(99);
  // Seeding again must replace the whole state left by the constructor's 99.
  b.seed(1234);
  EXPECT_EQ(dice(a, 50), dice(b, 50));
  // Goes on with the same two generators, so the integer draws must have left both in the same
  // state.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(a.uniformFloat(-3.f, 8.f), b.uniformFloat(-3.f, 8.f));
  Random c(1235);
  EXPECT_NE(dice(a, 50), dice(c, 50));
}

TEST(Random, SequenceIsPinnedAcrossPlatforms) {
  // Replays of recorded sessions depend on these exact draws; the distribution is ours, not the
  // standard library's, so they must not change with the compiler.
  Random r(42);
  EXPECT_EQ(dice(r, 12), (std::vector<int>{1, 6, 5, 5, 1, 6, 5, 3, 5, 6, 5, 5}));
}

TEST(Random, SharedSourceIsSeedable) {
  Random::shared().seed(7);
  auto first = dice(Random::shared(), 20);
  Random::shared().seed(7);
  EXPECT_EQ(first, dice(Random::shared(), 20));
}

TEST(Random, UniformIntStaysInsideInclusiveBounds) {
  struct Case {
    int lo, hi;
  };
  // Covers swapped bounds, a single value and the full int range, whose 2^32 values are one more
  // than a 32-bit count can hold.
  for (Case c : {Case{1, 6}, Case{-3, 3}, Case{5, 5}, Case{6, 1}, Case{INT_MIN, INT_MAX},
                 Case{INT_MAX - 1, INT_MAX}}) {
    Random r(3);
    int lo = std::min(c.lo, c.hi), hi = std::max(c.lo, c.hi);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.uniformInt(c.lo, c.hi);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seen.insert(v);
    }
    // Widened first because hi - lo overflows an int for the full range. Only narrow ranges can be
    // expected to show every value in 2000 draws.
    if (static_cast<long long>(hi) - lo < 10) {
      EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1));
    }
  }
}

TEST(Random, UniformIntHasNoModuloBias) {
  // Span 3 * 2^30: a plain modulo would put half the draws below -2^30 instead of a third.
  Random r(11);
  int low = 0;
  const int n = 6000;
  // The 2^32 raw values would wrap once over this span, giving the lowest 2^30 results two chances
  // each and the others one: 2 of 4 instead of 1 of 3. Over 6000 draws the share strays by about
  // 0.006, so 0.03 tells the two apart clearly.
  for (int i = 0; i < n; ++i) low += r.uniformInt(INT_MIN, (1 << 30) - 1) < -(1 << 30);
  EXPECT_NEAR(low / double(n), 1.0 / 3.0, 0.03);
}

TEST(Random, UniformFloatIsHalfOpen) {
  Random r(5);
  for (int i = 0; i < 5000; ++i) {
    float v = r.uniformFloat(0.25f, 0.5f);
    ASSERT_GE(v, 0.25f);
    ASSERT_LT(v, 0.5f);
  }
  // An empty range cannot be half-open, so it gives its only bound.
  EXPECT_EQ(r.uniformFloat(2.f, 2.f), 2.f);
  // Floats lie far apart at this size, and rounding must not carry the result up to the excluded
  // bound.
  float wide = r.uniformFloat(-1e30f, 1e30f);
  EXPECT_LT(wide, 1e30f);
}

TEST(Arc4random, IsSeedableAndIndependentOfTheSharedSource) {
  seedArc4random(77);
  std::vector<uint32_t> first;
  for (int i = 0; i < 10; ++i) first.push_back(arc4random());
  seedArc4random(77);
  Random::shared().seed(1);
  std::vector<uint32_t> again;
  for (int i = 0; i < 10; ++i) {
    Random::shared().uniformInt(0, 100);  // must not disturb the other source
    again.push_back(arc4random());
  }
  EXPECT_EQ(first, again);
}

TEST(Arc4random, UniformIsBoundedAndUnbiased) {
  seedArc4random(9);
  // A limit of 0 leaves no valid result, and the answer is 0 just as for a limit of 1.
  EXPECT_EQ(arc4random_uniform(0), 0u);
  EXPECT_EQ(arc4random_uniform(1), 0u);
  std::set<uint32_t> faces;
  for (int i = 0; i < 600; ++i) {
    uint32_t v = arc4random_uniform(6);
    ASSERT_LT(v, 6u);
    faces.insert(v);
  }
  EXPECT_EQ(faces.size(), 6u);
  const uint32_t n = 3u << 30;
  int low = 0;
  for (int i = 0; i < 6000; ++i) low += arc4random_uniform(n) < (1u << 30);
  EXPECT_NEAR(low / 6000.0, 1.0 / 3.0, 0.03);
}

}  // namespace
}  // namespace mew
