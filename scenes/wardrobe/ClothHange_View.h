#pragma once
// Level 5, the clothes line (second scene of the laundry): two lines across a sky with drifting
// clouds. A basket of five clean coloured clothes slides in and the player drags them, in their
// fixed order, onto their places on the upper line, where each one sways; then a basket of
// five white clothes follows for the lower line. When both lines are full a clock over a
// darkened screen runs its hands for five seconds, rings, and the scene hands over to ironing.
//
// Built on Activity_View: the step machine is keyed by the value of Tool_Step before the
// increment (0 colour load, 1 white load, 2 drying clock, 3 the end). The scene has the
// right-hand eased progress bar but never opens it, no tool exchange, and never switches touch
// off. A cloth is hung as soon as a move brings the probe square onto its own place, while the
// finger is still down; only the cloth next in order can be picked up.
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

class ClothHange_View : public Activity_View {
 public:
  static constexpr int kClothCount = 5;
  static constexpr int kCloudCount = 4;
  // Hanging places and clips, in the line image's own space.
  static const mew::Vec2 kColorHangPosition[kClothCount];
  static const mew::Vec2 kColorClipPosition[kClothCount];
  static const mew::Vec2 kWhiteHangPosition[kClothCount];
  static const mew::Vec2 kWhiteClipPosition[kClothCount];
  // Places of the clothes in their basket, cloth 1 first, in the basket image's own space.
  static const mew::Vec2 kColorBasketPosition[kClothCount];
  static const mew::Vec2 kWhiteBasketPosition[kClothCount];

  ClothHange_View();
  static mew::RefPtr<mew::Scene> createScene();

  void Enter_Effect() override;
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tool_End() override;
  void View_Done() override;
  bool onTouchesBegan(mew::Touch* touch, mew::Event* event) override;

  void Cloud_Action();
  // The drop tests of steps 0 and 1, run on every move while a cloth is dragged.
  void ColorCloth_Action();
  void WhiteCloth_Action();
  void Enter_Clock();
  void Exit_Clock();

  // Cloth n (1 to 5) of each set.
  mew::Sprite* Color_Hang(int n) const { return Color_Hang_Cloth[n - 1]; }
  mew::Sprite* White_Hang(int n) const { return White_Hang_Cloth[n - 1]; }
  mew::Sprite* Color_Basket_Item(int n) const { return Color_Basket_Cloth[n - 1]; }
  mew::Sprite* White_Basket_Item(int n) const { return White_Basket_Cloth[n - 1]; }

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- fields --------------------------------------------------------------------------------
  mew::Sprite* Cloud[kCloudCount] = {};
  mew::Sprite* Color_Line = nullptr;
  mew::Sprite* Color_Hang_Cloth[kClothCount] = {};
  mew::Sprite* Color_Clip[kClothCount] = {};
  mew::Sprite* White_Line = nullptr;
  mew::Sprite* White_Hang_Cloth[kClothCount] = {};
  mew::Sprite* White_Clip[kClothCount] = {};
  mew::Sprite* Color_Basket = nullptr;
  mew::Sprite* Color_Basket_Cloth[kClothCount] = {};
  mew::Sprite* Color_Basket_Rim = nullptr;
  mew::Sprite* White_Basket = nullptr;
  mew::Sprite* White_Basket_Cloth[kClothCount] = {};
  mew::Sprite* White_Basket_Rim = nullptr;
  mew::Sprite* Dark_Screen = nullptr;
  mew::Sprite* Clock = nullptr;
  mew::Sprite* Minute_Hand = nullptr;
  mew::Sprite* Hour_Hand = nullptr;
  mew::Sprite* Clock_Dot = nullptr;

  int Next_Color_Cloth = 1;
  int Next_White_Cloth = 1;
  int Held_Color_Cloth = 0;
  int Held_White_Cloth = 0;
  // Drop targets of the last move, in the layer's space.
  mew::Rect Color_Target_Rect[kClothCount];
  mew::Rect White_Target_Rect[kClothCount];
  mew::Vec2 Color_Target_Point[kClothCount];
  mew::Vec2 White_Target_Point[kClothCount];

  // The touch converted into each basket's space (set as a touch begins).
  mew::Vec2 Color_Basket_Touch;
  mew::Vec2 White_Basket_Touch;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Pose() override;
  void Tool_Action() override;

 private:
  // The drop test of one load; `white` picks the lower line.
  void Cloth_Drop_Test(bool white);
  // Cloth n of a load reached its place.
  void Hang_Cloth(bool white, int n);
  // The hint from the next basket cloth of a load to its place; nothing when the load is done.
  void Point_Next(bool white);
  // Pick-up of the next cloth of a load; true when it was picked up.
  bool Pick_Cloth(bool white);
  // Tool_End of a load: the held cloth back into its basket.
  void Send_Home(bool white);
  void Build_Line(bool white);
  void Build_Basket(bool white);
};
