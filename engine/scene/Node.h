#pragma once
// A node of the scene graph: a 2-D transform, colour and opacity, ordered children, and the hooks
// through which it runs actions and timers while it is part of the running scene.
//
// Transform. The node-to-parent transform is
//     translate(position [+ anchor in points, when the anchor is ignored for position])
//   * rotate(rotation, degrees, CLOCKWISE positive)  * scale(scaleX, scaleY)
//   * translate(-anchor in points)
// where "anchor in points" = anchorPoint * contentSize. So the anchor point is the pivot of
// rotation and scale and sits at `position` in the parent; nodes that ignore the anchor point
// for position (Layer, Scene) have their bottom-left corner at `position` and still rotate and
// scale about their anchor. getBoundingBox() is the node's content rectangle (0, 0, w, h) taken
// through that transform: an axis-aligned Rect in the parent's space.
//
// Children are kept sorted for drawing by local z, then by order of arrival (a child added, or
// re-ordered by setLocalZOrder, goes after the children of equal z already there). getChildren()
// returns them in that drawing order. visit() draws children of z < 0, then the node, then the
// rest; an invisible node draws nothing of itself or its children.
//
// Opacity cascades by default: a node's displayed opacity is its own opacity times the displayed
// opacity of its parent / 255, so fading a parent fades its whole subtree. A node with
// setCascadeOpacityEnabled(false) hands 255 to its children instead (they ignore its fading).
// Colour does not cascade.
//
// Running state. A node is running while it is in the running scene (between onEnter and
// onExit). Actions and timers set up on a node that is not running are registered paused and
// start when it enters; onExit pauses them (and the node's event listeners) and onEnter resumes
// them where they stood. Order: onEnter enters the children first, then resumes this node and
// marks it running; onExit pauses this node and marks it not running first, then exits the
// children. onEnterTransitionDidFinish / onExitTransitionDidStart recurse into the children.
// cleanup() stops every action and timer and removes the event listeners, recursively; removing
// a child with cleanup = true (the default) calls it. Re-adding a cleaned-up node does not bring
// its actions back; with cleanup = false they resume on re-entry.
//
// Safety. Every traversal (enter, exit, cleanup, visit) walks a snapshot of the children that
// holds each one, so a callback may remove nodes (itself included) or add children at any time.
// Children added during a traversal are not visited by it. The scheduler and the action manager
// hold a node while it has actions or timers, so a node that removes itself from its own action
// or timer lives until that callback returns. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace mew {

class Action;
class Renderer;

class Node : public Ref {
 public:
  static RefPtr<Node> create();
  Node();
  ~Node() override;

  // Set-up hook for derived classes (game layers call their base's init first). True = success.
  virtual bool init() { return true; }

  // ---- transform -------------------------------------------------------------------------------
  void setPosition(Vec2 p) { position_ = p; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  Vec2 getPosition() const { return position_; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  // Normalised (0..1 over the content size); default (0, 0) for a plain node.
  void setAnchorPoint(Vec2 anchor);
  Vec2 getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const;
  // When true the node is positioned by its bottom-left corner (Layer and Scene).
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(Size size);
  Size getContentSize() const { return contentSize_; }

  void setScale(float s) { setScale(s, s); }
  void setScale(float sx, float sy) {
    scaleX_ = sx;
    scaleY_ = sy;
  }
  void setScaleX(float sx) { setScale(sx, scaleY_); }
  void setScaleY(float sy) { setScale(scaleX_, sy); }
  // The x scale (the classic engines' getScale() with unequal axes is undefined; x is returned).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, clockwise positive.
  void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }

  AffineTransform getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
  // Through every ancestor (the root's parent space is world / design space).
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(Vec2 world) const;
  Vec2 convertToWorldSpace(Vec2 local) const;
  // Relative to the anchor point rather than the bottom-left corner.
  Vec2 convertToNodeSpaceAR(Vec2 world) const { return convertToNodeSpace(world) - getAnchorPointInPoints(); }
  Vec2 convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + getAnchorPointInPoints());
  }
  // Content rectangle in the parent's space (axis-aligned bounds after rotation).
  Rect getBoundingBox() const;

  // ---- appearance ------------------------------------------------------------------------------
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  // Own opacity times the parent's displayed opacity (when the parent cascades).
  uint8_t getDisplayedOpacity() const;
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void setColor(Color3B color) { color_ = color; }
  Color3B getColor() const { return color_; }
  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }

  // ---- identity --------------------------------------------------------------------------------
  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  // Optional user data pointer, not owned.
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // ---- preloading ------------------------------------------------------------------------------
  // Loads each named image through the texture cache now and holds it for as long as this node
  // lives, so images shown later in play are in the cache when they are needed (no file is read
  // in the middle of play) and go back with the node. Missing names are logged by the cache.
  void keepTextures(const std::vector<std::string>& names);
  const std::vector<RefPtr<Texture>>& getKeptTextures() const { return kept_; }

  // ---- hierarchy -------------------------------------------------------------------------------
  void setLocalZOrder(int z);
  int getLocalZOrder() const { return z_; }
  // Adds a child (held by this node). A child that already has a parent is refused with a log
  // line. When this node is running, the child enters at once (onEnter, then
  // onEnterTransitionDidFinish).
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int z);
  virtual void addChild(Node* child, int z, int tag);
  virtual void addChild(Node* child, int z, const std::string& name);
  // Exits the child if running, cleans it up when `cleanup`, and lets go of it.
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  // Children in drawing order (z, then arrival).
  const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  // First child with that tag / name, or null.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  Node* getParent() const { return parent_; }
  // The root of the graph this node is in (itself when it has no parent).
  Node* getRoot();

  // ---- lifecycle -------------------------------------------------------------------------------
  bool isRunning() const { return running_; }
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  // Stops every action and timer and removes event listeners, recursively through the children.
  virtual void cleanup();

  // Per-frame update, called after scheduleUpdate() (after the actions of the frame).
  virtual void update(float /*dt*/) {}

  // ---- actions ---------------------------------------------------------------------------------
  // Starts `action` on this node (startWithTarget now; the first step on the next action tick).
  // Paused while the node is not running. Returns the action (held by the action manager).
  Action* runAction(RefPtr<Action> action);
  void stopAllActions();
  // Remove without calling the action's stop() (so no restoring of frames or visibility).
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  int getNumberOfRunningActions() const;

  // ---- scheduling ------------------------------------------------------------------------------
  // Timers are keyed by (this node, key): scheduling an existing key again only changes its
  // interval. Timer callbacks get the interval (or, for interval 0, the frame's dt; for the
  // delayed first call, the delay). repeat = number of EXTRA calls (kRepeatForever = endless).
  static constexpr unsigned kRepeatForever = 0xffffffffu;
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  void schedule(std::function<void(float)> fn, float interval, unsigned repeat, float delay,
                const std::string& key);
  void schedule(std::function<void(float)> fn, float interval, const std::string& key);
  // Every frame.
  void schedule(std::function<void(float)> fn, const std::string& key);
  void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;
  // Freeze / thaw this node's actions, timers, update and event listeners (not the children's).
  virtual void pause();
  virtual void resume();

  // ---- drawing ---------------------------------------------------------------------------------
  // Draws the subtree. `parentWorld` is the parent's node-to-world transform; `parentOpacity`
  // the opacity the parent hands down (its displayed opacity when it cascades, else 255).
  virtual void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity);
  // Draws this node alone. `world` is its node-to-world transform; its displayed opacity is
  // opacity * parentOpacity / 255 (see displayedOpacity()). The base node draws nothing.
  virtual void draw(Renderer& /*renderer*/, const AffineTransform& /*world*/, uint8_t /*parentOpacity*/) {}

  // Order number of the last arrival (for stable sorting); grows with every add / re-order.
  unsigned long long getOrderOfArrival() const { return arrival_; }
  // Grows whenever any node is made or destroyed, or a child is added, removed or re-ordered:
  // orderings derived from the graph (touch priority) stay valid while it stands still.
  static unsigned long long graphVersion();

 protected:
  // opacity_ * parentOpacity / 255, rounded.
  uint8_t displayedOpacity(uint8_t parentOpacity) const;

 private:
  void insertChild(Node* child, int z);
  void detachChild(size_t index, bool cleanup);

  // What tweens set every frame comes first, together in the node's first bytes.
  Vec2 position_;
  float scaleX_ = 1, scaleY_ = 1;
  uint8_t opacity_ = 255;
  bool visible_ = true;
  bool cascadeOpacity_ = true;
  bool ignoreAnchor_ = false;
  float rotation_ = 0;
  Vec2 anchor_;
  Size contentSize_;
  Color3B color_;
  int tag_ = -1;
  std::string name_;
  void* userData_ = nullptr;
  std::vector<RefPtr<Texture>> kept_;
  int z_ = 0;
  unsigned long long arrival_ = 0;
  Node* parent_ = nullptr;
  std::vector<RefPtr<Node>> children_;
  bool running_ = false;
};

// Makes a T, calls init() and returns it held; null (and the object released) when init fails.
// The usual way for game code to make its own node classes.
template <class T, class... Args>
RefPtr<T> createNode(Args&&... args) {
  RefPtr<T> node(new T(std::forward<Args>(args)...));
  if (!node->init()) return nullptr;
  return node;
}

}  // namespace mew
