/*
 * Gives a node touch handling: a listener feeds the four onTouch methods, which track highlight
 * and position and notify others. Each accepted event goes first to the nearest widget ancestor
 * through propagate, then to the widget's own callback through report. That order lets a container
 * such as ScrollView take over a drag before the outcome is reported. onTouchBegan decides whether
 * the widget claims the touch.
 */
#include "engine/scene/Widget.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace mew {

Widget::Widget() { setAnchorPoint({0.5f, 0.5f}); }

Widget::~Widget() {
  // Static and safe at any time, even after the Director is gone.
  EventDispatcher::nodeDestroyed(this);
}

void Widget::setEnabled(bool enabled) {
  enabled_ = enabled;
  onStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
  // Prevents a second listener from being registered for the same widget.
  if (enabled == touchEnabled_) return;
  touchEnabled_ = enabled;
  EventDispatcher& dispatcher = *Director::instance().getEventDispatcher();
  if (enabled) {
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    // The handlers hold a bare this pointer, so the listener must not fire after the widget is
    // gone; the destructor notifies the dispatcher for that reason.
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher.addEventListenerWithSceneGraphPriority(listener_, this);
  } else if (listener_) {
    dispatcher.removeEventListener(listener_.get());
    listener_ = nullptr;
  }
}

void Widget::setSwallowTouches(bool swallow) {
  // Remembered even without a listener, so that one created later starts with the same setting.
  swallow_ = swallow;
  if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::setHighlighted(bool highlighted) {
  if (highlighted == highlighted_) return;
  highlighted_ = highlighted;
  onStateChanged();
}

bool Widget::hitTest(Vec2 worldPoint) const {
  Vec2 local = convertToNodeSpace(worldPoint);
  Size s = getContentSize();
  return Rect(0, 0, s.width, s.height).containsPoint(local);
}

Widget* Widget::getWidgetParent() const {
  for (Node* n = getParent(); n; n = n->getParent())
    if (auto* w = dynamic_cast<Widget*>(n)) return w;
  return nullptr;
}

// The point must also lie inside each clipping ancestor, so a button scrolled out of a viewport
// cannot be pressed there. One hidden node or disabled widget further up refuses the press too.
bool Widget::acceptsPressAt(Vec2 p) const {
  if (!isVisible() || !enabled_ || !hitTest(p)) return false;
  for (Node* n = getParent(); n; n = n->getParent()) {
    if (!n->isVisible()) return false;
    if (auto* w = dynamic_cast<Widget*>(n)) {
      if (!w->isEnabled()) return false;
      if (w->isClippingChildren() && !w->hitTest(p)) return false;
    }
  }
  return true;
}

void Widget::report(TouchEventType type) {
  if (callback_) {
    auto callback = callback_;  // the callback may replace itself
    callback(this, type);
  }
}

void Widget::propagate(TouchEventType type, Touch* touch) {
  if (!propagate_) return;
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
  // Passes the event upwards with the original sender, so the container that handles it can act on
  // the pressed widget.
  if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
  // Reset first, so a refused press does not keep the result of an earlier one.
  hitted_ = false;
  touchBegan_ = touch->getLocation();
  if (!acceptsPressAt(touchBegan_)) return false;
  // An ancestor or the callback may drop the last reference while this method still runs.
  RefPtr<Widget> self(this);
  hitted_ = true;
  setHighlighted(true);
  propagate(TouchEventType::Began, touch);
  report(TouchEventType::Began);
  return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
  RefPtr<Widget> self(this);
  touchMoved_ = touch->getLocation();
  // Set before propagate, so that an ancestor taking over the drag can clear it again.
  setHighlighted(hitTest(touchMoved_));
  propagate(TouchEventType::Moved, touch);
  report(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
  RefPtr<Widget> self(this);
  touchEnded_ = touch->getLocation();
  propagate(TouchEventType::Ended, touch);
  // Read after propagate, to respect an ancestor's change, and before the reset below. A finger
  // lifted outside the widget thus reports Canceled.
  bool highlighted = highlighted_;
  setHighlighted(false);
  report(highlighted ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
  RefPtr<Widget> self(this);
  touchEnded_ = touch->getLocation();
  propagate(TouchEventType::Canceled, touch);
  setHighlighted(false);
  report(TouchEventType::Canceled);
}

}  // namespace mew
