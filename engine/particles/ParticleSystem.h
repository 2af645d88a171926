#pragma once
// A scene-graph node that emits and draws particles as set up by a particle property list
// (ParticleData, shared and cached by file name). The node owns only its live particles.
//
// Simulation, each scheduled update (priority 1: after actions and default updates). The update
// is scheduled in onEnter and removed in onExit, so only a running system is known to the
// scheduler: a system that never enters a scene, or leaves it without cleanup, is held by
// nobody but its owners and is freed with them. A system that leaves and enters again goes on
// where it stood. Each update: while active, emitCounter grows by dt (when below the maximum) and
// floor(emitCounter * rate) particles are born, rate = maxParticles / life; elapsed grows, and a
// finite duration that is passed stops the system. Then every particle ages by dt and dies at
// ttl <= 0; the rest integrate (gravity mode: radial, tangential and gravity acceleration; radius
// mode: angle and radius around the origin). Colours, sizes and spins move linearly from their
// start to their end values over each particle's life ("-1" end size / end radius: no change).
// Spawn values draw from Random::shared(), so seeded runs repeat.
//
// sourcePosition of the file becomes the node's position at creation. Position types: Free
// (default; live particles stay where they were born in the world), Relative (they stay behind
// when the node moves inside its parent, and follow the parent), Grouped (they move with the
// node). stopSystem: no new particles, the living finish their lives. resetSystem: emission
// restarts from zero and every live particle dies at the next update. With auto-remove on, the
// node removes itself from its parent once stopped and empty.
//
// Drawing: one square quad per particle (side = size, turned clockwise by its spin), all in one
// drawTriangles call with the file's blend function; the node's displayed opacity multiplies
// each particle's alpha.
//
// A missing or malformed list (or a missing texture) gives an empty system that never emits,
// is never active, reports duration 0, and one log line; never null. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleData.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace mew {

class ParticleSystem : public Node {
 public:
  enum class PositionType { Free, Relative, Grouped };

  static RefPtr<ParticleSystem> create(const std::string& plist);
  static RefPtr<ParticleSystem> createWithData(std::shared_ptr<const ParticleData> data);
  ParticleSystem();

  bool isValid() const { return data_ != nullptr; }
  const ParticleData* getData() const { return data_.get(); }

  void stopSystem();
  void resetSystem();
  bool isActive() const { return active_; }
  // True once stopped with no particle left.
  bool isFinished() const { return !active_ && particles_.empty(); }

  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }
  float getElapsed() const { return elapsed_; }
  float getLife() const { return life_; }
  void setLife(float life) { life_ = life; }
  float getLifeVar() const { return lifeVar_; }
  void setLifeVar(float v) { lifeVar_ = v; }
  float getEmissionRate() const { return rate_; }
  void setEmissionRate(float rate) { rate_ = rate < 0 ? 0 : rate; }
  int getTotalParticles() const { return total_; }
  // Capped at ParticleData::kMaxParticles.
  void setTotalParticles(int n);
  int getParticleCount() const { return static_cast<int>(particles_.size()); }
  EmitterMode getEmitterMode() const { return data_ ? data_->mode : EmitterMode::Gravity; }

  // Start and end colours of particles born from now on (the list's values until set; the
  // list's colour variances still apply around them).
  void setStartColor(Color4F c) { startColor_ = c; }
  void setEndColor(Color4F c) { endColor_ = c; }
  Color4F getStartColor() const { return startColor_; }
  Color4F getEndColor() const { return endColor_; }

  void setPositionType(PositionType t) { positionType_ = t; }
  PositionType getPositionType() const { return positionType_; }
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  bool isAutoRemoveOnFinish() const { return autoRemove_; }
  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc getBlendFunc() const { return blend_; }
  Texture* getTexture() const { return data_ ? data_->texture.get() : nullptr; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void draw(Renderer& renderer, const AffineTransform& world, uint8_t parentOpacity) override;

  struct Particle {
    Vec2 pos;       // relative to the emitter origin, node space
    Vec2 startPos;  // Free: emitter origin in world space at birth; Relative: node position
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float ttl = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode (radians).
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  void initWithData(std::shared_ptr<const ParticleData> data);
  void spawn(int count);

  std::shared_ptr<const ParticleData> data_;
  std::vector<Particle> particles_;
  bool active_ = false;
  float duration_ = 0, elapsed_ = 0, emitCounter_ = 0, rate_ = 0;
  float life_ = 0, lifeVar_ = 0;
  Color4F startColor_, endColor_;
  int total_ = 0;
  PositionType positionType_ = PositionType::Free;
  bool autoRemove_ = false;
  BlendFunc blend_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
};

}  // namespace mew
