/*
 * Plays a skeleton as a scene node: it advances the animation state, applies it to the skeleton
 * and draws the result as batched quads. The update step changes state and pose, while draw only
 * reads the pose and fills the batch members, which flush sends out and empties. A node whose data
 * failed to load has neither skeleton nor state, so the methods test for that before using them.
 * Animation events pass through one internal listener to the callbacks stored on the node.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/skeleton/RegionAttachment.h"
#include "engine/skeleton/SkeletonCache.h"

namespace mew {
namespace {

constexpr uint32_t kOne = 1, kOneMinusSrcColor = 0x0301, kSrcAlpha = 0x0302, kOneMinusSrcAlpha = 0x0303,
                   kDstColor = 0x0306;

// Premultiplied pages already carry alpha in their colours, so Normal and Additive use a source
// factor of one for them instead of source alpha. Multiply and Screen use the same factors for
// both kinds of page.
BlendFunc blendFor(SlotBlend mode, bool pma) {
  switch (mode) {
    case SlotBlend::Additive:
      return {pma ? kOne : kSrcAlpha, kOne};
    case SlotBlend::Multiply:
      return {kDstColor, kOneMinusSrcAlpha};
    case SlotBlend::Screen:
      return {kOne, kOneMinusSrcColor};
    case SlotBlend::Normal:
      break;
  }
  return {pma ? kOne : kSrcAlpha, kOneMinusSrcAlpha};
}

// Clamps to the range 0 to 1 and rounds to the nearest byte; 0.5 gives 127.5 + 0.5, which is 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

}  // namespace

SkeletonAnimation::SkeletonAnimation() = default;

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithJsonFile(const std::string& jsonFile,
                                                                const std::string& atlasFile, float scale) {
  RefPtr<SkeletonAnimation> node(new SkeletonAnimation());
  node->init();
  std::string error;
  auto data = SkeletonCache::shared().get(jsonFile, atlasFile, scale, error);
  if (!data) {
    log("SkeletonAnimation: cannot load %s: %s", jsonFile.c_str(), error.c_str());
    return node;
  }
  node->initWithData(std::move(data));
  return node;
}

RefPtr<SkeletonAnimation> SkeletonAnimation::createWithData(std::shared_ptr<const SkeletonData> data) {
  RefPtr<SkeletonAnimation> node(new SkeletonAnimation());
  node->init();
  if (data) node->initWithData(std::move(data));
  return node;
}

bool SkeletonAnimation::initWithData(std::shared_ptr<const SkeletonData> data) {
  skeleton_ = std::make_unique<Skeleton>(data);
  state_ = std::make_unique<AnimationState>(data);
  // The callbacks are looked up when an event arrives, so a listener set or replaced after loading
  // still takes effect. An event that is neither Complete nor Start goes to the end callback.
  state_->setListener([this](const AnimationState::TrackEvent& ev) {
    const Listener& l = ev.type == AnimationState::EventType::Complete ? onComplete_
                        : ev.type == AnimationState::EventType::Start  ? onStart_
                                                                       : onEnd_;
    if (l) l(ev);
  });
  scheduleUpdate();
  return true;
}

void SkeletonAnimation::warnOnce(const std::string& what) {
  // The set stops growing at 256 messages; after that new messages are dropped too, which bounds
  // both memory and log output.
  if (warned_.size() < 256 && warned_.insert(what).second) log("SkeletonAnimation: %s", what.c_str());
}

// Applying the state changes only local values, so the world transforms have to be recomputed
// afterwards or drawing would use the previous pose.
void SkeletonAnimation::pose() {
  state_->apply(*skeleton_);
  skeleton_->updateWorldTransform();
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop) {
  if (!skeleton_) return false;
  RefPtr<SkeletonAnimation> hold(this);  // a listener may remove this node
  if (!state_->setAnimation(track, name, loop)) {
    warnOnce("no animation \"" + name + "\" (or bad track " + std::to_string(track) + ")");
    return false;
  }
  pose();
  return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay) {
  if (!skeleton_) return false;
  // Keeps the node alive until the call returns, even if a listener drops the last other reference
  // to it.
  RefPtr<SkeletonAnimation> hold(this);
  if (!state_->addAnimation(track, name, loop, delay)) {
    warnOnce("no animation \"" + name + "\" (or bad track " + std::to_string(track) + ")");
    return false;
  }
  return true;
}

void SkeletonAnimation::clearTrack(int track) {
  if (!skeleton_) return;
  RefPtr<SkeletonAnimation> hold(this);
  state_->clearTrack(track);
}

void SkeletonAnimation::clearTracks() {
  if (!skeleton_) return;
  RefPtr<SkeletonAnimation> hold(this);
  state_->clearTracks();
}

void SkeletonAnimation::setToSetupPose() {
  if (!skeleton_) return;
  skeleton_->setToSetupPose();
  // The reset touches local bone values only; without this step the node would still be drawn in
  // its old pose.
  skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setBonesToSetupPose() {
  if (!skeleton_) return;
  skeleton_->setBonesToSetupPose();
  skeleton_->updateWorldTransform();
}

void SkeletonAnimation::setSlotsToSetupPose() {
  // Colours, attachments and draw order do not feed the bone matrices, so no transform update
  // follows.
  if (skeleton_) skeleton_->setSlotsToSetupPose();
}

void SkeletonAnimation::setTimeScale(float scale) {
  if (state_) state_->setTimeScale(scale);
}

float SkeletonAnimation::getTimeScale() const { return state_ ? state_->getTimeScale() : 1; }

float SkeletonAnimation::findAnimationDuration(const std::string& name) const {
  if (!skeleton_) return 0;
  const Animation* a = skeleton_->data().findAnimation(name);
  return a ? a->duration() : 0;
}

std::string SkeletonAnimation::getCurrentAnimationName(int track) const {
  const Animation* a = state_ ? state_->getCurrent(track) : nullptr;
  return a ? a->name() : std::string();
}

// Used by the setters, where an unknown name is worth a log line; findSlot makes the same lookup
// silently. Null also covers an empty node, which logs nothing here.
Slot* SkeletonAnimation::slotOrLog(const std::string& name) {
  if (!skeleton_) return nullptr;
  Slot* s = skeleton_->findSlot(name);
  if (!s) warnOnce("no slot \"" + name + "\"");
  return s;
}

Slot* SkeletonAnimation::findSlot(const std::string& name) {
  return skeleton_ ? skeleton_->findSlot(name) : nullptr;
}
Bone* SkeletonAnimation::findBone(const std::string& name) {
  return skeleton_ ? skeleton_->findBone(name) : nullptr;
}

void SkeletonAnimation::setSlotColor(const std::string& name, Color4F color) {
  if (Slot* s = slotOrLog(name)) {
    auto c = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    s->color = {c(color.r), c(color.g), c(color.b), c(color.a)};
  }
}

void SkeletonAnimation::setSlotAlpha(const std::string& name, float alpha) {
  if (Slot* s = slotOrLog(name)) s->color.a = std::clamp(alpha, 0.0f, 1.0f);
}

bool SkeletonAnimation::setAttachment(const std::string& slot, const std::string& key) {
  Slot* s = slotOrLog(slot);
  if (!s) return false;
  // A slot was found, so the skeleton exists. An unknown key still returns true and leaves the
  // slot showing nothing.
  skeleton_->setAttachment(s->data->index, key);
  return true;
}

bool SkeletonAnimation::setSkin(const std::string& name) {
  if (!skeleton_) return false;
  if (!skeleton_->setSkin(name)) {
    warnOnce("no skin \"" + name + "\"");
    return false;
  }
  return true;
}

void SkeletonAnimation::update(float dt) {
  if (!skeleton_) return;
  RefPtr<SkeletonAnimation> hold(this);  // listeners may remove this node
  state_->update(dt);
  // Posing comes after the state has advanced, so the bones match the new time.
  if (skeleton_) pose();
}

Rect SkeletonAnimation::getSkeletonBounds() const {
  if (!skeleton_) return {};
  // The box starts inside out, so the first corner replaces all four limits.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  bool any = false;
  for (int index : skeleton_->drawOrder()) {
    const Slot& slot = skeleton_->slots()[index];
    if (!slot.attachment || !slot.attachment->isRegion()) continue;
    Vec2 p[4];
    static_cast<const RegionAttachment*>(slot.attachment)->computeWorldVertices(*slot.bone, p);
    for (const Vec2& q : p) {
      x0 = std::min(x0, q.x);
      y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x);
      y1 = std::max(y1, q.y);
    }
    any = true;
  }
  return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

// Sends the current batch with the texture and blend stored for it. Clearing the vectors keeps
// their capacity, so later batches can reuse the memory.
void SkeletonAnimation::flush(Renderer& renderer) {
  if (!indices_.empty())
    renderer.drawTriangles(batchTexture_, vertices_.data(), vertices_.size(), indices_.data(),
                           indices_.size(), batchBlend_);
  vertices_.clear();
  indices_.clear();
}

void SkeletonAnimation::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (!skeleton_) return;
  const float opacity = displayedOpacity(parentOpacity) / 255.0f;
  if (opacity <= 0) return;
  const Color3B nc = getColor();
  const Color4F& sc = skeleton_->color;
  // Node and skeleton colours are the same for the whole draw, so they are combined once before
  // the slot loop.
  const float baseR = nc.r / 255.0f * sc.r, baseG = nc.g / 255.0f * sc.g, baseB = nc.b / 255.0f * sc.b;
  const float baseA = opacity * sc.a;
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  static const uint16_t kQuad[6] = {0, 1, 2, 2, 3, 0};
  for (int index : skeleton_->drawOrder()) {
    const Slot& slot = skeleton_->slots()[index];
    if (!slot.attachment || !slot.attachment->isRegion()) continue;
    const auto& region = *static_cast<const RegionAttachment*>(slot.attachment);
    float a = baseA * slot.color.a * region.color.a;
    if (a <= 0) continue;
    const Atlas::Page* page = region.atlasPage;
    Texture* texture = page ? page->texture.get() : nullptr;
    bool pma = page && page->pma;
    BlendFunc blend = blendFor(slot.data->blend, pma);
    // Indices are 16 bits wide, so a batch is also split before it outgrows them: at 65532
    // vertices, four more would make 65536 and the batch is sent first.
    if (!indices_.empty() && (texture != batchTexture_ || blend != batchBlend_ ||
                              vertices_.size() + 4 > std::numeric_limits<uint16_t>::max())) {
      flush(renderer);
    }
    // Set only after the flush, which still needs the texture and blend of the previous batch.
    batchTexture_ = texture;
    batchBlend_ = blend;
    float r = baseR * slot.color.r * region.color.r, g = baseG * slot.color.g * region.color.g,
          b = baseB * slot.color.b * region.color.b;
    // The blend factor for these pages does not multiply by alpha, so the faded colour is computed
    // here: red 1 with alpha 0.5 becomes 0.5. Other pages leave this to the blend stage.
    if (pma) {
      r *= a;
      g *= a;
      b *= a;
    }
    const Color4B color{toByte(r), toByte(g), toByte(b), toByte(a)};
    // Bone to design space in one affine step (bone matrix a b / c d maps local x, y).
    const Bone& bone = *slot.bone;
    const AffineTransform m =
        world * AffineTransform{bone.a, bone.c, bone.b, bone.d, bone.worldX, bone.worldY};
    const size_t first = vertices_.size();
    // Indices count from the start of the batch: the second quad has base 4 and gets 4, 5, 6, 6,
    // 7, 4.
    const uint16_t base = static_cast<uint16_t>(first);
    // Fields are written in place: a whole Vertex built on the stack and copied stalls on
    // store forwarding.
    vertices_.resize(first + 4);
    // Taken after the resize, which may move the vertices.
    Vertex* out = &vertices_[first];
    for (int i = 0; i < 4; ++i) {
      out[i].position = m.apply(region.offsets[i]);
      out[i].color = color;
      out[i].uv = region.uvs[i];
    }
    for (uint16_t i : kQuad) indices_.push_back(static_cast<uint16_t>(base + i));
  }
  // Sends the last batch, which no later slot would trigger.
  flush(renderer);
}

}  // namespace mew
