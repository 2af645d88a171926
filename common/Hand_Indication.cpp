/*
 * Shows a pointing hand, rings and an arrow on a layer, animated by action sequences. init()
 * creates the sprites unseen at park(), and the other methods rely on the pointers it sets. Each
 * hand gesture first goes through resetHand(), which ends the gesture before it, and then queues
 * its own delay, motion and repeats. Most gestures hide and park the hand when done; TapEffect
 * leaves it showing until HideHand() or the next gesture.
 */
#include "common/Hand_Indication.h"

#include "engine/action/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

namespace {

// Opacity set at once, as a step of a sequence.
RefPtr<mew::Action> OpacityNow(uint8_t opacity) {
  // The node is handed in when the step runs, so the action stores no sprite pointer.
  return mew::CallFuncN([opacity](mew::Node* node) { node->setOpacity(opacity); });
}

}  // namespace

// If the layer cannot be created, the scene is returned empty.
RefPtr<mew::Scene> Hand_Indication::createScene() {
  auto scene = mew::Scene::create();
  if (auto layer = mew::createNode<Hand_Indication>()) scene->addChild(layer.get());
  return scene;
}

bool Hand_Indication::init() {
  if (!mew::Layer::init()) return false;

  auto handSprite = mew::Sprite::create("Hand_indication.png");
  // The member is a plain pointer; once the local reference ends, the layer's child list is what
  // keeps the sprite alive. The other sprites follow the same pattern.
  hand = handSprite.get();
  hand->setScale(0);
  // The hand's position refers to a point on its top edge, 60 % of the way across, and it turns
  // and scales about that point.
  hand->setAnchorPoint({0.6f, 1.0f});
  hand->setPosition(park());
  hand->setOpacity(0);
  addChild(hand);

  auto ringSprite = mew::Sprite::create("Round_Indication.png");
  ring = ringSprite.get();
  ring->setScale(Item_Scale);
  ring->setPosition(park());
  ring->setOpacity(0);
  addChild(ring);

  auto secondSprite = mew::Sprite::create();
  // This ring has no image and a scale of 0, so raising its opacity alone would show nothing.
  secondRing = secondSprite.get();
  secondRing->setScale(0);
  secondRing->setPosition(park());
  secondRing->setOpacity(0);
  addChild(secondRing);

  auto arrowSprite = mew::Sprite::create("Arrow_Indication.png");
  arrow = arrowSprite.get();
  arrow->setScale(1);
  arrow->setPosition(park());
  // The arrow is hidden by visibility, not opacity, to match the Show and Hide steps in
  // Arrow1Indi.
  arrow->setVisible(false);
  arrow->setAnchorPoint({0.5f, 0.0f});
  addChild(arrow);
  return true;
}

void Hand_Indication::HideHand() {
  // Actions are stopped first; a sequence still running would show or move the hand again.
  hand->stopAllActions();
  hand->setOpacity(0);
  hand->setPosition(park());
}

void Hand_Indication::HideRound1() {
  ring->stopAllActions();
  ring->setOpacity(0);
  ring->setPosition(park());
}

void Hand_Indication::HideRound2() {
  secondRing->stopAllActions();
  secondRing->setOpacity(0);
  secondRing->setPosition(park());
}

void Hand_Indication::HideArrow1() {
  arrow->stopAllActions();
  arrow->setVisible(false);
  arrow->setPosition(park());
}

// Setting the scale also undoes what a tap or other gesture cut off midway has left behind.
void Hand_Indication::resetHand(int rotation, float scale) {
  HideHand();
  hand->setRotation(static_cast<float>(rotation));
  hand->setScale(scale);
}

void Hand_Indication::OneWayMove(Vec2 from, Vec2 to, int rotation, float delay, float scale, int repeats) {
  resetHand(rotation, scale);
  hand->setPosition(from);
  hand->runAction(mew::Sequence({
      mew::DelayTime(delay),
      mew::Place(from),
      mew::Repeat(
          mew::Sequence({OpacityNow(255), mew::MoveTo(1.0f, to), mew::FadeTo(0.5f, 0), mew::Place(from)}),
          repeats),
      OpacityNow(0),
      mew::Place(park()),
  }));
}

// The hand stays visible throughout, and each 2 s cycle ends at `a`, so the next one starts
// without a jump.
void Hand_Indication::TowWayMove(Vec2 a, Vec2 b, int rotation, float delay, float scale, int repeats) {
  resetHand(rotation, scale);
  hand->setPosition(a);
  hand->runAction(mew::Sequence({
      mew::DelayTime(delay),
      OpacityNow(255),
      mew::Repeat(mew::Sequence({mew::MoveTo(1.0f, b), mew::MoveTo(1.0f, a)}), repeats),
      OpacityNow(0),
      mew::Place(park()),
  }));
}

// The hand stays parked until the delay is over. The first MoveTo goes to where the hand already
// is and so acts as a 0.1 s pause; a cycle takes 3.3 s in all.
void Hand_Indication::FourMove(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4, int rotation, float delay, float scale,
                               int repeats) {
  resetHand(rotation, scale);
  hand->runAction(mew::Sequence({
      mew::DelayTime(delay),
      mew::Place(p1),
      mew::Repeat(
          mew::Sequence({OpacityNow(255), mew::MoveTo(0.1f, p1), mew::MoveTo(0.8f, p2), mew::MoveTo(0.8f, p3),
                         mew::MoveTo(0.8f, p4), mew::FadeTo(0.8f, 0), mew::Place(p1)}),
          repeats),
      OpacityNow(0),
      mew::Place(park()),
  }));
}

// Each blink lasts 1 s and fades in from the zero opacity that resetHand() leaves.
void Hand_Indication::Blink(Vec2 position, int rotation, float delay, float scale, int repeats) {
  resetHand(rotation, scale);
  hand->setPosition(position);
  hand->runAction(mew::Sequence({
      mew::DelayTime(delay),
      mew::Repeat(mew::Sequence({mew::FadeTo(0.5f, 255), mew::FadeTo(0.5f, 0)}), repeats),
      OpacityNow(0),
      mew::Place(park()),
  }));
}

// Each tap takes 0.6 s, shrinking the scale by 0.1 and restoring it, for example 1 to 0.9 to 1.
void Hand_Indication::TapEffect(Vec2 position, float delay, float scale, int repeats, int rotation) {
  resetHand(rotation, scale);
  hand->runAction(mew::Sequence({
      mew::DelayTime(delay),
      mew::Place(position),
      OpacityNow(255),
      mew::Repeat(mew::Sequence({mew::ScaleTo(0.3f, scale - 0.1f), mew::ScaleTo(0.3f, scale)}), repeats),
  }));
}

void Hand_Indication::Arrow1Indi(Vec2 position, float delay, float scale, float rotation, int repeats,
                                 bool sideways) {
  arrow->setScale(scale);
  arrow->setPosition(position);
  arrow->setRotation(rotation);
  // Both cycles take 0.4 s and end where they began, so repeats do not drift: either 10 units
  // right and back, or a hop 10 high on the spot.
  RefPtr<mew::Action> cycle = sideways
                                  ? mew::Sequence({mew::MoveBy(0.2f, {10, 0}), mew::MoveBy(0.2f, {-10, 0})})
                                  : mew::JumpBy(0.4f, {0, 0}, 10, 1);
  arrow->runAction(mew::Sequence({
      mew::DelayTime(delay),
      mew::Show(),
      mew::Repeat(cycle, repeats),
      mew::Hide(),
      mew::Place(park()),
  }));
}
