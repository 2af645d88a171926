// The shared effect helpers on a running scene: bursts with and without sound, frame animations
// over existing images only, and the scale pulse.
#include "common/Effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "state/Globals.h"
#include "tests/support/Harness.h"

namespace {

// Gives each test a running scene whose clock moves only when the test advances the harness. The
// helpers attach their systems and actions to `root` or to sprites under it, and played sounds
// arrive through the audio observer in `sounds`. Tests step to moments just before and after an
// expected change and look at the nodes there.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mew::FileUtils::shared().setAssetPath(MEW_ASSET_DIR);
    mew::AudioEngine::shared().reset();
    // The observer writes into this fixture, so it is good only until the test ends. It is set
    // after the engine's reset and records started effects alone, ignoring other audio events.
    mew::AudioEngine::shared().setObserver([this](const mew::AudioEvent& e) {
      if (e.kind == mew::AudioEvent::Kind::PlayEffect) sounds.push_back(e.file);
    });
    resetGlobals();
    auto scene = mew::Scene::create();
    root = scene.get();
    h.run(scene);
  }
  void TearDown() override { mew::AudioEngine::shared().reset(); }

  // Looks at direct children only, in the scene's child order. The pointers own nothing: once a
  // burst has removed itself its pointer may be compared but not used, so tests call this again
  // after advancing.
  std::vector<mew::ParticleSystem*> systems() const {
    std::vector<mew::ParticleSystem*> out;
    for (const auto& child : root->getChildren())
      if (auto* p = dynamic_cast<mew::ParticleSystem*>(child.get())) out.push_back(p);
    return out;
  }

  mew::test::Harness h;
  mew::Node* root = nullptr;
  std::vector<std::string> sounds;
};

struct BurstCase {
  bool withSound;
  bool phase;
  const char* file;
  float scale;
  const char* sound;  // "" for none
  // Seconds the burst stays in the scene after its particle system's own duration.
  float tail;
};

class BurstTest : public EffectsTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(BurstTest, BurstsAtOnceWithItsFileScaleAndSoundAndLeavesAfterItsTail) {
  const BurstCase& c = GetParam();
  const mew::Vec2 target(123, 456);
  if (c.withSound) {
    Particle(root, target, 0, c.phase, 7);
  } else {
    Particle_WO_SFX(root, target, 0, c.phase, 7);
  }
  // Fatal on purpose, since the next line indexes the list.
  ASSERT_EQ(systems().size(), 1u);
  mew::ParticleSystem* burst = systems()[0];
  EXPECT_EQ(burst->getLocalZOrder(), 7);
  EXPECT_FLOAT_EQ(burst->getScale(), c.scale);
  EXPECT_FALSE(burst->isActive()) << "added stopped";
  // A second system from the expected file serves as the yardstick: equal data shows which file
  // the burst came from, and its duration gives the time of removal.
  auto reference = mew::ParticleSystem::create(c.file);
  ASSERT_TRUE(reference->isValid()) << c.file;
  EXPECT_EQ(burst->getData(), reference->getData()) << "made from " << c.file;

  h.ticks(1);  // delay 0: the move and the burst happen in the first frame
  EXPECT_EQ(burst->getPosition(), target);
  EXPECT_TRUE(burst->isActive());
  if (*c.sound) {
    EXPECT_EQ(sounds, std::vector<std::string>{c.sound});
  } else {
    EXPECT_TRUE(sounds.empty());
  }

  const float stay = reference->getDuration() + c.tail;
  // With a tail of 2 the burst must still be there at duration + 1.9 s and be gone at duration +
  // 2.1 s, not counting the one frame already run.
  h.advance(stay - 0.1f);
  EXPECT_EQ(systems().size(), 1u) << "still there just before the tail ends";
  h.advance(0.2f);
  EXPECT_TRUE(systems().empty()) << "removed itself after duration + tail";
}

// The flag for phase picks file, scale and tail together. For a phase burst the silent helper also
// uses a different file from the one with sound, so the two are not interchangeable.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BurstTest,
    ::testing::Values(BurstCase{true, false, "Tool_Complete.plist", 0.6f, "tool_particle.mp3", 2},
                      BurstCase{true, true, "PhaseCompleteParticle.plist", 1.0f, "View_Done_Particle.mp3", 1},
                      BurstCase{false, false, "Tool_Complete.plist", 0.6f, "", 2},
                      BurstCase{false, true, "fallingstar.plist", 1.0f, "", 1}));

TEST_F(EffectsTest, DelayedBurstWaitsWhereItWasAddedAndTwoBurstsAreIndependent) {
  Particle(root, {100, 100}, 0.5f, false, 1);
  Particle(root, {500, 900}, 1.0f, false, 1);
  ASSERT_EQ(systems().size(), 2u);
  mew::ParticleSystem* first = systems()[0];
  mew::ParticleSystem* second = systems()[1];
  const mew::Vec2 start = first->getPosition();

  h.advance(0.45f);
  EXPECT_EQ(first->getPosition(), start) << "sits where it was added during its delay";
  EXPECT_FALSE(first->isActive());
  EXPECT_TRUE(sounds.empty());
  h.advance(0.1f);
  EXPECT_EQ(first->getPosition(), mew::Vec2(100, 100));
  EXPECT_TRUE(first->isActive());
  EXPECT_FALSE(second->isActive());
  h.advance(0.5f);
  EXPECT_EQ(second->getPosition(), mew::Vec2(500, 900));
  EXPECT_EQ(sounds.size(), 2u);

  // Read while the first burst is still alive. The clock is at 1.05 s; the first leaves at 0.5 +
  // stay and the second at 1.0 + stay, so the next check falls between the two.
  const float stay = first->getDuration() + 2.0f;
  h.advance(stay - 0.3f);  // now 0.75 s past the first one's stay, 0.25 s before the second's
  ASSERT_EQ(systems().size(), 1u);
  EXPECT_EQ(systems()[0], second);
  h.advance(0.3f);
  EXPECT_TRUE(systems().empty());
}

TEST_F(EffectsTest, BurstWithoutParentDoesNothing) {
  Particle(nullptr, {1, 1}, 0, true, 0);
  Particle_WO_SFX(nullptr, {1, 1}, 0, true, 0);
  // Two frames, so that a sound or action started late would show as well.
  h.ticks(2);
  EXPECT_TRUE(sounds.empty());
}

// Frames shown at the middle of each frame time, for an animation started at time 0.
std::vector<std::string> framesSeen(mew::test::Harness& h, mew::Sprite* sprite, int count, float frameTime,
                                    float delay) {
  std::vector<std::string> seen;
  // The extra half frame puts each look midway between two image changes, where small timing
  // errors cannot alter the result.
  h.advance(delay + frameTime / 2);
  for (int i = 0; i < count; ++i) {
    seen.push_back(sprite->getTextureFile());
    h.advance(frameTime);
  }
  return seen;
}

TEST_F(EffectsTest, FrameAnimationsPlayOnlyFramesThatExistInTheirOrder) {
  // LD_Loading_1..4 exist; 0, 5 and 6 do not.
  ASSERT_TRUE(mew::FileUtils::shared().isFileExist("LD_Loading_4.png"));
  ASSERT_FALSE(mew::FileUtils::shared().isFileExist("LD_Loading_5.png"));
  struct Case {
    bool reverse;
    // Five looks at four frames: the fifth falls after the end and must find the last image still
    // there.
    std::vector<std::string> expected;
  } cases[] = {
      {false,
       {"LD_Loading_1.png", "LD_Loading_2.png", "LD_Loading_3.png", "LD_Loading_4.png", "LD_Loading_4.png"}},
      {true,
       {"LD_Loading_4.png", "LD_Loading_3.png", "LD_Loading_2.png", "LD_Loading_1.png", "LD_Loading_1.png"}},
  };
  for (const auto& c : cases) {
    auto sprite = mew::Sprite::create("BT_Done.png");
    root->addChild(sprite.get());
    // The range 0 to 6 includes missing images at both ends. They must take no time: if frame 0
    // held a 0.1 s slot, the first look would not find the first existing image.
    mew::Action* action = c.reverse
                              ? Reverse_Frame_Animation(sprite.get(), 0.3f, 0, 6, "LD_Loading_", 1, 0.1f)
                              : Frame_Animation_WO_SOUND(sprite.get(), 0.3f, 0, 6, "LD_Loading_", 1, 0.1f);
    ASSERT_NE(action, nullptr);
    h.advance(0.25f);
    EXPECT_EQ(sprite->getTextureFile(), "BT_Done.png") << "nothing before the delay";
    EXPECT_EQ(framesSeen(h, sprite.get(), 5, 0.1f, 0.05f), c.expected) << "reverse " << c.reverse;
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0) << "one play, then the last frame stays";
    sprite->removeFromParent();
  }
}

TEST_F(EffectsTest, FrameAnimationWithoutFramesOrRepeatsEndsAfterItsDelay) {
  // In turn: a range running backwards, a range with no images that is asked to repeat for ever,
  // and existing images with no repeats. Each must finish instead of leaving an action running.
  struct Case {
    int first, last, repeats;
  } cases[] = {{4, 1, 1}, {20, 30, -1}, {1, 4, 0}};
  for (const auto& c : cases) {
    auto sprite = mew::Sprite::create("BT_Done.png");
    root->addChild(sprite.get());
    Frame_Animation_WO_SOUND(sprite.get(), 0.2f, c.first, c.last, "LD_Loading_", c.repeats, 0.1f);
    h.advance(0.25f);
    EXPECT_EQ(sprite->getTextureFile(), "BT_Done.png") << c.first << ".." << c.last << " x" << c.repeats;
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0) << c.first << ".." << c.last << " x" << c.repeats;
    sprite->removeFromParent();
  }
}

TEST_F(EffectsTest, EndlessFrameAnimationKeepsCyclingLongAfterItStarted) {
  auto sprite = mew::Sprite::create("LD_Loading_1.png");
  root->addChild(sprite.get());
  Frame_Animation_WO_SOUND(sprite.get(), 0, 1, 4, "LD_Loading_", -1, 0.2f);
  h.advance(600.0f);  // ten minutes: 3000 cycles of 0.8 s
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 1);
  // The 600 s are a whole number of cycles, so the looks begin at the first image again, and the
  // fifth shows the wrap. A drift of more than 0.1 s, half a frame, would show a different image.
  EXPECT_EQ(framesSeen(h, sprite.get(), 5, 0.2f, 0),
            (std::vector<std::string>{"LD_Loading_1.png", "LD_Loading_2.png", "LD_Loading_3.png",
                                      "LD_Loading_4.png", "LD_Loading_1.png"}));
}

TEST_F(EffectsTest, ScalePulseIsRelativeToTheScaleAtTheCall) {
  auto node = mew::Sprite::create("BT_Done.png");
  // Unequal scales show that a pulse takes the same 0.05 off both axes, to 0.55 and 0.75, and does
  // not multiply them by a common factor.
  node->setScale(0.6f, 0.8f);
  root->addChild(node.get());
  // After the 0.5 s delay each pulse takes 0.3 s down and 0.3 s back: lowest at 0.8 and 1.4 s,
  // restored at 1.1 and 1.7 s, when the action ends.
  Scale_In_out(node.get(), 0.5f, 2);
  h.advance(0.5f);
  EXPECT_FLOAT_EQ(node->getScaleX(), 0.6f);
  h.advance(0.3f);
  EXPECT_NEAR(node->getScaleX(), 0.55f, 1e-4);
  EXPECT_NEAR(node->getScaleY(), 0.75f, 1e-4);
  h.advance(0.3f);
  EXPECT_NEAR(node->getScaleX(), 0.6f, 1e-4);
  h.advance(0.3f);
  EXPECT_NEAR(node->getScaleX(), 0.55f, 1e-4) << "second pulse";
  h.advance(0.3f);
  EXPECT_NEAR(node->getScaleY(), 0.8f, 1e-4);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0);

  Scale_In_out(node.get(), 0, 0);
  h.ticks(1);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0) << "no pulses: done after the delay";
}

}  // namespace
