#pragma once
// Level 3, fish cooking (third scene of the meal): the three cut pieces lie on a plate and the
// player seasons them: salt (step 0), black pepper (step 1), then lemon juice (step 2). Each tool
// is dragged once onto the fish; the scene then plays the whole seasoning by itself (five shakes
// over each piece, or three squeezes) and brings the next tool. After the lemon the scene hands
// over to the eating scene.
//
// Built on Activity_View with the right-hand eased bar (never opened) and tool exchange B (not
// used); the step machine is keyed by the value of Tool_Step before the increment. A tray tool
// may be taken while its tag is −1; the salt and the pepper get tag 1 when they start seasoning
// and leave the screen with the dragged tool instead of going back to the tray.
#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

namespace mew {
class ParticleSystem;
}  // namespace mew

class Fish_Making_View : public Activity_View {
 public:
  static constexpr int kPieces = 3;
  // Resting places of the plate and the pieces once they have slid in by 1000 points.
  static const mew::Vec2 kPieceStart[kPieces];
  // The fish area of the placing test.
  static const mew::Rect kFishBox;
  // Where the hint leads every tool.
  static const mew::Vec2 kHintTarget;
  // The shaker's stops over pieces 1 to 3, and the lemon's squeeze places and drop points.
  static const mew::Vec2 kShakePlace[kPieces];
  static const mew::Vec2 kSqueezePlace[kPieces];
  static const mew::Vec2 kDropPoint[kPieces];

  Fish_Making_View();
  static mew::RefPtr<mew::Scene> createScene();

  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tool_End() override;
  void View_Done() override;

  // The placing test of each step, run on every move while its tool is dragged.
  void Salt_Action();
  void BlackPaper_Action();
  void Lemon_Action();

  mew::Sprite* Piece(int n) const { return Fish_Piece[n - 1]; }
  mew::Sprite* Salt_Of(int n) const { return Salt_Layer[n - 1]; }
  mew::Sprite* Pepper_Of(int n) const { return BlackPaper_Layer[n - 1]; }
  // The tray tool of the current step (null outside steps 0 to 2).
  mew::Sprite* Step_Tool() const;

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- fields --------------------------------------------------------------------------------
  mew::Sprite* Fish_Plate = nullptr;
  mew::Sprite* Fish_Piece[kPieces] = {};
  mew::Sprite* Salt_Layer[kPieces] = {};
  mew::Sprite* BlackPaper_Layer[kPieces] = {};
  mew::Sprite* Salt = nullptr;
  mew::Sprite* BlackPaper = nullptr;
  mew::Sprite* Lemon = nullptr;
  mew::ParticleSystem* Salt_Particle = nullptr;
  mew::ParticleSystem* BlackPaper_Particle = nullptr;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Action() override;

 private:
  // The test shared by the three actions: the tool's strip meets the fish and `tool` is free.
  bool Placed_On_Fish(const mew::Sprite* tool) const;
  // The shaker's whole run over the three pieces, with `layers` fading in and `dust` falling.
  void Season(mew::Sprite* const* layers, mew::ParticleSystem* dust);
  void Squeeze(int k);
  void Seasoning_End();
};
