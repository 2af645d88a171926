#pragma once
// The scene that runs while the Director replaces one scene by another with a transition. It
// holds the outgoing and the incoming scene (not as children), keeps both running for its
// duration, draws them as its kind describes (see Director.h), and at the end asks the Director
// to make the incoming scene current without entering it again. Made only by the Director.
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace mew {

class TransitionScene : public Scene {
 public:
  TransitionScene(Transition kind, float duration, Scene* outgoing, Scene* incoming);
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

  // Set by the Director when the switch away from this scene should also clean up the
  // outgoing scene (it was replaced, not pushed over).
  void setCleanupOutgoing(bool cleanup) { cleanupOut_ = cleanup; }

 private:
  void finish();
  void drawTiles(Renderer& renderer, const AffineTransform& parentWorld, uint8_t parentOpacity);

  Transition kind_;
  float duration_;
  RefPtr<Scene> out_, in_;
  RefPtr<LayerColor> curtain_;
  double elapsed_ = 0;
  bool finished_ = false;
  bool cleanupOut_ = true;
};

}  // namespace mew
