/*
 * Moves an inner container vertically behind a viewport, following the finger during a drag and a
 * timed scroll afterwards. Touches arrive by two routes, the view's own listener and
 * interceptTouchEvent from widgets inside it, and interceptTouch_ keeps both from driving the same
 * gesture. The two routes meet in handlePress, handleMove and handleRelease; a release may call
 * startAutoScroll, whose motion processAutoScroll advances from update. Dragging, braking and
 * bouncing share outOfBoundary, which returns the signed correction back to the nearest valid
 * position.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace mew {
namespace {
constexpr float kBounceBackSeconds = 1.0f;
constexpr float kBrakingFactor = 0.05f;
constexpr float kStopEpsilon = 0.0001f;
constexpr size_t kGatheredMoves = 5;
constexpr float kGatherWindow = 0.5f;
constexpr float kInertiaFactor = 0.7f;
constexpr float kBarWidth = 4.0f;
constexpr float kBarMargin = 2.0f;
constexpr float kBarShowSeconds = 0.2f;
const Color4B kBarColor{52, 65, 87, 100};

// Runs from 0 to 1, fast at first: at t = 0.5 the result is already 1 - 0.03125 = 0.96875.
float quintEaseOut(float t) {
  t -= 1;
  return t * t * t * t * t + 1;
}
}  // namespace

RefPtr<ScrollView> ScrollView::create() { return createNode<ScrollView>(); }

ScrollView::ScrollView() {
  setAnchorPoint({0, 0});
  inner_ = Node::create();
  inner_->setAnchorPoint({0, 0});
  Node::addChild(inner_.get(), 0);  // the base overload: the others forward to the container
  setTouchEnabled(true);
}

// The per-frame update runs only while the view is in the running scene, so a view that never
// enters holds no scheduler entry.
void ScrollView::onEnter() {
  Widget::onEnter();
  scheduleUpdate();
}

void ScrollView::onExit() {
  unscheduleUpdate();
  Widget::onExit();
}

float ScrollView::topY() const { return getContentSize().height - inner_->getContentSize().height; }

void ScrollView::setContentSize(Size size) {
  Widget::setContentSize(size);
  // inner_ is null until the constructor has created it.
  if (!inner_) return;
  Size in = inner_->getContentSize();
  // The container grows to fill a larger viewport but does not shrink with a smaller one. Showing
  // the top again discards the scroll position: with a view of 400 and content of 1000, y becomes
  // -600.
  inner_->setContentSize({std::max(in.width, size.width), std::max(in.height, size.height)});
  setInnerContainerPosition({0, topY()});
}

void ScrollView::setInnerContainerSize(Size size) {
  Size view = getContentSize();
  inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
  setInnerContainerPosition({0, topY()});
}

// x is pinned to 0 and y is taken as given, without an edge check.
void ScrollView::setInnerContainerPosition(Vec2 position) { inner_->setPosition(0, position.y); }

// ---- children ------------------------------------------------------------------------------

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int z) { inner_->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { inner_->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) { inner_->addChild(child, z, name); }

void ScrollView::removeChild(Node* child, bool cleanup) {
  // A scrolled child is removed from the container. A request to remove the container itself is
  // ignored, because the other methods dereference inner_ and expect it in the tree.
  if (child && child->getParent() == inner_.get())
    inner_->removeChild(child, cleanup);
  else if (child != inner_.get())
    Widget::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

// ---- movement ------------------------------------------------------------------------------

float ScrollView::outOfBoundary(float dy) const {
  // With a view of 400 and content of 1000, y = -620 puts the top at 380 and gives +20, while y =
  // 30 gives -30. Adding the result to the moved position lands exactly on the edge. The container
  // is at least as tall as the view, so it cannot be past both edges at once.
  float bottom = inner_->getPositionY() + dy;
  float top = bottom + inner_->getContentSize().height;
  float viewTop = getContentSize().height;
  if (top < viewTop) return viewTop - top;
  if (bottom > 0) return -bottom;
  return 0;
}

void ScrollView::moveInner(float dy, bool mayBounceBack) {
  // Real movement restarts the bar's display time; a move by 0 does not.
  if (dy != 0) barTime_ = kBarShowSeconds;
  inner_->setPositionY(inner_->getPositionY() + dy);
  // Drags pass false so that a bounce does not fight the finger; jumps and finished automatic
  // scrolls pass true.
  if (bounce_ && mayBounceBack) startBounceBackIfNeeded();
}

void ScrollView::scrollChildren(float dy) {
  if (bounce_) {
    // Tested before the move, so the step that crosses the edge still counts in full and the
    // following ones are halved.
    if (outOfBoundary() != 0) dy *= 0.5f;
  } else {
    // Shortens the step to end on the edge: at y = -10 a drag of 30 would overshoot by 20, so dy
    // becomes 10.
    dy += outOfBoundary(dy);
  }
  moveInner(dy, false);
}

bool ScrollView::startBounceBackIfNeeded() {
  if (!bounce_) return false;
  float back = outOfBoundary();
  if (back == 0) return false;
  startAutoScroll(back, kBounceBackSeconds, true);
  return true;
}

void ScrollView::startAutoScroll(float dy, float seconds, bool attenuated) {
  autoScrolling_ = true;
  autoDelta_ = dy;
  attenuate_ = attenuated;
  autoStartY_ = inner_->getPositionY();
  autoTotal_ = seconds;
  autoElapsed_ = 0;
  braking_ = false;
  brakeStartY_ = 0;
  // Being outside at the start is recorded so that a bounce back is not mistaken for a scroll that
  // has just left the edge. For a bounce from y = 30, dy is -30 and the correction after it is 0,
  // so the product below is 0 and no braking starts.
  currentlyOut_ = false;
  float now = outOfBoundary();
  if (now != 0) {
    currentlyOut_ = true;
    // Already beyond an edge and heading further out on the same side: brake from the start.
    float after = outOfBoundary(dy);
    if (now * after > 0) {
      braking_ = true;
      brakeStartY_ = autoStartY_;
    }
  }
  // Without a duration the scroll completes inside this call instead of waiting for update.
  if (seconds <= 0) processAutoScroll(0);
}

void ScrollView::startAutoScrollTo(float y, float seconds, bool attenuated) {
  startAutoScroll(y - inner_->getPositionY(), seconds, attenuated);
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
  startAutoScrollTo(topY(), seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) { startAutoScrollTo(0, seconds, attenuated); }

void ScrollView::jumpToTop() {
  // Must be cleared, or the next update would put the container back on the old scroll's path.
  autoScrolling_ = false;
  moveInner(topY() - inner_->getPositionY(), true);
}

void ScrollView::jumpToBottom() {
  autoScrolling_ = false;
  moveInner(-inner_->getPositionY(), true);
}

bool ScrollView::autoScrollNeedsBrake() {
  // Once set, braking lasts until startAutoScroll or the end of the scroll.
  if (braking_) return true;
  if (outOfBoundary() != 0) {
    if (!currentlyOut_) {  // it has just left the edge
      currentlyOut_ = true;
      braking_ = true;
      brakeStartY_ = inner_->getPositionY();
      return true;
    }
  } else {
    // Back inside, so leaving an edge again later counts as a new exit.
    currentlyOut_ = false;
  }
  return false;
}

void ScrollView::processAutoScroll(float dt) {
  float brake = autoScrollNeedsBrake() ? kBrakingFactor : 1.0f;
  // While braking, a frame of 0.01 s counts as 0.2 s, which ends the scroll sooner.
  autoElapsed_ += dt / brake;
  float progress = autoTotal_ > 0 ? std::min(1.0f, autoElapsed_ / autoTotal_) : 1.0f;
  // The end is judged on time, not on the eased distance, so a scroll of d seconds ends at d.
  bool reachedEnd = progress >= 1.0f - kStopEpsilon;
  // The last step uses the exact target, so no easing remainder is left.
  float y = reachedEnd ? autoStartY_ + autoDelta_
                       : autoStartY_ + autoDelta_ * (attenuate_ ? quintEaseOut(progress) : progress);
  if (bounce_) {
    // Shrinks the way past the braking point: braking from 10 with a planned y of 210 gives 10 +
    // 200 * 0.05 = 20. Without braking the factor is 1 and y is unchanged apart from rounding.
    y = brakeStartY_ + (y - brakeStartY_) * brake;
  } else {
    float correction = outOfBoundary(y - inner_->getPositionY());
    if (correction != 0) {
      y += correction;
      reachedEnd = true;
    }
  }
  // Cleared before moveInner, which may start a bounce back and set the flag again; in the reverse
  // order that bounce would be cancelled at once.
  if (reachedEnd) autoScrolling_ = false;
  moveInner(y - inner_->getPositionY(), reachedEnd);
}

void ScrollView::update(float dt) {
  clock_ += dt;
  if (autoScrolling_) processAutoScroll(dt);
  // The bar's time runs down only when there is neither a press nor an automatic scroll.
  if (!pressed_ && !autoScrolling_) barTime_ = std::max(0.0f, barTime_ - dt);
}

// ---- touches -------------------------------------------------------------------------------

Vec2 ScrollView::touchDelta(Touch* touch) const {
  // Both points are converted before subtracting, so the result is in the view's own units even
  // when the view is scaled.
  return convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
}

void ScrollView::gatherMove(float dy) {
  // Distances and times are dropped and added in pairs, so both queues describe the same moves.
  while (moveDistances_.size() >= kGatheredMoves) {
    moveDistances_.pop_front();
    moveTimes_.pop_front();
  }
  moveDistances_.push_back(dy);
  moveTimes_.push_back(clock_ - lastMoveTime_);
  lastMoveTime_ = clock_;
}

void ScrollView::handlePress() {
  pressed_ = true;
  autoScrolling_ = false;
  // The first interval then starts at this press, not at the previous gesture.
  lastMoveTime_ = clock_;
  moveDistances_.clear();
  moveTimes_.clear();
  barTime_ = kBarShowSeconds;
}

void ScrollView::handleMove(Touch* touch) {
  float dy = touchDelta(touch).y;
  scrollChildren(dy);
  gatherMove(dy);
}

void ScrollView::handleRelease(Touch* touch) {
  // The last delta counts towards the speed but does not move the container.
  gatherMove(touchDelta(touch).y);
  pressed_ = false;
  if (startBounceBackIfNeeded() || !inertia_) return;
  float time = 0, distance = 0;
  for (float t : moveTimes_) time += t;
  for (float d : moveDistances_) distance += d;
  // Rejects a zero time before the division, and gestures too slow to coast.
  if (time <= 0 || time >= kGatherWindow) return;
  float speed = distance / time;
  if (speed == 0) return;
  // Moves totalling 50 points in 0.1 s give a speed of 500: the view coasts 350 points in
  // sqrt(sqrt(100)), about 3.16 s. The sign of speed sets the direction, so fabs is needed just
  // for the root.
  startAutoScroll(speed * kInertiaFactor, std::sqrt(std::sqrt(std::fabs(speed) / 5.0f)), true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
  // Holds a reference, since callbacks run by the base method may release the view.
  RefPtr<ScrollView> self(this);
  bool claimed = Widget::onTouchBegan(touch, event);
  // When a child widget has already forwarded this press, the view's own route stays idle;
  // otherwise each move would be applied twice.
  if (!interceptTouch_ && isHitted()) handlePress();
  return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
  RefPtr<ScrollView> self(this);
  Widget::onTouchMoved(touch, event);
  if (!interceptTouch_) handleMove(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
  RefPtr<ScrollView> self(this);
  Widget::onTouchEnded(touch, event);
  if (!interceptTouch_) handleRelease(touch);
  interceptTouch_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
  RefPtr<ScrollView> self(this);
  Widget::onTouchCancelled(touch, event);
  if (!interceptTouch_) handleRelease(touch);
  interceptTouch_ = false;
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  // A disabled view passes the event on to the next widget ancestor. An enabled one keeps it, so
  // an outer scroll view does not move along.
  if (!isTouchEnabled() || !isEnabled()) {
    Widget::interceptTouchEvent(type, sender, touch);
    return;
  }
  switch (type) {
    case TouchEventType::Began:
      interceptTouch_ = true;
      handlePress();
      break;
    case TouchEventType::Moved:
      // The vertical distance from the press point is tested on each move, and the points covered
      // before the threshold are not made up. Clearing the highlight makes the sender report
      // Canceled instead of Ended on release, so a drag does not count as a click.
      if (std::fabs(sender->getTouchBeganPosition().y - touch->getLocation().y) > kChildFocusCancelOffset) {
        sender->setHighlighted(false);
        handleMove(touch);
      }
      break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      if (pressed_) handleRelease(touch);
      // A sender that swallows touches keeps them from the view's own listener, so the flag has to
      // be reset here. Otherwise it stays set until the view's own onTouchEnded or
      // onTouchCancelled has skipped its release.
      if (sender->isSwallowTouches()) interceptTouch_ = false;
      break;
  }
}

// ---- drawing -------------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) {
  if (!isVisible()) return;
  AffineTransform world = parentWorld * getNodeToParentTransform();
  Size view = getContentSize();
  if (clipping_) renderer.pushClip(world.applyToRect(Rect(0, 0, view.width, view.height)));
  Widget::visit(renderer, parentWorld, parentOpacity);
  // Popped before the bar is drawn, so this clip covers just the widget and its children.
  if (clipping_) renderer.popClip();

  float innerH = inner_->getContentSize().height;
  // These exits also keep the divisions below away from zero.
  if (!scrollBar_ || barTime_ <= 0 || innerH <= view.height || view.height <= 0) return;
  // Bar length and place follow the visible share of the content; beyond an edge it shortens.
  float over = std::fabs(outOfBoundary());
  // A view of 400 over content of 1000 gives a bar of 160, or 140 when 20 beyond an edge, and
  // never less than 8.
  float length = std::max(kBarWidth * 2, view.height * view.height / innerH - over);
  // At y = -300 of a possible -600 the share is 0.5, so a bar of 160 starts at (400 - 160) * 0.5 =
  // 120.
  float shown = std::clamp(-inner_->getPositionY() / (innerH - view.height), 0.0f, 1.0f);  // 0 = bottom
  float y0 = (view.height - length) * shown;
  float x1 = view.width - kBarMargin, x0 = x1 - kBarWidth;
  Color4B color = kBarColor;
  color.a = static_cast<uint8_t>(color.a * displayedOpacity(parentOpacity) / 255);
  Vertex quad[4];
  Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x0, y0 + length}, {x1, y0 + length}};
  for (int i = 0; i < 4; ++i) quad[i] = Vertex{world.apply(corners[i]), color, {0, 0}};
  renderer.drawQuad(nullptr, quad, BlendFunc::alpha());
}

}  // namespace mew
