// Feeds arbitrary bytes to the skeleton JSON loader, then poses whatever loads: every animation at
// a few times (looping and not) through an animation state, with world transforms and region
// vertices, so the runtime is exercised on every structure the loader accepts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonJson.h"

namespace {

const char* kAtlas =
    "rig.png\nsize: 64, 32\nred\nbounds: 0, 0, 16, 16\ngreen\nbounds: 16, 0, 16, 16\n"
    "blue\nbounds: 32, 0, 16, 16\nrotate: 90\nyellow\nbounds: 48, 0, 16, 16\noffsets: 1, 2, 20, 20\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::shared_ptr<mew::Atlas> atlas = [] {
    std::string error;
    return mew::Atlas::parse(kAtlas, error);
  }();
  std::string error;
  auto skeletonData = mew::SkeletonJson::parse(std::string(reinterpret_cast<const char*>(data), size), atlas,
                                               size % 2 ? 0.5f : 1.0f, error);
  if (!skeletonData) return 0;
  mew::Skeleton skeleton(skeletonData);
  mew::AnimationState state(skeletonData);
  for (const mew::Animation& a : skeletonData->animations) {
    for (bool loop : {true, false}) {
      state.setAnimation(0, a.name(), loop);
      for (float dt : {0.0f, 0.1f, 0.5f, 3.0f}) {
        state.update(dt);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
      }
    }
    skeleton.setToSetupPose();
  }
  for (const mew::Slot& slot : skeleton.slots()) {
    if (!slot.attachment || !slot.attachment->isRegion()) continue;
    mew::Vec2 v[4];
    static_cast<const mew::RegionAttachment*>(slot.attachment)->computeWorldVertices(*slot.bone, v);
  }
  return 0;
}
