/*
 * Checks skeletal animation from JSON text to recorded draw calls. The SkeletonTest and
 * SkeletonJsonTest cases parse JSON against an atlas built from a string, pose a Skeleton directly
 * and compare it with values worked out by hand or by a small matrix model. The SkeletonNodeTest
 * cases load fixture files through SkeletonAnimation, step it with update and read back poses,
 * listener calls and the batches captured by RecordingRenderer. Those cases share process-wide
 * search paths and the skeleton cache, so their fixture sets both up before a test and puts them
 * back afterwards.
 */
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/RecordingRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace mew {
namespace {

using test::LogCapture;
using test::RecordingRenderer;

// Built from the source directory, so fixtures are found whatever directory the tests are started
// from, provided MEW_SOURCE_DIR is an absolute path.
const std::string kFixtures = std::string(MEW_SOURCE_DIR) + "/tests/fixtures/";

// One 64x32 page with four 16x16 cells; "blue" is stored rotated.
const char* kAtlas = R"(rig.png
size: 64, 32
red
bounds: 0, 0, 16, 16
green
bounds: 16, 0, 16, 16
blue
bounds: 32, 0, 16, 16
rotate: 90
yellow
bounds: 48, 0, 16, 16
)";

// Parses the atlas text on the first call and hands the same shared object to each later caller.
// The parse error is dropped here, so a broken kAtlas would show up as failures in the tests that
// use it.
std::shared_ptr<const Atlas> atlas() {
  std::string error;
  static auto a = Atlas::parse(kAtlas, error);
  return a;
}

// Runs the loader against the shared atlas. The error text is copied out whether or not parsing
// succeeded, so callers that expect failure can inspect it; callers that pass no pointer see just
// the null result.
std::shared_ptr<SkeletonData> parse(const std::string& json, std::string* errorOut = nullptr,
                                    float scale = 1) {
  std::string error;
  auto data = SkeletonJson::parse(json, atlas(), scale, error);
  if (errorOut) *errorOut = error;
  return data;
}

// Reads by full path, so it works in plain TEST cases that have not added the fixture directories
// to the search paths.
std::string readFixture(const std::string& name) {
  return FileUtils::shared().readTextFile(kFixtures + name);
}

// Independent reference for bone matrices: rotation-then-scale 2x2 matrices and translation.
struct M {
  // Row layout for column vectors: a point (px, py) maps to (a*px + b*py + x, c*px + d*py + y).
  double a, b, c, d, x, y;
};
// Scale is applied before rotation, so sx multiplies the first column and sy the second. For 30
// degrees with scales 2 and 0.5 the matrix is about (1.732, -0.25; 1, 0.433).
M local(double x, double y, double rotDeg, double sx, double sy) {
  double r = rotDeg * M_PI / 180;
  return {std::cos(r) * sx, -std::sin(r) * sy, std::sin(r) * sx, std::cos(r) * sy, x, y};
}
// Puts the local transform inside the parent, so the parent must be the first argument. With the
// skeleton matrix {1.5, 0, 0, 2, 7, -3} and a local position of (10, 20) the result sits at
// (1.5*10 + 7, 2*20 - 3) = (22, 37).
M mul(const M& p, const M& l) {
  return {p.a * l.a + p.b * l.c, p.a * l.b + p.b * l.d,       p.c * l.a + p.d * l.c,
          p.c * l.b + p.d * l.d, p.a * l.x + p.b * l.y + p.x, p.c * l.x + p.d * l.y + p.y};
}
// Compares one bone with the reference; the trace adds the bone's label to any failure, since the
// failing line is the same for every bone. Positions get ten times the tolerance of the matrix
// entries.
void expectBone(const Bone& b, const M& m, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(b.a, m.a, 1e-4);
  EXPECT_NEAR(b.b, m.b, 1e-4);
  EXPECT_NEAR(b.c, m.c, 1e-4);
  EXPECT_NEAR(b.d, m.d, 1e-4);
  EXPECT_NEAR(b.worldX, m.x, 1e-3);
  EXPECT_NEAR(b.worldY, m.y, 1e-3);
}

TEST(SkeletonTest, WorldTransformsFollowTheParentChainWithRotationAndNonUniformScale) {
  auto data = parse(R"({"bones":[
    {"name":"root","x":10,"y":20,"rotation":30,"scaleX":2,"scaleY":0.5},
    {"name":"child","parent":"root","x":5,"y":3,"rotation":45,"scaleX":1.5,"scaleY":0.8},
    {"name":"tip","parent":"child","x":4,"y":-2,"rotation":-20},
    {"name":"flat","parent":"child","x":1,"y":1,"rotation":10,"scaleX":3,"transform":"onlyTranslation"},
    {"name":"unscaled","parent":"child","x":2,"rotation":25,"scaleX":1.2,"scaleY":0.7,"inherit":"noScale"}]})");
  ASSERT_TRUE(data);
  Skeleton sk(data);
  // The skeleton's own position and scale act as an outermost parent of the root bone. Unequal
  // scales are used so that a swapped axis or a wrong multiplication order changes the result.
  sk.x = 7;
  sk.y = -3;
  sk.scaleX = 1.5;
  sk.scaleY = 2;
  sk.updateWorldTransform();
  // Same numbers as set on the skeleton above, written as a matrix with no rotation; the two must
  // be changed together.
  M skel{1.5, 0, 0, 2, 7, -3};
  M root = mul(skel, local(10, 20, 30, 2, 0.5));
  M child = mul(root, local(5, 3, 45, 1.5, 0.8));
  expectBone(sk.bones()[0], root, "root");
  expectBone(sk.bones()[1], child, "child");
  expectBone(sk.bones()[2], mul(child, local(4, -2, -20, 1, 1)), "tip");
  // Only the position comes from the parent; the matrix is the bone's own times the skeleton scale.
  M flat = mul(skel, local(0, 0, 10, 3, 1));
  // The translation that mul produced is overwritten: the bone's local position (1, 1) goes
  // through the full child matrix, which gives child.a + child.b + child.x here.
  flat.x = child.a * 1 + child.b * 1 + child.x;
  flat.y = child.c * 1 + child.d * 1 + child.y;
  expectBone(sk.bones()[3], flat, "onlyTranslation");

  // noScale keeps the direction the parent gives the bone's rotation but not the parent's scale.
  sk.scaleX = sk.scaleY = 1;
  // World matrices are derived values, so the new skeleton scale reaches the bones through this
  // second call.
  sk.updateWorldTransform();
  const Bone& p = sk.bones()[1];
  const Bone& u = sk.bones()[4];
  double r = 25 * M_PI / 180;
  // Sends the unit vector (cos 25, sin 25) through the parent's matrix. The result carries the
  // parent's scale in its length, which the division by len removes, leaving just the direction of
  // the bone's x axis.
  double dx = p.a * std::cos(r) + p.b * std::sin(r), dy = p.c * std::cos(r) + p.d * std::sin(r);
  double len = std::hypot(dx, dy);
  dx /= len;
  dy /= len;
  // The y axis is expected to be the x axis turned by 90 degrees, (-dy, dx), so the skew of the
  // unevenly scaled parents must be gone too. Each axis is then as long as the bone's own scale,
  // 1.2 and 0.7.
  EXPECT_NEAR(u.a, dx * 1.2, 1e-4);
  EXPECT_NEAR(u.c, dy * 1.2, 1e-4);
  EXPECT_NEAR(u.b, -dy * 0.7, 1e-4);
  EXPECT_NEAR(u.d, dx * 0.7, 1e-4);
}

TEST(SkeletonTest, RegionVerticesAndUvsFollowBoneAndAtlas) {
  std::string error;
  auto data = SkeletonJson::parse(readFixture("skeleton/rig.json"), atlas(), 1, error);
  ASSERT_TRUE(data) << error;
  Skeleton sk(data);
  const Slot& body = *sk.findSlot("body");
  // The casts in this test are unchecked, so the attachment must exist and be a region before it
  // is treated as one.
  ASSERT_TRUE(body.attachment && body.attachment->isRegion());
  auto& red = *static_cast<const RegionAttachment*>(body.attachment);
  Vec2 v[4];
  red.computeWorldVertices(*body.bone, v);
  // Bone at (0, 50); attachment 40x60 centred 20 above it. Order BR, BL, UL, UR.
  const Vec2 want[4] = {{20, 40}, {-20, 40}, {-20, 100}, {20, 100}};
  // Red fills pixels 0 to 16 of a 64x32 page, so u runs to 16/64 = 0.25 and v to 16/32 = 0.5. V
  // grows downwards, which gives the bottom corners 0.5 and the top corners 0.
  const Vec2 wantUv[4] = {{0.25f, 0.5f}, {0, 0.5f}, {0, 0}, {0.25f, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v[i].x, want[i].x, 1e-4) << i;
    EXPECT_NEAR(v[i].y, want[i].y, 1e-4) << i;
    EXPECT_EQ(red.uvs[i], wantUv[i]) << i;
  }
  auto& blue = *static_cast<const RegionAttachment*>(sk.findSlot("arm")->attachment);
  // Blue spans u 0.5 to 0.75 (pixels 32 to 48). Because it is stored rotated, the corners are
  // shifted by one place round the cell: bottom-right reads (0.75, 0) where an unrotated region
  // would read (0.75, 0.5).
  const Vec2 rotatedUv[4] = {{0.75f, 0}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(blue.uvs[i], rotatedUv[i]) << i;
  // A rotated attachment: the hat turns 15 degrees about its own centre at (0, 35) in head space.
  auto& hat = *static_cast<const RegionAttachment*>(sk.findSlot("hat")->attachment);
  float c = std::cos(degToRad(15)), s = std::sin(degToRad(15));
  // Offset 0 is the bottom-right corner, (12, -6) from the hat's centre. Turned by 15 degrees and
  // then moved up by 35 it lands at about (13.14, 32.31); moving before turning would swing the
  // centre away from (0, 35).
  EXPECT_NEAR(hat.offsets[0].x, 12 * c - (-6) * s, 1e-4);
  EXPECT_NEAR(hat.offsets[0].y, 12 * s + (-6) * c + 35, 1e-4);
}

// The same curve is written in three notations and must give the same samples. In the 4.x form
// each channel has four numbers, two control points as absolute time and value, so translate needs
// eight. In the scalar form the rotate key leaves out c2 and c4 while translate spells them out as
// 0 and 1, so equal results also pin those defaults.
TEST(SkeletonTest, BezierKeysInBothEncodingsAreTenStraightPiecesOfTheCurve) {
  // The curve (0,0) (0.25,0) (0.75,1) (1,1) over one second and 100 units. Its points at curve
  // parameter 0.1, 0.2, 0.5 and 0.9, by hand: x = 3u²s·0.25 + 3us²·0.75 + s³, y = 3us² + s³
  // (u = 1 − s) give (0.082, 2.8), (0.176, 10.4), (0.5, 50) and (0.918, 97.2). Between them the
  // value is linear in time, as the reference runtimes take it (the exact curve gives 0.78 at
  // 0.041 and 6.18 at 0.129).
  struct Case {
    const char* name;
    const char* json;
  } cases[] = {
      {"4.x absolute per channel",
       R"({"skeleton":{"spine":"4.2.11"},"bones":[{"name":"b"}],"animations":{"a":{"bones":{"b":{
        "rotate":[{"value":0,"curve":[0.25,0,0.75,100]},{"time":1,"value":100}],
        "translate":[{"x":0,"y":10,"curve":[0.25,0,0.75,100, 0.25,10,0.75,10]},{"time":1,"x":100,"y":10}]}}}}})"},
      {"4.x over two seconds from 20 to 120",
       R"({"skeleton":{"spine":"4.1.20"},"bones":[{"name":"b"}],"animations":{"a":{"bones":{"b":{
        "rotate":[{"time":1,"value":20,"curve":[1.5,20,2.5,120]},{"time":3,"value":120}],
        "translate":[{"time":1,"x":20,"y":10,"curve":[1.5,20,2.5,120, 1.5,10,2.5,10]},{"time":3,"x":120,"y":10}]}}}}})"},
      {"3.8 scalar curve with c2..c4",
       R"({"skeleton":{"spine":"3.8.99"},"bones":[{"name":"b"}],"animations":{"a":{"bones":{"b":{
        "rotate":[{"angle":0,"curve":0.25,"c3":0.75},{"time":1,"angle":100}],
        "translate":[{"x":0,"y":10,"curve":0.25,"c2":0,"c3":0.75,"c4":1},{"time":1,"x":100,"y":10}]}}}}})"},
  };
  // Samples 0.082 and 0.5 lie on joints between pieces, the others half-way along one. For 0.129,
  // midway between 0.082 and 0.176, the value is (2.8 + 10.4) / 2 = 6.6; for 0.959, between 0.918
  // and 1, it is (97.2 + 100) / 2 = 98.6.
  const struct {
    double t, value;
  } expected[] = {{0.041, 1.4}, {0.082, 2.8}, {0.129, 6.6}, {0.5, 50}, {0.959, 98.6}, {1, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto data = parse(c.json, &error);
    ASSERT_TRUE(data) << error;
    Skeleton sk(data);
    const Animation* a = data->findAnimation("a");
    ASSERT_TRUE(a);
    // The stretched case is recognised by the words in its name, so renaming it would switch off
    // the mapping and compare against the wrong values.
    const bool stretched = std::string(c.name).find("two seconds") != std::string::npos;
    for (const auto& e : expected) {
      // The stretched case maps time t to 1 + 2t and value v to 20 + v.
      float at = static_cast<float>(stretched ? 1 + 2 * e.t : e.t);
      double want = stretched ? 20 + e.value : e.value;
      // The skeleton is not reset between samples, so apply has to set the pose afresh from the
      // set-up values. If it added to the previous pose, the second sample would already be wrong.
      a->apply(sk, at, false);
      EXPECT_NEAR(sk.bones()[0].rotation, want, 2e-3) << "t=" << at;
      EXPECT_NEAR(sk.bones()[0].x, want, 2e-3) << "t=" << at;
      // Y is keyed at 10 on both ends with a flat curve, so any mix-up between the x and y halves
      // of the curve array moves it.
      EXPECT_NEAR(sk.bones()[0].y, 10, 1e-4) << "t=" << at;
    }
  }
}

TEST(SkeletonTest, SteppedKeyHoldsUntilTheNextKey) {
  auto data = parse(readFixture("skeleton/rig.json"));
  ASSERT_TRUE(data);
  Skeleton sk(data);
  const Animation* jump = data->findAnimation("jump");
  // The value climbs to 100 at 0.5, stays there through 0.74 and jumps to 40 at exactly 0.75, so a
  // key takes effect at its own time. Time 3 lies past the last key and holds the final value,
  // since looping is off.
  struct {
    float t, y;
  } cases[] = {{0.25f, 50}, {0.5f, 100}, {0.6f, 100}, {0.74f, 100}, {0.75f, 40}, {0.875f, 20}, {3, 0}};
  for (auto c : cases) {
    jump->apply(sk, c.t, false);
    EXPECT_NEAR(sk.bones()[0].y, c.y, 1e-3) << "t=" << c.t;
  }
}

TEST(SkeletonTest, RotationBetweenKeysWrapsInOlderFilesOnly) {
  // Each key carries both "angle" and "value", so one body serves both format versions and the
  // version string put in front is the sole difference.
  const char* body =
      R"("bones":[{"name":"b"}],"animations":{"a":{"bones":{"b":{"rotate":[{"angle":170,"value":170},{"time":1,"angle":-170,"value":-170}]}}}}})";
  auto older = parse(std::string(R"({"skeleton":{"spine":"3.8.99"},)") + body);
  auto newer = parse(std::string(R"({"skeleton":{"spine":"4.2.11"},)") + body);
  ASSERT_TRUE(older && newer);
  Skeleton a(older), b(newer);
  older->findAnimation("a")->apply(a, 0.5f, false);
  newer->findAnimation("a")->apply(b, 0.5f, false);
  // From 170 to -170 the short way is +20 degrees, so half-way is 180. Adding 360 before fmod
  // makes -180 and 180 compare equal, as they are the same direction. The newer format
  // interpolates the raw numbers: (170 - 170) / 2 = 0.
  EXPECT_NEAR(std::fmod(a.bones()[0].rotation + 360, 360), 180, 1e-3) << "shortest arc through 180";
  EXPECT_NEAR(b.bones()[0].rotation, 0, 1e-3) << "raw values through 0";
}

TEST(SkeletonTest, SlotColourTimelinesOfBothVersions) {
  auto data = parse(
      R"({"bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","color":"ffffff80"},{"name":"t","bone":"b"},{"name":"u","bone":"b"}],
    "animations":{
      "old":{"slots":{"s":{"color":[{"color":"ff000000"},{"time":1,"color":"0000ffff"}]}}},
      "new":{"slots":{"s":{"rgb":[{"color":"00ff00"}]},"t":{"rgba2":[{"light":"ff0000ff","dark":"00ff00"}]},
                       "u":{"alpha":[{"value":1},{"time":1,"value":0}]}}}}})");
  ASSERT_TRUE(data);
  Skeleton sk(data);
  // Half-way from ff000000 to 0000ffff every channel that changes is 0.5. Slot s has a set-up
  // alpha of 0x80, about 0.502, and the tolerance of 0.001 is tight enough to tell it from the
  // keyed 0.5.
  data->findAnimation("old")->apply(sk, 0.5f, false);
  Color4F s = sk.slots()[0].color;
  EXPECT_NEAR(s.r, 0.5f, 1e-3);
  EXPECT_NEAR(s.b, 0.5f, 1e-3);
  EXPECT_NEAR(s.a, 0.5f, 1e-3);
  // Needed between the two animations: "rgb" does not write alpha, so without the reset the 0.5
  // left by "old" would remain and the set-up alpha check below would fail.
  sk.setToSetupPose();
  data->findAnimation("new")->apply(sk, 0.25f, false);
  s = sk.slots()[0].color;
  EXPECT_NEAR(s.g, 1, 1e-3);
  EXPECT_NEAR(s.r, 0, 1e-3);
  EXPECT_NEAR(s.a, 128 / 255.0f, 1e-3) << "rgb keeps the set-up alpha";
  // A two-colour key feeds two fields, light into color and dark into dark. It has one key at time
  // 0, which still applies at 0.25.
  const Slot& t = sk.slots()[1];
  EXPECT_NEAR(t.color.r, 1, 1e-3);
  EXPECT_NEAR(t.color.g, 0, 1e-3);
  EXPECT_NEAR(t.dark.g, 1, 1e-3);
  // Alpha falls from 1 to 0 over one second, so 0.25 s gives 0.75.
  EXPECT_NEAR(sk.slots()[2].color.a, 0.75f, 1e-3);
  EXPECT_NEAR(sk.slots()[2].color.r, 1, 1e-3) << "alpha alone leaves rgb";
}

// Loads with scale 2. Lengths double, while the rotation of 30 and the scale factor of 2 must come
// through untouched.
TEST(SkeletonTest, LoaderScaleMultipliesPositionsSizesAndTranslateKeysOnly) {
  auto data =
      parse(R"({"skeleton":{"spine":"4.0"},"bones":[{"name":"b","x":3,"y":4,"rotation":30,"scaleX":2}],
    "slots":[{"name":"s","bone":"b","attachment":"red"}],
    "skins":[{"name":"default","attachments":{"s":{"red":{"x":1,"width":10,"height":20}}}}],
    "animations":{"a":{"bones":{"b":{"translate":[{"x":5,"curve":[0,5,1,5,0,0,1,0]},{"time":1,"x":5}]}}}}})",
            nullptr, 2);
  ASSERT_TRUE(data);
  EXPECT_FLOAT_EQ(data->bones[0].x, 6);
  EXPECT_FLOAT_EQ(data->bones[0].y, 8);
  EXPECT_FLOAT_EQ(data->bones[0].rotation, 30);
  EXPECT_FLOAT_EQ(data->bones[0].scaleX, 2);
  Skeleton sk(data);
  // No skin was selected, so the attachment comes from the "default" skin.
  auto& r = *static_cast<const RegionAttachment*>(sk.slots()[0].attachment);
  EXPECT_FLOAT_EQ(r.width, 20);
  EXPECT_FLOAT_EQ(r.x, 2);
  // The keys become 10 at both ends and the curve's x control values must become 10 as well,
  // giving a flat line. Were the controls left at 5, the middle would sag to 0.25*10 + 0.75*5 =
  // 6.25. The translation is added to the scaled set-up x of 6.
  data->findAnimation("a")->apply(sk, 0.5f, false);
  EXPECT_NEAR(sk.bones()[0].x, 6 + 10, 1e-3) << "key and its curve values both scaled";
}

// Gives each test the fixture directories on the search path and an empty skeleton cache. Both
// live in shared singletons, so whatever a test changes there would otherwise be seen by the tests
// that run after it.
class SkeletonNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the paths are added, or TearDown would restore the fixture directories as
    // well.
    saved_ = FileUtils::shared().getSearchPaths();
    FileUtils::shared().addSearchPath(kFixtures + "skeleton", true);
    FileUtils::shared().addSearchPath(kFixtures + "particles", true);
    SkeletonCache::shared().clear();
  }
  void TearDown() override {
    // Clearing first also removes paths that a test added itself, such as a temporary directory;
    // the saved ones are then added back in their saved order.
    FileUtils::shared().clearSearchPaths();
    for (const auto& p : saved_) FileUtils::shared().addSearchPath(p);
    SkeletonCache::shared().clear();
  }
  // Checks validity with EXPECT because gtest's ASSERT macros return without a value and cannot be
  // used in a function that returns something.
  RefPtr<SkeletonAnimation> rig() {
    auto node = SkeletonAnimation::createWithJsonFile("rig.json", "rig.atlas");
    EXPECT_TRUE(node->isValid());
    return node;
  }
  std::vector<std::string> saved_;
};

TEST_F(SkeletonNodeTest, OneShotAndLoopingAnimationsLengthsAndCompletion) {
  auto node = rig();
  EXPECT_FLOAT_EQ(node->findAnimationDuration("jump"), 1.25f) << "the event key counts";
  EXPECT_FLOAT_EQ(node->findAnimationDuration("idle"), 2);
  EXPECT_FLOAT_EQ(node->findAnimationDuration("dress"), 0.2f);
  EXPECT_FLOAT_EQ(node->findAnimationDuration("missing"), 0);

  std::vector<std::string> completes;
  node->setCompleteListener([&](const AnimationState::TrackEvent& e) { completes.push_back(e.animation); });
  ASSERT_TRUE(node->setAnimation(0, "jump", false));
  // Ten steps of 0.25 s make 2.5 s, twice the length of "jump", so a completion that repeated
  // after the end would show up as a second entry.
  for (int i = 0; i < 10; ++i) node->update(0.25f);
  EXPECT_EQ(completes, std::vector<std::string>{"jump"}) << "once, at the end";
  EXPECT_EQ(node->getCurrentAnimationName(0), "jump") << "a finished one-shot stays on the track";
  Skeleton& sk = *node->getSkeleton();
  EXPECT_NEAR(sk.findBone("root")->y, 0, 1e-4);
  EXPECT_NEAR(sk.findBone("arm")->scaleX, 3, 1e-4) << "last key held (set-up 1.5 x 2)";

  // Drops the "jump" entry so that the counts below belong to "idle" alone.
  completes.clear();
  node->setAnimation(0, "idle", true);
  for (int i = 0; i < 5; ++i) node->update(0.5f);  // 2.5 s: one loop boundary
  EXPECT_EQ(completes.size(), 1u);
  // The first 10 is the head's set-up rotation, the second what the animation adds at 0.5 s.
  EXPECT_NEAR(sk.findBone("head")->rotation, 10 + 10, 1e-3) << "2.5 s wraps to 0.5 s: half-way up";
  // Brings the total to exactly two lengths of "idle", so the second completion must fire on the
  // boundary itself and not one step later.
  node->update(1.5f);  // 4.0 s
  EXPECT_EQ(completes.size(), 2u);
  EXPECT_NEAR(sk.findBone("head")->rotation, 10, 1e-3);
}

TEST_F(SkeletonNodeTest, TimeScaleSpeedsUpPlayback) {
  auto node = rig();
  node->setTimeScale(2);
  node->setAnimation(0, "jump", false);
  // 0.125 s at double speed is 0.25 s on the track, where "jump" has the root at 50. The track
  // time reported below is the scaled time.
  node->update(0.125f);
  EXPECT_NEAR(node->getSkeleton()->findBone("root")->y, 50, 1e-3);
  EXPECT_FLOAT_EQ(node->getState()->getTrackTime(0), 0.25f);
}

TEST_F(SkeletonNodeTest, ClearTrackKeepsThePoseAndSetupPoseRestoresEverything) {
  auto node = rig();
  Skeleton& sk = *node->getSkeleton();
  node->setAnimation(0, "dress", false);
  // Runs past the end of "dress" (0.2 s), so every key in it has been reached.
  node->update(0.3f);
  const Slot* hat = sk.findSlot("hat");
  const Slot* head = sk.findSlot("head");
  EXPECT_NEAR(hat->color.r, 1, 1e-3);
  EXPECT_NEAR(hat->color.g, 0, 1e-3);
  EXPECT_NEAR(hat->color.a, 128 / 255.0f, 1e-3);
  EXPECT_EQ(head->attachment->name(), "red");
  // The list holds slot indices in drawing order, so slot 0 moves from position 0 to position 3
  // and the slots it passes each move down by one.
  EXPECT_EQ(sk.drawOrder(), (std::vector<int>{1, 2, 3, 0, 4})) << "body moved up by 3";
  node->clearTrack(0);
  // An update with an empty track must leave the pose alone, so this step comes before the checks
  // that the outfit is still there.
  node->update(0.1f);
  EXPECT_EQ(node->getCurrentAnimationName(0), "");
  EXPECT_EQ(head->attachment->name(), "red") << "clearing keeps the pose";
  node->setToSetupPose();
  EXPECT_NEAR(hat->color.g, 1, 1e-3);
  EXPECT_NEAR(hat->color.a, 0.8f, 1e-3);
  EXPECT_EQ(head->attachment->name(), "green");
  EXPECT_EQ(sk.drawOrder(), (std::vector<int>{0, 1, 2, 3, 4}));

  // The first half covered slots and draw order; this part shows that bones are reset as well.
  node->setAnimation(0, "jump", false);
  node->update(0.25f);
  EXPECT_NEAR(sk.findBone("root")->y, 50, 1e-3);
  node->setToSetupPose();
  EXPECT_NEAR(sk.findBone("root")->y, 0, 1e-4);
  EXPECT_NEAR(sk.findBone("root")->worldY, 0, 1e-4) << "world transforms recomputed";
}

TEST_F(SkeletonNodeTest, QueuedAnimationFollowsAndListenersMayReplaceEntries) {
  auto node = rig();
  std::vector<std::string> events;
  // Builds a listener that writes its kind and the animation name. Kind is captured by value
  // because it is a parameter that is gone once record returns; events is captured by reference
  // and outlives the node's use of it.
  auto record = [&](const char* kind) {
    return [&events, kind](const AnimationState::TrackEvent& e) {
      events.push_back(std::string(kind) + " " + e.animation);
    };
  };
  node->setStartListener(record("start"));
  node->setEndListener(record("end"));
  // Calls setAnimation while the state is still inside its own update. The idle entry must then
  // still report its end, and before "dress" reports its start. Idle loops, so its completion
  // fires at the loop boundary.
  node->setCompleteListener([&](const AnimationState::TrackEvent& e) {
    events.push_back("complete " + e.animation);
    if (e.animation == "idle") node->setAnimation(0, "dress", false);  // replace from inside
  });
  node->setAnimation(0, "jump", false);
  node->addAnimation(0, "idle", true);
  // Four seconds in total: "jump" takes 1.25 s and one round of "idle" another 2 s, which leaves
  // time for the replacement to begin.
  for (int i = 0; i < 8; ++i) node->update(0.5f);
  EXPECT_EQ(node->getCurrentAnimationName(0), "dress");
  std::vector<std::string> want = {"start jump",    "complete jump", "end jump",   "start idle",
                                   "complete idle", "end idle",      "start dress"};
  // Compares a prefix, because "dress" is short and may add its own events after the last one
  // listed. The min keeps the end iterator inside the vector when too few events arrive, so the
  // test fails instead of reading past the end.
  EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + std::min(events.size(), want.size())),
            want);
}

TEST_F(SkeletonNodeTest, DrawsVisibleRegionsInOneBatchAndSkipsTransparentSlots) {
  auto node = rig();
  node->setPosition(100, 200);
  node->setScale(2);
  RecordingRenderer r;
  node->visit(r, AffineTransform::identity(), 255);
  ASSERT_EQ(r.calls.size(), 1u) << "one page, one blend: one call";
  // Four vertices for each region. The draw order has five slots, and the fifth holds the mesh.
  EXPECT_EQ(r.calls[0].vertices.size(), 16u) << "four regions; the mesh is not drawn";
  EXPECT_NE(r.calls[0].texture, nullptr);
  EXPECT_EQ(r.calls[0].texture->width(), 64);
  // The body's bottom-right corner (20, 40) in skeleton space, through the node transform.
  EXPECT_NEAR(r.calls[0].vertices[0].position.x, 140, 1e-3);
  // The node scales by 2 and then moves by (100, 200): 20*2 + 100 = 140 and 40*2 + 200 = 280.
  EXPECT_NEAR(r.calls[0].vertices[0].position.y, 280, 1e-3);
  // Each region uses the pattern 0, 1, 2, 2, 3, 0 offset by four times its place in the batch, so
  // quads that share one vertex array do not point into each other.
  EXPECT_EQ(r.calls[0].indices, (std::vector<uint16_t>{0, 1, 2,  2,  3,  0, 4,  5,  6,  6,  7,  4,
                                                       8, 9, 10, 10, 11, 8, 12, 13, 14, 14, 15, 12}));
  // Vertex 12 is the first corner of the fourth region. 0xcc is 204, the 0.8 that other tests read
  // as a float.
  EXPECT_EQ(r.calls[0].vertices[12].color.a, 204) << "hat set-up alpha 0xcc";

  node->setSlotAlpha("hat", 0);
  node->setOpacity(128);
  node->setColor({255, 0, 255});
  r.reset();
  node->visit(r, AffineTransform::identity(), 255);
  ASSERT_EQ(r.calls.size(), 1u);
  EXPECT_EQ(r.calls[0].vertices.size(), 12u) << "the hidden hat is not drawn";
  // The first vertex belongs to the body, so its colour is just the node's tint with the node's
  // opacity as alpha.
  EXPECT_EQ(r.calls[0].vertices[0].color, (Color4B{255, 0, 255, 128}));

  // The hat is made visible again so that the empty result below can come from the node's opacity
  // alone.
  node->setSlotAlpha("hat", 1);
  node->setOpacity(0);
  r.reset();
  node->visit(r, AffineTransform::identity(), 255);
  EXPECT_TRUE(r.calls.empty());
}

TEST_F(SkeletonNodeTest, BatchesSplitWhereThePageOrBlendChanges) {
  std::string error;
  // Two pages in one atlas, separated by the blank line, so that "red" and "dot" resolve to
  // different textures.
  auto a = Atlas::parse(
      "rig.png\nsize: 64, 32\nred\nbounds: 0, 0, 16, 16\n\nparticle.png\nsize: 32, 32\ndot\nbounds: 0, 0, "
      "32, 32\n",
      error);
  ASSERT_TRUE(a) << error;
  // Batches are split by texture, so the page images have to be loaded before anything is drawn.
  ASSERT_TRUE(a->loadTextures("", error)) << error;
  auto data = SkeletonJson::parse(R"({"bones":[{"name":"b"}],"slots":[
      {"name":"s1","bone":"b","attachment":"red"},{"name":"s2","bone":"b","attachment":"red"},
      {"name":"s3","bone":"b","attachment":"dot"},{"name":"s4","bone":"b","attachment":"dot"},
      {"name":"s5","bone":"b","attachment":"dot","blend":"additive"},{"name":"s6","bone":"b","attachment":"red"}],
    "skins":[{"name":"default","attachments":{
      "s1":{"red":{"width":4,"height":4}},"s2":{"red":{"width":4,"height":4}},"s3":{"dot":{"width":4,"height":4}},
      "s4":{"dot":{"width":4,"height":4}},"s5":{"dot":{"width":4,"height":4}},"s6":{"red":{"width":4,"height":4}}}}]})",
                                  a, 1, error);
  ASSERT_TRUE(data) << error;
  auto node = SkeletonAnimation::createWithData(data);
  RecordingRenderer r;
  node->visit(r, AffineTransform::identity(), 255);
  // Six slots give four batches: s1 and s2 on the first page, s3 and s4 on the second, s5 alone
  // because its blend differs, and s6 back on the first page.
  ASSERT_EQ(r.calls.size(), 4u);
  EXPECT_EQ(r.calls[0].vertices.size(), 8u);
  EXPECT_EQ(r.calls[1].vertices.size(), 8u);
  EXPECT_EQ(r.calls[2].blend, (BlendFunc{0x0302, 1}));
  // The last slot shares a texture with the first batch but is not merged into it, since that
  // would draw it beneath s3 to s5.
  EXPECT_EQ(r.calls[3].texture, r.calls[0].texture);
  EXPECT_NE(r.calls[1].texture, r.calls[0].texture);
}

TEST_F(SkeletonNodeTest, DataIsSharedThroughTheCache) {
  auto a = rig();
  auto b = rig();
  // Compares addresses, so two equal copies loaded separately would not pass.
  EXPECT_EQ(&a->getSkeleton()->data(), &b->getSkeleton()->data());
  a->setSlotAlpha("hat", 0);
  EXPECT_NEAR(b->getSkeleton()->findSlot("hat")->color.a, 0.8f, 1e-3) << "instances hold their own pose";
}

TEST_F(SkeletonNodeTest, MissingOrBrokenFilesGiveAnEmptyNodeAndOneLogLine) {
  test::TempDir dir;
  // A well-formed atlas whose page image does not exist, so the failure has to come from loading
  // the texture and not from parsing.
  ASSERT_TRUE(
      test::writeTextFile(dir.file("noimage.atlas"), "nothere.png\nsize: 8, 8\nred\nbounds: 0,0,8,8\n"));
  // The first 500 bytes of a working rig, cut off in the middle of the JSON.
  ASSERT_TRUE(test::writeTextFile(dir.file("broken.json"), readFixture("skeleton/rig.json").substr(0, 500)));
  FileUtils::shared().addSearchPath(dir.path());
  // Each row has one faulty input and a fragment that its log line must contain, so the message
  // has to name the file actually at fault.
  struct Case {
    const char* json;
    const char* atlas;
    const char* why;
  } cases[] = {{"absent.json", "rig.atlas", "absent.json\" not found"},
               {"rig.json", "absent.atlas", "absent.atlas\" not found"},
               {"rig.json", "noimage.atlas", "nothere.png\" not found"},
               {"broken.json", "rig.atlas", "not valid JSON"}};
  for (const Case& c : cases) {
    // The std::string in the middle is what makes the additions compile, as two character pointers
    // cannot be added.
    SCOPED_TRACE(c.json + std::string(" + ") + c.atlas);
    // Created anew for every case, so the counts of 1 below refer to this load alone.
    LogCapture logs;
    auto node = SkeletonAnimation::createWithJsonFile(c.json, c.atlas);
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->isValid());
    EXPECT_EQ(logs.count("SkeletonAnimation"), 1);
    EXPECT_EQ(logs.count(c.why), 1) << (logs.lines().empty() ? "" : logs.lines()[0]);
    // From here on the empty node is used like a working one: each call has to return quietly with
    // nothing started, drawn or measured.
    EXPECT_FALSE(node->setAnimation(0, "idle", true));
    node->setSlotAlpha("hat", 0);
    node->update(0.1f);
    RecordingRenderer r;
    node->visit(r, AffineTransform::identity(), 255);
    EXPECT_TRUE(r.calls.empty());
    EXPECT_EQ(node->findAnimationDuration("idle"), 0);
  }
}

TEST_F(SkeletonNodeTest, UnknownNamesAreLoggedOnceAndIgnored) {
  auto node = rig();
  LogCapture logs;
  node->setSlotAlpha("Nose_Dirt", 0);
  node->setSlotAlpha("Nose_Dirt", 0);
  EXPECT_FALSE(node->setAnimation(0, "nope", true));
  // "idle" exists in the rig, so the refusal is due to the track number.
  EXPECT_FALSE(node->setAnimation(99, "idle", true));
  EXPECT_EQ(logs.count("no slot \"Nose_Dirt\""), 1);
  EXPECT_EQ(logs.count("no animation \"nope\""), 1);
  // Three lines for four bad calls: the repeated slot name is reported once, then the unknown
  // animation and the refused track.
  EXPECT_EQ(logs.lines().size(), 3u);
}

TEST(SkeletonJsonTest, ReadsWithoutApplyingWhatItDoesNotSupport) {
  std::string error;
  // Mixes constraints, a bounding box, clipping, an unknown attachment type and several timeline
  // kinds. Parsing must accept them all and keep enough to report them by name.
  auto data = parse(R"({"skeleton":{"spine":"4.2.22","referenceScale":100},
    "bones":[{"name":"a"},{"name":"b","parent":"a","skin":true,"inherit":"noScaleOrReflection"}],
    "slots":[{"name":"s","bone":"b","attachment":"box","dark":"102030"}],
    "ik":[{"name":"i","bones":["b"],"target":"a"}],"physics":[{"name":"p","bone":"b"}],"path":[{"name":"q"}],
    "skins":[{"name":"default","attachments":{"s":{"box":{"type":"boundingbox","vertexCount":3,"vertices":[0,0,1,0,1,1]},
      "clip":{"type":"clipping"},"strange":{"type":"hologram"}}}},{"name":"other","bones":["b"]}],
    "events":{"hit":{"int":3}},
    "animations":{"a":{"bones":{"b":{"inherit":[{"time":0.5,"inherit":"normal"}]}},
      "ik":{"i":[{"time":0.2,"mix":0.5}]},"physics":{"p":{"reset":[{"time":0.7}]}},
      "attachments":{"default":{"s":{"box":{"deform":[{"time":1.5,"vertices":[1,1]}]}}}},
      "events":[{"time":0.9,"name":"hit"}]}}})",
                    &error);
  ASSERT_TRUE(data) << error;
  // Entries are grouped as ik, path, physics, which differs from the order in the JSON, where
  // physics comes before path.
  EXPECT_EQ(data->constraints, (std::vector<std::string>{"ik:i", "path:q", "physics:p"}));
  EXPECT_EQ(data->events, std::vector<std::string>{"hit"});
  // The latest key of any kind sets the length. Here it is the deform key at 1.5, after inherit at
  // 0.5, ik at 0.2, physics at 0.7 and the event at 0.9.
  EXPECT_FLOAT_EQ(data->findAnimation("a")->duration(), 1.5f);
  EXPECT_TRUE(data->findSkin("other"));
  Skeleton sk(data);
  ASSERT_TRUE(sk.slots()[0].attachment);
  EXPECT_EQ(sk.slots()[0].attachment->type(), "boundingbox");
  EXPECT_NEAR(sk.slots()[0].dark.b, 0x30 / 255.0f, 1e-4);
}

TEST(SkeletonJsonTest, SkinsInTheOlderObjectForm) {
  std::string error;
  // Skins are an object keyed by skin name here, where the newer form is an array of objects with
  // a "name". Both skins have an entry "red" for slot s, so the lookup order matters.
  auto data = parse(
      R"({"skeleton":{"spine":"3.6.53"},"bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","attachment":"red"}],
    "skins":{"default":{"s":{"red":{"width":4,"height":4}}},"alt":{"s":{"red":{"name":"alt-red","path":"green","width":8,"height":8}}}}})",
      &error);
  ASSERT_TRUE(data) << error;
  Skeleton sk(data);
  EXPECT_EQ(sk.slots()[0].attachment->name(), "red");
  ASSERT_TRUE(sk.setSkin("alt"));
  // Resolves the slot's set-up attachment name "red" again, now with "alt" active.
  sk.setSlotsToSetupPose();
  EXPECT_EQ(sk.slots()[0].attachment->name(), "alt-red") << "the active skin goes first";
  // Corner 1 is bottom-left. The green cell starts at 16/64 = 0.25 while red starts at 0, so this
  // shows that "path" chose the image although the entry key is "red" and the name "alt-red".
  EXPECT_FLOAT_EQ(static_cast<const RegionAttachment*>(sk.slots()[0].attachment)->uvs[1].x, 0.25f);
}

TEST(SkeletonJsonTest, BadInputFailsWithAClearMessage) {
  std::string rig = readFixture("skeleton/rig.json");
  // Two hundred unclosed brackets are also invalid JSON, but the depth limit has to be hit first
  // and named in the message.
  std::string deep(200, '[');
  std::string manyBones = R"({"bones":[)";
  // The names differ and the commas are in place, so the number of bones is the sole thing wrong
  // with this input.
  for (int i = 0; i < 5000; ++i)
    manyBones += (i ? "," : "") + std::string("{\"name\":\"b") + std::to_string(i) + "\"}";
  manyBones += "]}";
  // Pairs an input with a fragment of the expected message. Checking the fragment matters as much
  // as the failure: a case rejected for some other reason would otherwise pass. Most inputs are
  // kept as small as their one fault allows, such as offset 5 with two slots.
  struct Case {
    std::string json;
    const char* why;
  } cases[] = {
      {"", "not valid JSON"},
      {"not json", "not valid JSON"},
      {rig.substr(0, rig.size() / 2), "not valid JSON"},
      {deep, "nested too deeply"},
      {"[]", "top level"},
      {R"({"bones":5})", "\"bones\" is not an array"},
      {R"({"bones":[{"x":1}]})", "\"name\" is missing"},
      {R"({"bones":[{"name":"a","parent":"zz"}]})", "not an earlier bone"},
      {R"({"bones":[{"name":"a"},{"name":"a"}]})", "appears twice"},
      {R"({"bones":[{"name":"a","x":"1"}]})", "\"x\" is not a number"},
      {R"({"bones":[{"name":"a","x":1e300}]})", "out of range"},
      {R"({"bones":[{"name":"a","transform":"sideways"}]})", "unknown inherit"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"q"}]})", "bone \"q\" not found"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"zz"}]})", "colour"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":[{"name":"default","attachments":{"s":{"red":{"width":4}}}}]})",
       "width and height"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":[{"name":"default","attachments":{"s":{"nope":{"width":4,"height":4}}}}]})",
       "region \"nope\" not found"},
      {R"({"bones":[{"name":"a"}],"skins":[{"name":"default","attachments":{"zz":{}}}]})",
       "slot \"zz\" not found"},
      {R"({"skins":7})", "neither an array nor an object"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"q":{"rotate":[]}}}}})",
       "bone \"q\" not found"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
       "not in time order"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":{"time":1}}}}}})",
       "is not an array"},
      {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"translate":[{"curve":["a"]},{"time":1}]}}}}})",
       "bad curve"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"},{"name":"t","bone":"a"}],
          "animations":{"x":{"drawOrder":[{"offsets":[{"slot":"s","offset":5}]}]}}})",
       "offset out of range"},
      {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"},{"name":"t","bone":"a"}],
          "animations":{"x":{"drawOrder":[{"offsets":[{"slot":"t","offset":-1},{"slot":"s","offset":1}]}]}}})",
       "not in slot order"},
      {manyBones, "too many bones"},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that a message left by the previous case cannot satisfy this
    // one.
    std::string error;
    EXPECT_FALSE(parse(c.json, &error)) << c.why;
    EXPECT_NE(error.find(c.why), std::string::npos) << "wanted \"" << c.why << "\", got \"" << error << "\"";
  }
}

}  // namespace
}  // namespace mew
