#pragma once
// Level 3, the first scene of the juice chain that the eating scene pushes on top of itself: an
// apple and a banana are cut on a board and put into a bowl. In order: the apple is dragged
// from the side plate onto the board (step 0); the knife is dragged onto the blinking cut line
// and pressed down, three times, halving the apple and then each half (steps 1 to 6, the two
// halves in either order); the four quarters go into the bowl (7); the banana comes on the side
// plate and is dragged onto the board (8), tapped to stand it up (9), tapped four times to peel
// it (10); the second knife is dragged onto it (11) and pressed down (12); both pieces go into
// the bowl (13). The scene then replaces itself with the fruit mixing scene (the eating scene
// stays beneath on the stack).
//
// Built on Activity_View: the step machine is keyed by the value of Tool_Step before the
// increment; the right-hand eased bar is built but never opened; no tool exchange; touch is
// never switched off. A press on a standing knife holds no tool (Tool_Held is set, Moving_Tool
// stays hidden) and chops once the finger has moved down far enough.
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

class FruitCutting_View : public Activity_View {
 public:
  static constexpr int kApplePartCount = 7;
  static constexpr int kCutLineCount = 3;
  static constexpr int kBananaPartCount = 3;
  static constexpr int kBowlFruitCount = 6;
  // The resting bowl, where a dragged piece is dropped.
  static const mew::Rect kBowlArea;
  // How far down a press on a standing knife must move to chop: apple, banana.
  static constexpr float kAppleChopDrop = 25;
  static constexpr float kBananaChopDrop = 20;

  FruitCutting_View();
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;

  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tool_End() override;
  void View_Done() override;
  void onTouchesMoved(mew::Touch* touch, mew::Event* event) override;

  // The cut lines of the current group blink while Line_Show is set, and hide otherwise.
  void Line_Show_Call();
  // The apple knife dropped on a cut line of the group / pressed down.
  void Knife_Action();
  void Knife_Move();
  // The banana knife dropped on the banana / pressed down.
  void Knife_Action1();
  void Knife_Move1();

  // Entry n (1-based) of the numbered members.
  mew::Sprite* Bowl_Piece(int n) const { return Bowl_Fruit[n - 1]; }
  mew::Sprite* Apple(int n) const { return Apple_Part[n - 1]; }
  mew::Sprite* Line(int n) const { return Cut_Line[n - 1]; }
  mew::Sprite* Chop(int n) const { return Chop_Knife[n - 1]; }
  mew::Sprite* Banana(int n) const { return Banana_Part[n - 1]; }

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- members, in the order of the scene's description ----------------------------------
  mew::Sprite* Cutting_Board = nullptr;
  mew::Sprite* Knife = nullptr;
  mew::Sprite* Banana_Knife = nullptr;
  mew::Sprite* Side_Plate = nullptr;
  mew::Sprite* Plate_Apple = nullptr;
  mew::Sprite* Plate_Banana = nullptr;
  mew::Sprite* Fruit_Bowl = nullptr;
  mew::Sprite* Bowl_Fruit[kBowlFruitCount] = {};
  mew::Sprite* Bowl_Front = nullptr;
  mew::Sprite* Apple_Part[kApplePartCount] = {};
  mew::Sprite* Cut_Line[kCutLineCount] = {};
  mew::Sprite* Chop_Knife[kCutLineCount] = {};
  mew::Sprite* Banana_Part[kBananaPartCount] = {};
  mew::Sprite* Board_Knife = nullptr;
  mew::Sprite* Board_Banana = nullptr;
  mew::Sprite* Peel_Banana = nullptr;
  int Group_Start = 1;
  // Last cut line of the group that starts at line n (index n − 1).
  int Group_End[kCutLineCount] = {1, 3, 3};
  bool Line_Show = false;
  int Chop_Lock = 0;
  int Banana_Chop_Lock = 0;
  int Chop_Column = 0;
  int Dragged_Part = 0;
  int Bowl_Count = 0;
  int Dragged_Banana_Part = 0;
  int Peel_Taps = 0;
  mew::Vec2 Press_Point;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Action() override;

 private:
  // The shared end of a drag that reached its target (the drag ends without a return).
  void End_Drag() { Reset_Began(); }
  // Appreciation and a tool burst at `at`.
  void Burst(mew::Vec2 at) { Tool_Done_Particle(at); }
  // The squash and stretch of a thing just put down.
  static void Jelly(mew::Node* node);
  // Plays "Tool_Exit.mp3", runs `entry`, shows `node` and moves it 1000 points left, eased.
  static void Slide_In(mew::Node* node, std::function<void()> entry = {});
  // The press-down hint over a standing knife.
  void Press_Hint(const mew::Sprite* knife);
  // Moving_Tool returns to `home` (a point of the layer), hides, and `source` shows after 0.5 s.
  void Return_To(mew::Sprite* source, mew::Vec2 home);
  // The step-13 drop of a banana piece / the step-7 drop of an apple quarter.
  void Apple_To_Bowl();
  void Banana_To_Bowl();
  // A touch point of the layer in the side plate's space.
  mew::Vec2 In_Plate(mew::Vec2 point) const;
};
