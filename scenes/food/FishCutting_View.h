#pragma once
// Level 3, fish cutting (second scene of the meal): the caught fish slides in on a cutting board
// and falls apart into three segments drawn side by side; the knife slides in from the right.
// The player drags the knife onto the first segment, where it stays lying on the fish, and then
// chops twice with a finger moving over it: the first chop turns segment 1 into a piece, the
// second segments 2 and 3. The knife leaves and the scene hands over to the cooking scene.
//
// Built on Activity_View with the right-hand eased bar (never opened) and tool exchange B (not
// used); one step (Tool_Step 0), the step machine keyed by the value before the increment. The
// knife's tag tells its state: −1 in the tray, 1 lying on the fish, 2 once the fish is cut.
// A chop needs a touch that moves while it is on the knife; a touch that only begins on it does
// nothing. The knife is tall (it is the fruit-cutting scene's knife too), so while dragged it is
// held by its middle: the probe from the centre of its box then starts at the finger, and the
// drop happens where the hint leads, on the fish. Lying on the fish it stands on its point.
#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

class FishCutting_View : public Activity_View {
 public:
  static constexpr int kSegments = 3;
  static const mew::Vec2 kSegmentPosition[kSegments];
  static const mew::Vec2 kPiecePosition[kSegments];
  // Where the knife waits before chop 1 and 2, and where it comes down.
  static const mew::Vec2 kKnifeRest[2];
  static const mew::Vec2 kKnifeCut[2];
  // Side of the knife's square probe, whose lower-left corner is the dragged knife's centre.
  static constexpr float kKnifeProbe = 70;

  FishCutting_View();
  static mew::RefPtr<mew::Scene> createScene();

  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tool_End() override;
  void View_Done() override;
  void onTouchesMoved(mew::Touch* touch, mew::Event* event) override;

  // The placing test, run on every move while the knife is dragged.
  void Knife_Action();

  mew::Sprite* Segment(int n) const { return Fish_Segment[n - 1]; }
  mew::Sprite* Piece(int n) const { return Fish_Piece[n - 1]; }

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- fields --------------------------------------------------------------------------------
  mew::Sprite* Cutting_Board = nullptr;
  mew::Sprite* Whole_Fish = nullptr;
  mew::Sprite* Fish_Segment[kSegments] = {};
  mew::Sprite* Fish_Piece[kSegments] = {};
  mew::Sprite* Knife = nullptr;
  // Number of the next chop, 1 or 2; 3 once the fish is cut.
  int Cut_Index = 1;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Pose() override;
  void Tool_Action() override;

 private:
  // One chop: the knife comes down, then the segments of chop `Cut_Index` turn into pieces.
  void Chop();
  void Cut();
};
