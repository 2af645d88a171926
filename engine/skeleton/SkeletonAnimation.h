#pragma once
// A scene-graph node that shows and plays one skeleton (skeleton JSON + text atlas). The data is
// shared through SkeletonCache; the node owns only its Skeleton pose and AnimationState.
//
// The skeleton's origin is the node's origin (skeleton space = node space, y up, scaled by the
// node). Each frame (scheduled update, after actions) the state advances by dt, is applied, and
// the world transforms are recomputed. setAnimation poses the first frame at once, so a node
// drawn before its next update already shows the new animation.
//
// Drawing: every slot in draw order whose attachment is a region and whose combined alpha
// (node opacity x skeleton x slot x attachment) is above 0 becomes one quad; consecutive quads of
// one atlas page and blend mode go out in a single drawTriangles call. Vertex colour is node
// colour x skeleton colour x slot colour x attachment colour, rgb premultiplied for pma pages.
//
// A file that is missing or malformed, or an atlas naming a missing image, gives an empty node
// (it draws nothing, every query answers "none"/0) and one log line; never null. Unknown slot or
// animation names are logged once per name and ignored. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

namespace mew {

class SkeletonAnimation : public Node {
 public:
  using Listener = std::function<void(const AnimationState::TrackEvent&)>;

  static RefPtr<SkeletonAnimation> createWithJsonFile(const std::string& jsonFile,
                                                      const std::string& atlasFile, float scale = 1);
  // From already loaded data (tests, tools).
  static RefPtr<SkeletonAnimation> createWithData(std::shared_ptr<const SkeletonData> data);
  SkeletonAnimation();

  // True when a skeleton was loaded.
  bool isValid() const { return skeleton_ != nullptr; }

  bool setAnimation(int track, const std::string& name, bool loop);
  bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void clearTrack(int track = 0);
  void clearTracks();
  // Bones, slots (colours, attachments) and draw order back to the set-up pose.
  void setToSetupPose();
  void setBonesToSetupPose();
  void setSlotsToSetupPose();
  void setTimeScale(float scale);
  float getTimeScale() const;
  // Length in seconds of the named animation; 0 when there is none.
  float findAnimationDuration(const std::string& name) const;
  // Name of the track's current animation; "" when the track is empty.
  std::string getCurrentAnimationName(int track = 0) const;
  // Called for every Complete event (each loop end, or the end of a one-shot entry).
  void setCompleteListener(Listener listener) { onComplete_ = std::move(listener); }
  void setStartListener(Listener listener) { onStart_ = std::move(listener); }
  void setEndListener(Listener listener) { onEnd_ = std::move(listener); }

  Slot* findSlot(const std::string& name);
  Bone* findBone(const std::string& name);
  void setSlotColor(const std::string& slot, Color4F color);
  void setSlotAlpha(const std::string& slot, float alpha);
  // Shows the skin's attachment `key` on the slot ("" hides it). False when the slot is unknown.
  bool setAttachment(const std::string& slot, const std::string& key);
  bool setSkin(const std::string& name);

  Skeleton* getSkeleton() { return skeleton_.get(); }
  const Skeleton* getSkeleton() const { return skeleton_.get(); }
  AnimationState* getState() { return state_.get(); }
  const AnimationState* getState() const { return state_.get(); }
  // Axis-aligned bounds of the drawn regions, in node space (empty rect when nothing shows).
  Rect getSkeletonBounds() const;

  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

 private:
  bool initWithData(std::shared_ptr<const SkeletonData> data);
  void pose();
  Slot* slotOrLog(const std::string& name);
  void warnOnce(const std::string& what);
  void flush(Renderer& renderer);

  std::unique_ptr<Skeleton> skeleton_;
  std::unique_ptr<AnimationState> state_;
  Listener onComplete_, onStart_, onEnd_;
  std::unordered_set<std::string> warned_;
  // Batch being built while drawing.
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
  Texture* batchTexture_ = nullptr;
  BlendFunc batchBlend_;
};

}  // namespace mew
