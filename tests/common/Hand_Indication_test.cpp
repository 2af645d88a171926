// The hint layer's motions: their sequences, endless and zero repeats, hiding during the delay
// and one motion replacing another.
#include "common/Hand_Indication.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

using mew::Vec2;

namespace {

// The place where idle hint sprites wait, built from the layer's own constants.
const Vec2 kPark{Hand_Indication::kParkX, Hand_Indication::kParkY};

// Fixture that runs the hint layer as a scene of its own, so each test drives the motions directly
// and steps the clock with the harness.
class HandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.run(Hand_Indication::createScene());
    // The layer is the scene's first child. The scene owns it, and hand only points at it.
    hand = dynamic_cast<Hand_Indication*>(h.scene()->getChildren().front().get());
    ASSERT_NE(hand, nullptr);
  }
  mew::Sprite* sprite() const { return hand->getHand(); }
  // Exact equality on purpose: a hidden sprite must be put on the parking point, not merely near
  // it.
  bool parked(const mew::Node* n) const { return n->getPosition() == kPark; }

  mew::test::Harness h;
  Hand_Indication* hand = nullptr;
};

TEST_F(HandTest, StartsParkedAndTransparent) {
  EXPECT_TRUE(parked(sprite()));
  EXPECT_EQ(sprite()->getOpacity(), 0);
  EXPECT_FLOAT_EQ(sprite()->getScaleX(), 0);
  // The anchors matter to callers, because the points given to a motion place the anchor and not
  // the picture's centre.
  EXPECT_EQ(sprite()->getAnchorPoint(), Vec2(0.6f, 1.0f));
  EXPECT_TRUE(parked(hand->getRing()));
  EXPECT_EQ(hand->getRing()->getOpacity(), 0);
  EXPECT_TRUE(parked(hand->getSecondRing()));
  // The arrow is hidden by its visible flag, while the hand and the rings are hidden by opacity 0.
  EXPECT_FALSE(hand->getArrow()->isVisible());
  EXPECT_EQ(hand->getArrow()->getAnchorPoint(), Vec2(0.5f, 0.0f));
}

TEST_F(HandTest, OneWayMoveStrokesFadesAndRepeatsUntilHidden) {
  hand->OneWayMove({100, 100}, {300, 100}, -150, 0.5f, 0.4f, -1);
  EXPECT_EQ(sprite()->getPosition(), Vec2(100, 100)) << "at its first point at once, still invisible";
  EXPECT_EQ(sprite()->getOpacity(), 0);
  EXPECT_FLOAT_EQ(sprite()->getRotation(), -150);
  EXPECT_FLOAT_EQ(sprite()->getScaleX(), 0.4f);
  h.advance(0.4f);
  EXPECT_EQ(sprite()->getOpacity(), 0) << "nothing during the delay";
  // The clock stands at 1.0 s: a delay of 0.5 s and half of the 1 s stroke from x 100 to 300, so x
  // is near 200.
  h.advance(0.6f);  // 0.5 s into the first stroke
  EXPECT_EQ(sprite()->getOpacity(), 255);
  EXPECT_NEAR(sprite()->getPositionX(), 200, 2);
  // At 1.75 s the cycle is 1.25 s old. The stroke ended after 1 s, and the rest of the 1.5 s cycle
  // is the fade at the end point.
  h.advance(0.75f);  // stroke done, fading
  EXPECT_NEAR(sprite()->getPositionX(), 300, 0.01);
  EXPECT_LT(sprite()->getOpacity(), 255);
  // Many cycles later it is still going: back at the start each cycle.
  h.advance(150 * 1.5f);
  EXPECT_GT(sprite()->getNumberOfRunningActions(), 0);
  EXPECT_FALSE(parked(sprite()));
  // Hiding must stop the endless action as well as park the sprite, or the next cycle would bring
  // the hand back.
  hand->HideHand();
  EXPECT_TRUE(parked(sprite()));
  EXPECT_EQ(sprite()->getOpacity(), 0);
  EXPECT_EQ(sprite()->getNumberOfRunningActions(), 0);
}

TEST_F(HandTest, FiniteMotionsEndParkedAndTapEffectEndsVisible) {
  struct Case {
    const char* name;
    std::function<void(int repeats)> start;
    float cycle;  // seconds per repeat
    bool endsVisible;
  };
  // The cycle is the length of one repeat without the initial delay. FourMove's 3.3 s are 0.1 s to
  // appear, three legs of 0.8 s and 0.8 s to fade.
  const Case cases[] = {
      {"OneWayMove",
       [&](int r) {
         hand->OneWayMove({10, 10}, {60, 60}, 0, 0.2f, 0.5f, r);
       },
       1.5f, false},
      {"TowWayMove",
       [&](int r) {
         hand->TowWayMove({10, 10}, {60, 60}, 0, 0.2f, 0.5f, r);
       },
       2.0f, false},
      {"FourMove",
       [&](int r) {
         hand->FourMove({10, 10}, {60, 60}, {90, 10}, {120, 60}, 0, 0.2f, 0.5f, r);
       },
       3.3f, false},
      {"Blink",
       [&](int r) {
         hand->Blink({50, 50}, 0, 0.2f, 0.5f, r);
       },
       1.0f, false},
      {"TapEffect",
       [&](int r) {
         hand->TapEffect({50, 50}, 0.2f, 0.5f, r, -180);
       },
       0.6f, true},
  };
  for (const Case& c : cases) {
    // Zero repeats must go straight to the same end state once the delay is over, instead of
    // running once or for ever.
    for (int repeats : {0, 2}) {
      SCOPED_TRACE(std::string(c.name) + " x" + std::to_string(repeats));
      c.start(repeats);
      // For OneWayMove with 2 repeats this is 0.2 + 1.5 * 2 + 0.05 = 3.25 s; with 0 repeats it is
      // 0.25 s.
      h.advance(0.2f + c.cycle * repeats + 0.05f);
      if (c.endsVisible) {
        EXPECT_EQ(sprite()->getPosition(), Vec2(50, 50));
        EXPECT_EQ(sprite()->getOpacity(), 255);
        EXPECT_FLOAT_EQ(sprite()->getScaleX(), 0.5f) << "the pulse ends at its full scale";
      } else {
        EXPECT_TRUE(parked(sprite()));
        EXPECT_EQ(sprite()->getOpacity(), 0);
      }
      EXPECT_EQ(sprite()->getNumberOfRunningActions(), 0);
      // TapEffect leaves the hand showing, so it is parked here before the next motion starts.
      hand->HideHand();
    }
  }
}

TEST_F(HandTest, TowWayMoveShowsThroughoutAndFourMoveFollowsItsPath) {
  // Two repeats keep the motion alive at 2.0 s, where the first cycle ends; with one, the hand
  // would already be parked there. It is opaque at both ends because this motion does not fade
  // between strokes.
  hand->TowWayMove({0, 0}, {100, 0}, 0, 0, 0.5f, 2);
  h.advance(1.0f);
  EXPECT_NEAR(sprite()->getPositionX(), 100, 0.01);
  EXPECT_EQ(sprite()->getOpacity(), 255);
  h.advance(1.0f);
  EXPECT_NEAR(sprite()->getPositionX(), 0, 0.01);
  EXPECT_EQ(sprite()->getOpacity(), 255);
  // Started while TowWayMove still has a cycle to run, so it also has to take over from it.
  hand->FourMove({0, 0}, {100, 0}, {100, 100}, {0, 100}, 0, 0, 0.5f, 1);
  auto near = [&](Vec2 want) {
    EXPECT_NEAR(sprite()->getPositionX(), want.x, 0.01);
    EXPECT_NEAR(sprite()->getPositionY(), want.y, 0.01);
  };
  // The first leg ends after 0.1 s of appearing and 0.8 s of moving; each later corner follows 0.8
  // s after the one before.
  h.advance(0.1f + 0.8f);
  near({100, 0});
  EXPECT_EQ(sprite()->getOpacity(), 255);
  h.advance(0.8f);
  near({100, 100});
  h.advance(0.8f);
  near({0, 100});
  h.advance(0.85f);
  EXPECT_TRUE(parked(sprite())) << "faded out and parked after its one cycle";
}

TEST_F(HandTest, HideHandDuringTheDelayCancelsTheMotionBeforeItShows) {
  hand->OneWayMove({100, 100}, {300, 100}, -150, 1.0f, 0.5f, -1);
  bool everShown = false;
  // Looks after every tick, so even a flash of a single tick would be caught. These 30 ticks have
  // to stay inside the 1 s delay.
  for (int i = 0; i < 30; ++i) {
    h.ticks(1);
    everShown |= sprite()->getOpacity() > 0;
  }
  hand->HideHand();
  // Goes on watching after the hide, in case the cancelled motion still wakes up when its delay
  // would have ended.
  for (int i = 0; i < 200; ++i) {
    h.ticks(1);
    everShown |= sprite()->getOpacity() > 0;
  }
  EXPECT_FALSE(everShown);
  EXPECT_TRUE(parked(sprite()));
}

TEST_F(HandTest, ANewMotionReplacesARunningOne) {
  // Position, rotation and scale differ from those of the next motion, so a value left over from
  // this one would show.
  hand->Blink({50, 50}, -180, 0, 0.4f, -1);
  h.advance(0.3f);
  ASSERT_GT(sprite()->getOpacity(), 0);
  hand->OneWayMove({200, 200}, {300, 300}, -150, 0.5f, 0.5f, -1);
  EXPECT_EQ(sprite()->getPosition(), Vec2(200, 200));
  EXPECT_EQ(sprite()->getOpacity(), 0);
  EXPECT_FLOAT_EQ(sprite()->getRotation(), -150);
  EXPECT_FLOAT_EQ(sprite()->getScaleX(), 0.5f);
  // Exactly one action: the old blink was stopped, not left to run beside the new motion and fight
  // over opacity.
  EXPECT_EQ(sprite()->getNumberOfRunningActions(), 1);
}

TEST_F(HandTest, ArrowBobsOrNudgesUntilHidden) {
  mew::Sprite* arrow = hand->getArrow();
  // The last argument picks the direction: false hops upwards, true nudges sideways.
  hand->Arrow1Indi({200, 300}, 0.2f, 0.6f, 180, -1, false);
  EXPECT_EQ(arrow->getPosition(), Vec2(200, 300));
  EXPECT_FLOAT_EQ(arrow->getRotation(), 180);
  EXPECT_FLOAT_EQ(arrow->getScaleX(), 0.6f);
  h.advance(0.1f);
  EXPECT_FALSE(arrow->isVisible());
  h.advance(0.2f);  // 0.1 s into the first hop
  EXPECT_TRUE(arrow->isVisible());
  EXPECT_GT(arrow->getPositionY(), 300) << "hops up";
  EXPECT_FLOAT_EQ(arrow->getPositionX(), 200);
  // Now 0.6 s after the call, that is the 0.2 s delay and one full hop of 0.4 s, so the arrow is
  // back at y 300.
  h.advance(0.3f);
  EXPECT_NEAR(arrow->getPositionY(), 300, 0.01) << "lands where it started";
  h.advance(100);
  EXPECT_TRUE(arrow->isVisible());
  hand->HideArrow1();
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_TRUE(parked(arrow));

  // The sprite is turned by 90 degrees, yet the nudge goes from x 200 to 210 and leaves y alone.
  // It peaks at 0.2 s and is back at 0.4 s.
  hand->Arrow1Indi({200, 300}, 0, 0.6f, 90, -1, true);
  h.advance(0.2f);
  EXPECT_NEAR(arrow->getPositionX(), 210, 0.01) << "sideways in the layer's axes, whatever the rotation";
  EXPECT_FLOAT_EQ(arrow->getPositionY(), 300);
  h.advance(0.2f);
  EXPECT_NEAR(arrow->getPositionX(), 200, 0.01);

  hand->HideArrow1();
  hand->Arrow1Indi({50, 50}, 0.1f, 0.6f, 180, 2, false);
  // The delay, two hops of 0.4 s and a small margin. A finite arrow hides and parks itself without
  // HideArrow1.
  h.advance(0.1f + 0.8f + 0.05f);
  EXPECT_FALSE(arrow->isVisible());
  EXPECT_TRUE(parked(arrow));
}

TEST_F(HandTest, RingHidesAreHarmlessWhenNoRingShowed) {
  // No ring motion has run since SetUp, so hiding must leave the rings in their starting state.
  hand->HideRound1();
  hand->HideRound2();
  EXPECT_TRUE(parked(hand->getRing()));
  EXPECT_EQ(hand->getRing()->getOpacity(), 0);
  EXPECT_TRUE(parked(hand->getSecondRing()));
}

}  // namespace
