#pragma once
// A vertical scroll view: a viewport (the content size) over an inner container that holds the
// scrolled children. addChild / removeChild / getChildByTag / getChildByName on the scroll view
// act on the inner container, so children are placed in the inner container's space (origin at
// its bottom-left, size getInnerContainerSize()).
//
// Position. The inner container's bottom-left sits at (0, y) in the view, y between
// viewportHeight - innerHeight (showing the top) and 0 (showing the bottom). A new view and a new
// inner size show the top. The inner size is never smaller than the viewport.
//
// Dragging (on the view or on a widget inside it, past 10 design points) moves the container with
// the finger; beyond an edge a drag moves it by half (with bounce) or stops at the edge. On
// release the view bounces back over 1 s when beyond an edge, else coasts on with the speed of
// the last moves (up to five moves within 0.5 s): distance 0.7 x speed, over
// sqrt(sqrt(speed / 5)) s, decelerating.
//
// Automatic scrolls (scrollToTop / scrollToBottom, coasting, bouncing back) move from where the
// container stood when they started by a fixed amount, over the given time, with quintic
// ease-out when attenuated (else linearly); time runs on the view's own per-frame update, so it is
// simulated time. A scroll that leaves the edges brakes (it runs 20 times faster and covers 5 %
// of its remaining way), then bounces back; without bounce it stops at the edge. A press stops an
// automatic scroll. jumpToTop / jumpToBottom place the container at once.
//
// Drawing clips the children to the viewport unless clipping is off; a thin scroll bar is drawn
// at the right edge while the view moves (and 0.2 s after) when the content is taller than the
// viewport and the bar is enabled. Main thread only.
#include <deque>

#include "engine/scene/Widget.h"

namespace mew {

class ScrollView : public Widget {
 public:
  static RefPtr<ScrollView> create();
  ScrollView();

  // The viewport.
  void setContentSize(Size size) override;
  void setInnerContainerSize(Size size);
  Size getInnerContainerSize() const { return inner_->getContentSize(); }
  Node* getInnerContainer() const { return inner_.get(); }
  void setInnerContainerPosition(Vec2 position);
  Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }

  void setBounceEnabled(bool enabled) { bounce_ = enabled; }
  bool isBounceEnabled() const { return bounce_; }
  void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
  bool isInertiaScrollEnabled() const { return inertia_; }
  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }
  bool isClippingChildren() const override { return clipping_; }
  void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
  bool isScrollBarEnabled() const { return scrollBar_; }

  void scrollToTop(float seconds, bool attenuated);
  void scrollToBottom(float seconds, bool attenuated);
  void jumpToTop();
  void jumpToBottom();
  bool isAutoScrolling() const { return autoScrolling_; }
  bool isPressed() const { return pressed_; }
  void stopAutoScroll() { autoScrolling_ = false; }

  // Children go to (and are looked up in) the inner container.
  void addChild(Node* child) override;
  void addChild(Node* child, int z) override;
  void addChild(Node* child, int z, int tag) override;
  void addChild(Node* child, int z, const std::string& name) override;
  void removeChild(Node* child, bool cleanup = true) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  Node* getChildByTag(int tag) const { return inner_->getChildByTag(tag); }
  Node* getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

  void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

  // Distance (design points) a drag that starts on a child widget must cover before the view
  // takes it over.
  static constexpr float kChildFocusCancelOffset = 10.0f;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchMoved(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;
  void onTouchCancelled(Touch* touch, Event* event) override;

 private:
  void handlePress();
  void handleMove(Touch* touch);
  void handleRelease(Touch* touch);
  Vec2 touchDelta(Touch* touch) const;
  void gatherMove(float dy);
  void scrollChildren(float dy);
  void moveInner(float dy, bool mayBounceBack);
  // How far the container would be beyond an edge after moving by dy (the correction back).
  float outOfBoundary(float dy = 0) const;
  bool startBounceBackIfNeeded();
  void startAutoScroll(float dy, float seconds, bool attenuated);
  void startAutoScrollTo(float y, float seconds, bool attenuated);
  bool autoScrollNeedsBrake();
  void processAutoScroll(float dt);
  float topY() const;  // container y that shows the top

  RefPtr<Node> inner_;
  bool bounce_ = false;
  bool inertia_ = true;
  bool clipping_ = true;
  bool scrollBar_ = true;

  float clock_ = 0;  // simulated seconds of this view's updates
  bool pressed_ = false;
  bool interceptTouch_ = false;
  float lastMoveTime_ = 0;
  std::deque<float> moveDistances_, moveTimes_;

  bool autoScrolling_ = false;
  bool attenuate_ = false;
  float autoStartY_ = 0, autoDelta_ = 0, autoTotal_ = 0, autoElapsed_ = 0;
  bool braking_ = false, currentlyOut_ = false;
  float brakeStartY_ = 0;
  float barTime_ = 0;  // seconds the scroll bar stays shown
};

}  // namespace mew
