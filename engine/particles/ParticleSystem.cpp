/*
 * Emits, moves and draws the particles of one emitter, using settings shared through ParticleData.
 * initWithData copies the values that belong to this system, and onEnter starts the updates. Each
 * update spawns what the emission rate allows, then ages and moves the live particles and swaps
 * out the dead; draw turns the survivors into one batch of textured quads. Without data the node
 * still exists, but update and draw return at once.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace mew {
namespace {

// Scales a variance: a base of 10 with a variance of 3 gives values from 7 to 13.
float rand11() { return Random::shared().uniformFloat(-1.0f, 1.0f); }
float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
// Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); }

}  // namespace

ParticleSystem::ParticleSystem() = default;

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plist) {
  std::string error;
  auto data = ParticleData::load(plist, error);
  // A failed load is logged and the caller still gets a node, one that emits and draws nothing.
  if (!data) log("ParticleSystem: cannot load %s: %s", plist.c_str(), error.c_str());
  return createWithData(std::move(data));
}

RefPtr<ParticleSystem> ParticleSystem::createWithData(std::shared_ptr<const ParticleData> data) {
  RefPtr<ParticleSystem> node(new ParticleSystem());
  node->init();
  if (data) node->initWithData(std::move(data));
  return node;
}

// `data` must not be null; createWithData checks that before calling.
void ParticleSystem::initWithData(std::shared_ptr<const ParticleData> data) {
  data_ = std::move(data);
  total_ = std::clamp(data_->maxParticles, 0, ParticleData::kMaxParticles);
  duration_ = data_->duration;
  life_ = data_->life;
  lifeVar_ = data_->lifeVar;
  startColor_ = data_->startColor;
  endColor_ = data_->endColor;
  // Sized so the system fills up in about one lifetime: 100 particles living 2 seconds give 50 per
  // second. The floor of 0.001 avoids dividing by a zero life.
  rate_ = total_ > 0 ? total_ / std::max(life_, 0.001f) : 0;
  blend_ = data_->blend;
  particles_.reserve(static_cast<size_t>(total_));
  setPosition(data_->sourcePosition);
  active_ = true;
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  if (data_) scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

// Shrinking drops particles from the end of the list at once. The emission rate stays as it was.
void ParticleSystem::setTotalParticles(int n) {
  total_ = std::clamp(n, 0, ParticleData::kMaxParticles);
  if (static_cast<int>(particles_.size()) > total_) particles_.resize(static_cast<size_t>(total_));
}

// Ends emission only; live particles go on ageing in update until they expire.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  if (!data_) return;
  active_ = true;
  elapsed_ = 0;
  // With no time left they are removed in the next update. They still take up room in its emission
  // step, which runs before the removal.
  for (Particle& p : particles_) p.ttl = 0;
}

// Needs data_ set and a `count` that fits under total_; update sees to both.
void ParticleSystem::spawn(int count) {
  const ParticleData& d = *data_;
  // Records where the emitter was at birth: in world space for Free, in the parent's space for
  // Relative. The remaining type stays at zero, and draw does not use it.
  Vec2 origin = positionType_ == PositionType::Free       ? getNodeToWorldTransform().apply({0, 0})
                : positionType_ == PositionType::Relative ? getPosition()
                                                          : Vec2();
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.ttl = std::max(0.0f, life_ + lifeVar_ * rand11());
    // Turns a total change into a change per second. A particle with no lifetime gets 0 instead of
    // a division by zero, and is removed later in the same update.
    const float inv = p.ttl > 0 ? 1 / p.ttl : 0;
    // Only the variance goes in here, because initWithData has already made the source position
    // the node's own position.
    p.pos = {d.sourcePositionVar.x * rand11(), d.sourcePositionVar.y * rand11()};
    Color4F start{clamp01(startColor_.r + d.startColorVar.r * rand11()),
                  clamp01(startColor_.g + d.startColorVar.g * rand11()),
                  clamp01(startColor_.b + d.startColorVar.b * rand11()),
                  clamp01(startColor_.a + d.startColorVar.a * rand11())};
    Color4F end{
        clamp01(endColor_.r + d.endColorVar.r * rand11()), clamp01(endColor_.g + d.endColorVar.g * rand11()),
        clamp01(endColor_.b + d.endColorVar.b * rand11()), clamp01(endColor_.a + d.endColorVar.a * rand11())};
    p.color = start;
    // Going from 1 to 0 over 2 seconds gives -0.5 per second.
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};
    float startSize = std::max(0.0f, d.startSize + d.startSizeVar * rand11());
    p.size = startSize;
    if (d.endSize != -1) {
      float endSize = std::max(0.0f, d.endSize + d.endSizeVar * rand11());
      p.deltaSize = (endSize - startSize) * inv;
    }
    float startSpin = d.startSpin + d.startSpinVar * rand11();
    float endSpin = d.endSpin + d.endSpinVar * rand11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;
    p.startPos = origin;
    float a = degToRad(d.angle + d.angleVar * rand11());
    if (d.mode == EmitterMode::Gravity) {
      float speed = d.speed + d.speedVar * rand11();
      p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
      p.radialAccel = d.radialAccel + d.radialAccelVar * rand11();
      p.tangentialAccel = d.tangentialAccel + d.tangentialAccelVar * rand11();
      // Heading straight up is 90 degrees, stored as -90; draw negates it again, so the quad turns
      // to face its path. This replaces the start spin, while deltaRotation still applies.
      if (d.rotationIsDir) p.rotation = -radToDeg(std::atan2(p.dir.y, p.dir.x));
    } else {
      float startRadius = d.startRadius + d.startRadiusVar * rand11();
      float endRadius = d.endRadius + d.endRadiusVar * rand11();
      p.radius = startRadius;
      // Tests the setting and not the randomised value, so a variance cannot hide the -1.
      p.deltaRadius = d.endRadius == -1 ? 0 : (endRadius - startRadius) * inv;
      p.angle = a;
      // Holds radians per second despite its name, matching `angle`.
      p.degreesPerSecond = degToRad(d.rotatePerSecond + d.rotatePerSecondVar * rand11());
    }
    particles_.push_back(p);
  }
}

void ParticleSystem::update(float dt) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!data_ || !(dt > 0)) return;
  RefPtr<ParticleSystem> hold(this);  // auto-remove below may drop the parent's reference
  if (active_ && rate_ > 0) {
    const float interval = 1 / rate_;
    int count = static_cast<int>(particles_.size());
    if (count < total_) emitCounter_ += dt;
    if (emitCounter_ < 0) emitCounter_ = 0;
    // At 50 per second the interval is 0.02, so 0.05 saved seconds emit 2 particles and 0.01
    // carries over to the next frame. The free room under total_ caps the number.
    int emit = static_cast<int>(std::min(static_cast<float>(total_ - count), emitCounter_ / interval));
    if (emit > 0) {
      spawn(emit);
      emitCounter_ -= interval * emit;
    }
    elapsed_ += dt;
    if (duration_ != -1 && duration_ < elapsed_) stopSystem();
  }
  const ParticleData& d = *data_;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.ttl -= dt;
    if (p.ttl <= 0) {
      // The last particle fills the gap, so removal is cheap but order is not kept. `i` stays put
      // because the moved particle has not been updated yet.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    if (d.mode == EmitterMode::Gravity) {
      Vec2 radial;
      float len = p.pos.length();
      // A particle exactly at the centre has no outward direction, and normalising would divide by
      // zero.
      if (len > 0) radial = p.pos / len;
      // The outward direction turned 90 degrees counterclockwise: (1, 0) becomes (0, 1).
      Vec2 tangential(-radial.y, radial.x);
      Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + d.gravity;
      p.dir += accel * dt;
      // The flip factor reverses the whole step, x included; in radius mode below it affects y
      // alone.
      p.pos += p.dir * (dt * d.yCoordFlipped);
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      // Position is recomputed from angle and radius, not accumulated: angle 0 with radius 10
      // gives x = -10.
      p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius * d.yCoordFlipped};
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    ++i;
  }
  // Waits until emission has stopped and the last particle is gone.
  if (autoRemove_ && !active_ && particles_.empty() && getParent()) {
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
  }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) {
  if (!data_ || particles_.empty()) return;
  const float opacity = displayedOpacity(parentOpacity) / 255.0f;
  if (opacity <= 0) return;
  const AffineTransform toNode = world.inverse();
  const Vec2 nodePosition = getPosition();
  // The buffers keep their largest size from frame to frame; only the first `quads` quads are
  // written and drawn. The index pattern depends only on a quad's number, so it is made once.
  const size_t most = particles_.size();
  if (vertices_.size() < most * 4) vertices_.resize(most * 4);
  while (indices_.size() < most * 6) {
    // Quad 1 starts at vertex 4 and uses 4, 5, 6, 6, 5, 7. With at most 10000 particles the
    // highest index is 39999, which fits 16 bits; raising kMaxParticles past 16384 would break
    // that.
    const uint16_t base = static_cast<uint16_t>(indices_.size() / 6 * 4);
    for (uint16_t k : {0, 1, 2, 2, 1, 3}) indices_.push_back(static_cast<uint16_t>(base + k));
  }
  size_t quads = 0;
  for (const Particle& p : particles_) {
    // Free brings the birth point from world into node space, since world.apply follows below.
    // Relative takes off the node's movement since birth: a node gone from x = 10 to 15 shifts the
    // quad by -5, so it stays put in the parent.
    Vec2 c = p.pos;
    if (positionType_ == PositionType::Free)
      c += toNode.apply(p.startPos);
    else if (positionType_ == PositionType::Relative)
      c -= nodePosition - p.startPos;
    Color4B color{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a * opacity)};
    // Invisible particles take no quad, which is why `quads` is counted apart from the particles.
    if (color.a == 0) continue;
    float h = p.size / 2;
    float cr = 1, sr = 0;
    if (p.rotation != 0) {
      // Negated because positive rotation is clockwise here, while this sine and cosine formula
      // turns counterclockwise with y up.
      float r = -degToRad(p.rotation);
      cr = std::cos(r);
      sr = std::sin(r);
    }
    // The corner order has to match the index pattern above and the texture coordinates below,
    // where v = 1 is the bottom edge.
    const Vec2 corners[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};  // BL, BR, TL, TR
    const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Vertex* out = &vertices_[quads * 4];
    for (int k = 0; k < 4; ++k) {
      Vec2 q(c.x + corners[k].x * cr - corners[k].y * sr, c.y + corners[k].x * sr + corners[k].y * cr);
      out[k].position = world.apply(q);
      out[k].color = color;
      out[k].uv = uvs[k];
    }
    ++quads;
  }
  if (quads > 0)
    renderer.drawTriangles(data_->texture.get(), vertices_.data(), quads * 4, indices_.data(), quads * 6,
                           blend_);
}

}  // namespace mew
