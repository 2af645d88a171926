#pragma once
// Base of the touchable widgets (Button, ScrollView): an enabled flag, a touch switch, a hit test
// on the content rectangle and a touch-event callback (Began, Moved, Ended, Canceled).
//
// Touch rules. A press claims the touch (and swallows it, by default) when the widget is visible,
// enabled, touch-enabled, every ancestor is visible and every ancestor widget enabled, the point
// is inside the content rectangle and inside every clipping ancestor's viewport. While pressed
// the widget is highlighted when the finger is over it. Lifting the finger reports Ended when it
// is still highlighted, else Canceled. Every step of the touch is first offered to the nearest
// ancestor widget (interceptTouchEvent), which is how a scroll view scrolls when a drag starts
// on a button inside it: past a small distance it takes the highlight away, so the button reports
// Canceled instead of Ended.
//
// The listener has the widget's scene-graph priority; a widget's callback may remove or replace
// anything, the widget included. Main thread only.
#include <functional>

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"

namespace mew {

class Widget : public Node {
 public:
  enum class TouchEventType { Began, Moved, Ended, Canceled };
  using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

  Widget();
  ~Widget() override;

  void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  // Registers or removes the touch listener.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  void setSwallowTouches(bool swallow);
  bool isSwallowTouches() const { return swallow_; }
  // Whether touch steps are offered to the ancestor widget (default true).
  void setPropagateTouchEvents(bool propagate) { propagate_ = propagate; }
  bool isPropagateTouchEvents() const { return propagate_; }

  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted);

  // True when the world (design-space) point lies in the content rectangle.
  virtual bool hitTest(Vec2 worldPoint) const;
  // True when the widget clips what it draws to its content rectangle (touches outside it do not
  // reach its descendants).
  virtual bool isClippingChildren() const { return false; }

  Vec2 getTouchBeganPosition() const { return touchBegan_; }
  Vec2 getTouchMovePosition() const { return touchMoved_; }
  Vec2 getTouchEndPosition() const { return touchEnded_; }

  // A descendant's touch step, offered before the descendant reports it. The base passes it on
  // to its own ancestor widget.
  virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

  // The nearest ancestor that is a widget (through plain nodes), or null.
  Widget* getWidgetParent() const;

 protected:
  virtual bool onTouchBegan(Touch* touch, Event* event);
  virtual void onTouchMoved(Touch* touch, Event* event);
  virtual void onTouchEnded(Touch* touch, Event* event);
  virtual void onTouchCancelled(Touch* touch, Event* event);
  // The look for the current enabled / highlighted state.
  virtual void onStateChanged() {}
  // True when this press claimed the touch (set by onTouchBegan).
  bool isHitted() const { return hitted_; }

 private:
  void report(TouchEventType type);
  void propagate(TouchEventType type, Touch* touch);
  bool acceptsPressAt(Vec2 worldPoint) const;

  RefPtr<EventListenerTouchOneByOne> listener_;
  TouchCallback callback_;
  bool enabled_ = true;
  bool touchEnabled_ = false;
  bool swallow_ = true;
  bool propagate_ = true;
  bool highlighted_ = false;
  bool hitted_ = false;
  Vec2 touchBegan_, touchMoved_, touchEnded_;
};

}  // namespace mew
