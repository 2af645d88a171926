/*
 * Turns requests for bursts, image animations and pulses into action sequences that the target
 * node then runs by itself. The burst functions only choose a BurstKind; burst() creates the
 * emitter, holds it back for the delay and schedules its removal. The frame animations share one
 * path: range() lists the numbers in playing order, existingFrames() keeps those with an image,
 * and runFrames() plays them.
 */
#include "common/Effects.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "state/Globals.h"

namespace {

struct BurstKind {
  const char* file;
  float scale;
  const char* sound;  // nullptr: silent
  float tail;         // seconds the burst stays after its emission ends
};

// Adds the emitter to the parent at once but keeps it idle until the delay is over. With a delay
// of 0.5, a tail of 2 and a duration of -1, it restarts at 0.5 s and is removed at 2.5 s. Without
// a parent nothing is created.
void burst(mew::Node* parent, mew::Vec2 position, float delay, int z, const BurstKind& kind) {
  if (!parent) return;
  auto system = mew::ParticleSystem::create(kind.file);
  // Stopped here so that nothing is emitted while the delay runs; resetSystem() starts it later.
  system->stopSystem();
  system->setScale(kind.scale);
  parent->addChild(system.get(), z);
  mew::ParticleSystem* raw = system.get();
  // An endless emitter (negative duration) stays only for its tail.
  float stay = std::max(0.0f, raw->getDuration()) + kind.tail;
  // The callback runs after burst() has returned and captures only this pointer, not the text, so
  // a sound name must outlive the call, as a string literal does.
  const char* sound = kind.sound;
  raw->runAction(mew::Sequence({
      mew::DelayTime(delay),
      mew::Place(position),
      mew::CallFunc([raw, sound] {
        raw->resetSystem();
        if (sound) mew::AudioEngine::shared().playEffect(sound, false);
      }),
      mew::DelayTime(stay),
      mew::RemoveSelf(),
  }));
}

// The frames "<prefix><n>.png" that exist, in the order of `numbers`.
std::vector<std::string> existingFrames(const std::string& prefix, const std::vector<int>& numbers) {
  // A missing number leaves no gap in time: 1 to 4 without an image for 3 plays 1, 2, 4.
  std::vector<std::string> frames;
  for (int n : numbers) {
    char name[256];
    std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), n);
    if (mew::FileUtils::shared().isFileExist(name)) frames.emplace_back(name);
  }
  return frames;
}

// The whole run lasts the delay plus frames x frame_time x repeats: 4 frames of 0.1 s played twice
// after 1 s end at 1.8 s.
mew::Action* runFrames(mew::Sprite* sprite, float delay, std::vector<std::string> frames, int repeats,
                       float frame_time) {
  if (!sprite) return nullptr;
  // −1 (or any negative count) is the largest unsigned count: as long as the sprite lives.
  unsigned loops = repeats < 0 ? UINT_MAX : static_cast<unsigned>(repeats);
  // No frame, or no play: the action ends once its delay is over.
  if (frames.empty() || loops == 0) return sprite->runAction(mew::DelayTime(delay));
  return sprite->runAction(mew::Sequence({mew::DelayTime(delay), mew::Animate(frames, frame_time, loops)}));
}

// Both bounds are included, and `from` is the lower one in either direction; the sign of `step`
// picks the order. range(1, 3, -1) gives 3, 2, 1, and `from` above `to` gives an empty list.
std::vector<int> range(int from, int to, int step) {
  std::vector<int> numbers;
  if (step > 0) {
    for (int n = from; n <= to; ++n) numbers.push_back(n);
  } else {
    for (int n = to; n >= from; --n) numbers.push_back(n);
  }
  return numbers;
}

}  // namespace

void Appriciation() {}

void Particle(mew::Node* parent, mew::Vec2 position, float delay, bool phase, int z) {
  BurstKind kind = phase ? BurstKind{"PhaseCompleteParticle.plist", 1.0f, "View_Done_Particle.mp3", 1.0f}
                         : BurstKind{"Tool_Complete.plist", Item_Scale, "tool_particle.mp3", 2.0f};
  burst(parent, position, delay, z, kind);
}

void Particle_WO_SFX(mew::Node* parent, mew::Vec2 position, float delay, bool phase, int z) {
  BurstKind kind = phase ? BurstKind{"fallingstar.plist", 1.0f, nullptr, 1.0f}
                         : BurstKind{"Tool_Complete.plist", Item_Scale, nullptr, 2.0f};
  burst(parent, position, delay, z, kind);
}

mew::Action* Frame_Animation_WO_SOUND(mew::Sprite* sprite, float delay, int first, int last,
                                      const std::string& prefix, int repeats, float frame_time) {
  return runFrames(sprite, delay, existingFrames(prefix, range(first, last, 1)), repeats, frame_time);
}

mew::Action* Reverse_Frame_Animation(mew::Sprite* sprite, float delay, int first, int last,
                                     const std::string& prefix, int repeats, float frame_time) {
  return runFrames(sprite, delay, existingFrames(prefix, range(first, last, -1)), repeats, frame_time);
}

mew::Action* Scale_In_out(mew::Node* node, float delay, int repeats) {
  if (!node) return nullptr;
  // The scale is read now, not when the delay ends, and both targets are fixed from it: 0.8 pulses
  // to 0.75 and back. A call made in the middle of another pulse takes the shrunken scale as its
  // base.
  float sx = node->getScaleX(), sy = node->getScaleY();
  // A negative count becomes the largest unsigned one; at 0.6 s a pulse that is some 80 years.
  unsigned count = repeats < 0 ? UINT_MAX : static_cast<unsigned>(repeats);
  auto pulse = mew::Sequence({mew::ScaleTo(0.3f, sx - 0.05f, sy - 0.05f), mew::ScaleTo(0.3f, sx, sy)});
  return node->runAction(mew::Sequence({mew::DelayTime(delay), mew::Repeat(pulse, count)}));
}
