#pragma once
// The scene that runs while the Director replaces one scene by another with a transition. It
// holds the outgoing and the incoming scene (not as children), keeps both running for its
// duration, draws them as its kind describes (see Director.h), and at the end asks the Director
// to make the incoming scene current without entering it again. Made only by the Director.
#include "engine/director/Director.h"
#include "engine/render/Texture.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace mew {

class TransitionScene : public Scene {
 public:
  TransitionScene(Transition kind, float duration, Scene* incoming);
  bool isTransition() const override { return true; }

  Transition getKind() const { return kind_; }
  float getDuration() const { return duration_; }
  Scene* getOutScene() const { return out_.get(); }
  Scene* getInScene() const { return in_.get(); }
  // 0..1 through the transition.
  float getProgress() const;

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

  // Grid size of the tiled fades and the factor of tile (i, j) at progress t (see Director.h).
  static void gridSize(Size win, int& gx, int& gy);
  static float tileFactor(Transition kind, int i, int j, int gx, int gy, float t);

  bool isFinished() const { return finished_; }

  // Set by the Director at the switch that starts the transition: the scene shown until now
  // (may be null) and whether it is to be cleaned up at the end (it left the stack).
  void setOutScene(Scene* outgoing, bool cleanupAtEnd);
  // Set by the Director at the switch that ends the transition: whether the incoming scene
  // stays as the running one (the normal end) or leaves too (it was replaced meanwhile), and
  // whether it is then to be cleaned up.
  void setIncomingStays(bool stays, bool cleanupIfLeaving);

  void update(float dt) override;

 private:
  void finish();
  void applyProgress();
  void drawTiles(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity);
  // Makes the offscreen target of the tiled fades once; false when the renderer has none.
  bool tilesFromTarget(Renderer& renderer);
  // The design-space bounds of the tiles that are not whole now; false when every tile is.
  bool openArea(Rect& area) const;

  Transition kind_;
  float duration_;
  RefPtr<Scene> out_, in_;
  RefPtr<LayerColor> curtain_;
  double elapsed_ = 0;
  bool finished_ = false;
  bool cleanupOut_ = true;
  bool inStays_ = true;
  bool cleanupIn_ = false;
  RefPtr<Texture> target_;
  bool targetTried_ = false;
};

}  // namespace mew
