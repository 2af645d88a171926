#pragma once
// The hint layer of every activity scene: one pointing hand and one arrow (plus two rings that
// only the hide calls touch), and the small repertoire of hint motions played on them.
//
// A hidden hint sprite is fully transparent (the arrow: invisible) and parked at (10000, 10000).
// Every hand motion first resets the hand (stops its actions, hides and parks it, then takes the
// motion's rotation and scale), so a new motion replaces the one running. Finite motions end
// transparent and parked, except TapEffect, which leaves the hand showing until HideHand. A
// repeat count of −1 means "until hidden" (the largest unsigned count). Arrow1Indi does not stop
// the arrow's earlier actions: callers hide it first.
//
// Positions are in the layer's space, which is the owning scene's layer space (scenes add the
// hint layer unmoved and unscaled at z 3).
#include "engine/core/Math.h"
#include "engine/scene/Layer.h"

namespace mew {
class Scene;
class Sprite;
}  // namespace mew

class Hand_Indication : public mew::Layer {
 public:
  static constexpr float kParkX = 10000;
  static constexpr float kParkY = 10000;

  // A scene holding a new hint layer (scenes create the layer itself instead).
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;

  void HideHand();
  void HideRound1();
  void HideRound2();
  void HideArrow1();

  // from → to, fading out at the end of each stroke, then back to from.
  void OneWayMove(mew::Vec2 from, mew::Vec2 to, int rotation, float delay, float scale, int repeats);
  // a → b → a, shown throughout.
  void TowWayMove(mew::Vec2 a, mew::Vec2 b, int rotation, float delay, float scale, int repeats);
  // p1 → p2 → p3 → p4, then fading out.
  void FourMove(mew::Vec2 p1, mew::Vec2 p2, mew::Vec2 p3, mew::Vec2 p4, int rotation, float delay,
                float scale, int repeats);
  // Fading in and out in place.
  void Blink(mew::Vec2 position, int rotation, float delay, float scale, int repeats);
  // Press pulses in place; stays visible after the last one.
  void TapEffect(mew::Vec2 position, float delay, float scale, int repeats, int rotation);
  // The arrow: a bob (one hop of 10 points) or a sideways nudge (10 points right and back).
  void Arrow1Indi(mew::Vec2 position, float delay, float scale, float rotation, int repeats, bool sideways);

  mew::Sprite* getHand() const { return hand; }
  mew::Sprite* getRing() const { return ring; }
  mew::Sprite* getSecondRing() const { return secondRing; }
  mew::Sprite* getArrow() const { return arrow; }

 private:
  // Stops the hand, makes it transparent and parks it, then applies rotation and scale.
  void resetHand(int rotation, float scale);
  static mew::Vec2 park() { return {kParkX, kParkY}; }

  mew::Sprite* hand = nullptr;
  mew::Sprite* ring = nullptr;
  mew::Sprite* secondRing = nullptr;
  mew::Sprite* arrow = nullptr;
};
