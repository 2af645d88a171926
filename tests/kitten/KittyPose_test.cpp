// The kitten as the engine's skeleton runtime poses it: the parts the scenes touch land where
// the scenes expect them at the scenes' placements, and each animation reads as it should.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/kitten/KittenShape.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"
#include "tests/kitten/KittyNames.h"

namespace {

namespace shape = mew::kitten::shape;
const std::string kAssets = MEW_ASSET_DIR;

std::string readText(const std::string& name) {
  std::ifstream in(kAssets + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Point {
  double x, y;
};

class KittyPose : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    auto atlas = mew::Atlas::parse(readText("Kitty.atlas"), error);
    ASSERT_TRUE(atlas) << error;
    data_ = mew::SkeletonJson::parse(readText("Kitty.json"), atlas, 1.0f, error);
    ASSERT_TRUE(data_) << error;
    skeleton_ = std::make_unique<mew::Skeleton>(data_);
    state_ = std::make_unique<mew::AnimationState>(data_);
    skeleton_->updateWorldTransform();
  }

  // Plays `name` on a fresh track 0 up to `t` seconds.
  void pose(const std::string& name, float t, bool loop = true) {
    state_->clearTrack(0);
    ASSERT_TRUE(state_->setAnimation(0, name, loop)) << name;
    state_->update(t);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
  }

  // The centre of a slot's picture in skeleton space.
  Point centreOf(const std::string& slot) {
    mew::Slot* s = skeleton_->findSlot(slot);
    EXPECT_NE(s, nullptr) << slot;
    if (!s || !s->attachment || !s->attachment->isRegion()) return {1e9, 1e9};
    mew::Vec2 v[4];
    static_cast<const mew::RegionAttachment*>(s->attachment)->computeWorldVertices(*s->bone, v);
    return {(v[0].x + v[2].x) / 2, (v[0].y + v[2].y) / 2};
  }

  // A point given in a bone's set-up world position, carried along by the bone's current pose.
  Point follow(const std::string& bone, mew::kitten::Vec setupPoint) {
    mew::Bone* b = skeleton_->findBone(bone);
    EXPECT_NE(b, nullptr) << bone;
    if (!b) return {1e9, 1e9};
    // Set-up world positions of unrotated bones: local offset = point - bone's set-up position.
    mew::Skeleton setup(data_);
    setup.updateWorldTransform();
    const mew::Bone* s = setup.findBone(bone);
    const double lx = setupPoint.x - s->worldX, ly = setupPoint.y - s->worldY;
    return {b->a * lx + b->b * ly + b->worldX, b->c * lx + b->d * ly + b->worldY};
  }

  std::string attachmentOf(const std::string& slot) {
    mew::Slot* s = skeleton_->findSlot(slot);
    return s && s->attachment ? s->attachment->name() : "";
  }

  static Point onScreen(Point p, Point at, double scale) { return {at.x + p.x * scale, at.y + p.y * scale}; }

  std::shared_ptr<mew::SkeletonData> data_;
  std::unique_ptr<mew::Skeleton> skeleton_;
  std::unique_ptr<mew::AnimationState> state_;
};

#define EXPECT_NEAR_POINT(p, ex, ey, tol) \
  do {                                    \
    EXPECT_NEAR((p).x, ex, tol);          \
    EXPECT_NEAR((p).y, ey, tol);          \
  } while (0)

TEST_F(KittyPose, LoadsWithEveryNamedSlotAndAnimation) {
  for (const std::string& s : kitty_test::stateSlots()) EXPECT_GE(data_->findSlot(s), 0) << s;
  for (const std::string& s : kitty_test::wardrobeSlots()) EXPECT_GE(data_->findSlot(s), 0) << s;
  for (const std::string& a : kitty_test::animations()) {
    ASSERT_NE(data_->findAnimation(a), nullptr) << a;
    EXPECT_GT(data_->findAnimation(a)->duration(), 0.4f) << a;
  }
}

// The care scene places the kitten at (309, 160) at scale 0.6 and tests touches against fixed
// points: the nose, the diaper, the three wounds, the mouth and both paws.
TEST_F(KittyPose, CareScenePointsLandOnTheirParts) {
  const Point at{309, 160};
  const double s = 0.6;
  EXPECT_NEAR_POINT(onScreen(centreOf("Nose"), at, s), 313, 618, 20);
  EXPECT_NEAR_POINT(onScreen(centreOf("New_Diaper"), at, s), 319, 342, 30);
  EXPECT_NEAR_POINT(onScreen(centreOf("Injury_2"), at, s), 195, 414, 8);
  EXPECT_NEAR_POINT(onScreen(centreOf("Injury_3"), at, s), 258, 266, 8);
  EXPECT_NEAR_POINT(onScreen(centreOf("Injury_1"), at, s), 352, 493, 8);
  const Point mouth = onScreen(centreOf("Mouth"), at, s);
  EXPECT_NEAR_POINT(mouth, 293, 597, 25);  // the thermometer's target rectangle
  EXPECT_NEAR_POINT(onScreen(follow("L_Forearm", shape::kPaw[0]), at, s), 145, 350, 15);
  EXPECT_NEAR_POINT(onScreen(follow("R_Forearm", shape::kPaw[1]), at, s), 470, 350, 15);
}

// The dress-up scene bursts a particle over each item as it is put on, at fixed points.
TEST_F(KittyPose, DressUpParticlesBurstOverTheirItems) {
  const Point at{245, 164};
  const double s = 0.45;
  const struct {
    const char* slot;
    double x, y, tolerance;
  } cases[] = {{"Top_1", 249, 387, 50},   {"Bottom_1", 251, 274, 40}, {"L_Shoes_1", 211, 211, 45},
               {"Specs_1", 243, 564, 30}, {"Cap_1", 245, 655, 60},    {"Necklace_1", 249, 446, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    EXPECT_NEAR_POINT(onScreen(centreOf(c.slot), at, s), c.x, c.y, c.tolerance);
  }
}

TEST_F(KittyPose, FacesChangeWithTheMood) {
  const struct {
    const char* animation;
    float t;
    const char* slot;
    const char* attachment;
  } cases[] = {
      {"idle_Happy", 0.1f, "L_Eye", "Eye_Open_L"},
      {"idle_Happy", 1.0f, "R_Eye", "Eye_Happy_R"},
      {"idle_Happy", 0.1f, "Mouth", "Mouth_Smile"},
      {"idle_Sad", 0.5f, "L_Eye", "Eye_Sad_L"},
      {"idle_Sad", 0.5f, "Mouth", "Mouth_Sad"},
      {"idle_Sad", 0.5f, "L_Pupil", ""},
      {"idle_Sad", 0.5f, "L_Brow", "Brow_Sad_L"},
      {"idle_Sad", 0.5f, "L_Tear", "Tear_L"},
      {"Sleeping", 1.0f, "L_Eye", "Eye_Closed_L"},
      {"Sleeping", 1.0f, "R_Pupil", ""},
      {"Sleeping", 1.0f, "Mouth", "Mouth_Sleep"},
      {"Praying", 1.0f, "R_Eye", "Eye_Closed_R"},
      {"Eating_3", 0.05f, "Mouth", "Mouth_Open"},
      {"Eating_3", 0.2f, "Mouth", "Mouth_Chew"},
      {"Eating_2", 0.3f, "Mouth", "Mouth_Sip"},
      {"idle_Normal", 1.75f, "L_Eye", "Eye_Closed_L"},
      {"idle_Normal", 0.5f, "Mouth", "Mouth_Neutral"},
      {"Eyes_Moving", 0.5f, "L_Pupil", "Pupil_L"},
      {"idle_Happy", 0.1f, "L_Brow", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.animation) + " " + c.slot);
    pose(c.animation, c.t);
    EXPECT_EQ(attachmentOf(c.slot), c.attachment);
  }
}

TEST_F(KittyPose, PrayingHoldsThePawsTogetherAtTheChest) {
  pose("Praying", 0.5f);
  const Point l = follow("L_Forearm", shape::kPaw[0]), r = follow("R_Forearm", shape::kPaw[1]);
  EXPECT_LT(std::hypot(l.x - r.x, l.y - r.y), 90.0);
  EXPECT_LT(std::fabs(l.x + r.x) / 2, 20.0);
  EXPECT_GT(l.y, 400.0);
  EXPECT_LT(l.y, 560.0);  // under the chin
}

TEST_F(KittyPose, JumpLeavesTheGroundAndLands) {
  pose("idle_jump", 0.55f, false);
  EXPECT_GT(skeleton_->findBone("root")->worldY, 150.0f);
  EXPECT_LT(follow("L_Forearm", shape::kPaw[0]).y, 2000.0);
  EXPECT_GT(follow("L_Forearm", shape::kPaw[0]).y, skeleton_->findBone("head")->worldY);  // arms up
  pose("idle_jump", 1.2f, false);
  EXPECT_NEAR(skeleton_->findBone("root")->worldY, 0.0f, 1.0f);
}

TEST_F(KittyPose, SadDroopsTheHeadAndEars) {
  pose("idle_Normal", 0.0f);
  const float headY = skeleton_->findBone("head")->worldY;
  const Point earTip = follow("L_Ear", {-236, 1168});
  pose("idle_Sad", 0.6f);
  EXPECT_LT(skeleton_->findBone("head")->worldY, headY - 8);
  const Point droopedTip = follow("L_Ear", {-236, 1168});
  EXPECT_LT(droopedTip.y, earTip.y - 20);
  EXPECT_LT(droopedTip.x, earTip.x);  // the left ear falls outwards
}

TEST_F(KittyPose, SleepingBreathes) {
  pose("Sleeping", 0.0f);
  const float rest = skeleton_->findBone("body")->scaleY;
  pose("Sleeping", 1.5f);
  EXPECT_GT(skeleton_->findBone("body")->scaleY, rest + 0.03f);
}

// The awake idle animations blink: each shows both eyes closed together, briefly (a blink, not
// a nap), with the pupils hidden meanwhile, and opens them again.
TEST_F(KittyPose, AwakeIdlesBlink) {
  for (const char* name : {"idle_Happy", "idle_Normal", "idle_Sad", "Ear_Move", "Eyes_Moving"}) {
    SCOPED_TRACE(name);
    const float length = data_->findAnimation(name)->duration();
    int blinks = 0;
    float closedFor = 0;
    for (float t = 0; t < length; t += 0.01f) {
      pose(name, t);
      const bool left = attachmentOf("L_Eye") == "Eye_Closed_L",
                 right = attachmentOf("R_Eye") == "Eye_Closed_R";
      EXPECT_EQ(left, right) << "at " << t;
      if (left) {
        EXPECT_EQ(attachmentOf("L_Pupil"), "") << "at " << t;
        if (closedFor == 0) ++blinks;
        closedFor += 0.01f;
        EXPECT_LE(closedFor, 0.3f) << "at " << t;
      } else {
        if (closedFor > 0) EXPECT_GE(closedFor, 0.05f) << "at " << t;
        closedFor = 0;
      }
    }
    EXPECT_GE(blinks, 1);
    EXPECT_EQ(closedFor, 0) << "the loop ends with the eyes shut";
  }
}

// Limbs bend at their joints without tearing apart: in every animation, at many moments, each
// joint's pivot is where the parent part carries it, and it lies inside the pictures of both
// parts that meet there (so their rounded ends overlap over it).
TEST_F(KittyPose, JointsStayClosedInEveryPose) {
  const struct {
    const char* parent;
    const char* parentSlot;
    const char* child;
    const char* childSlot;
    bool pinned = true;  // false: the child may slide a little (the head sinks and bobs)
  } joints[] = {
      {"body", "Body", "L_Arm", "L_Arm"},
      {"body", "Body", "R_Arm", "R_Arm"},
      {"L_Arm", "L_Arm", "L_Forearm", "L_Forearm"},
      {"R_Arm", "R_Arm", "R_Forearm", "R_Forearm"},
      {"hip", "Body", "L_Leg", "L_Leg"},
      {"hip", "Body", "R_Leg", "R_Leg"},
      {"L_Leg", "L_Leg", "L_Foot", "L_Foot"},
      {"R_Leg", "R_Leg", "R_Foot", "R_Foot"},
      {"hip", "Body", "tail1", "Tail_1"},
      {"tail1", "Tail_1", "tail2", "Tail_2"},
      {"tail2", "Tail_2", "tail3", "Tail_3"},
      {"neck", "Body", "head", "Head", false},
  };
  // Whether p lies inside the slot's picture as posed (its quad, corners in order).
  auto inside = [this](const char* slot, Point p) {
    mew::Slot* s = skeleton_->findSlot(slot);
    if (!s || !s->attachment || !s->attachment->isRegion()) return false;
    mew::Vec2 v[4];
    static_cast<const mew::RegionAttachment*>(s->attachment)->computeWorldVertices(*s->bone, v);
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
      const mew::Vec2 a = v[i], b = v[(i + 1) % 4];
      const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      const int here = cross > 0 ? 1 : -1;
      if (sign != 0 && here != sign) return false;
      sign = here;
    }
    return true;
  };
  mew::Skeleton setup(data_);
  setup.updateWorldTransform();
  for (const std::string& name : kitty_test::animations()) {
    const float length = data_->findAnimation(name)->duration();
    for (int i = 0; i <= 16; ++i) {
      const float t = length * i / 16;
      skeleton_->setToSetupPose();
      pose(name, t, false);
      for (const auto& j : joints) {
        SCOPED_TRACE(name + " at " + std::to_string(t) + ": " + j.parent + " / " + j.child);
        const mew::Bone* setupChild = setup.findBone(j.child);
        const Point carried = follow(j.parent, {setupChild->worldX, setupChild->worldY});
        const mew::Bone* child = skeleton_->findBone(j.child);
        if (j.pinned) EXPECT_LT(std::hypot(carried.x - child->worldX, carried.y - child->worldY), 1.0);
        const Point pivot{child->worldX, child->worldY};
        EXPECT_TRUE(inside(j.parentSlot, pivot));
        EXPECT_TRUE(inside(j.childSlot, pivot));
      }
    }
  }
}

// A cleared track keeps the pose; the next animation must put every part it can move back
// itself, so that its first frame looks the same whatever played before it.
TEST_F(KittyPose, SwitchingAnimationsLeavesNothingBehind) {
  auto snapshot = [this]() {
    std::vector<float> v;
    for (const mew::Bone& b : skeleton_->bones())
      for (float f : {b.rotation, b.x, b.y, b.scaleX, b.scaleY}) v.push_back(f);
    std::vector<std::string> shown;
    for (const mew::Slot& s : skeleton_->slots()) shown.push_back(s.attachment ? s.attachment->name() : "");
    return std::make_pair(v, shown);
  };
  for (const std::string& to : kitty_test::animations()) {
    skeleton_->setToSetupPose();
    pose(to, 0.0f);
    const auto fresh = snapshot();
    for (const std::string& from : kitty_test::animations()) {
      SCOPED_TRACE(from + " -> " + to);
      skeleton_->setToSetupPose();
      pose(from, 0.5f);
      pose(to, 0.0f);
      const auto after = snapshot();
      EXPECT_EQ(after.second, fresh.second);
      ASSERT_EQ(after.first.size(), fresh.first.size());
      for (size_t i = 0; i < after.first.size(); ++i)
        EXPECT_NEAR(after.first[i], fresh.first[i], 1e-3)
            << skeleton_->bones()[i / 5].data->name << " value " << i % 5;
    }
  }
}

}  // namespace
