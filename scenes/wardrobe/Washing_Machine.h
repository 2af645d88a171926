#pragma once
// Level 5, the washing machine (first scene of the laundry): two loads, the coloured clothes and
// then the white ones. For each load the player opens the door, drags the five clothes one by one
// from a basket into the drum (top cloth first), opens the detergent drawer, pours powder from a
// pack, switches the machine on and, after a 5 s wash, off (the door opens by itself), and drags
// the clean clothes back into the basket. After the second load the scene hands over to the
// clothes line.
//
// Built on Activity_View without a progress bar and without tray-tool exchanges: the step machine
// is keyed by the value of Tool_Step before the increment (0 door, 1 loading, 2 drawer, 3 powder,
// 4 switch, 5 unloading). Cloth_Count is the cloth to move next: 5 down to 1 while loading, 1 up
// to 5 while unloading, so every cloth keeps its drum position and its basket place. A dragged
// object that is let go flies back to its place in 0.2 s and the hint returns at once. Touches
// are ignored while a popup is open, a tool is held, or Moving_Tool (including the 5 s wash,
// timed by a delay on it) or the basket is moving.
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

namespace mew {
class ParticleSystem;
}

class Washing_Machine : public Activity_View {
 public:
  static constexpr int kClothCount = 5;
  // Drum clothes (machine image space) and basket clothes (basket image space), cloth 1 first.
  static const mew::Vec2 kDrumPosition[kClothCount];
  static const mew::Vec2 kBasketPosition[kClothCount];
  // Hit and drop areas in the scene's space.
  static const mew::Rect kDoorArea;    // the drum window: door taps, loading drops, unloading picks
  static const mew::Rect kBasketArea;  // where a lifted basket cloth is picked up
  static const mew::Rect kDrawerArea;  // drawer taps and powder drops
  static const mew::Rect kSwitchArea;  // the on/off switch
  static const mew::Rect kBasketDrop;  // where clean clothes are dropped into the basket

  Washing_Machine();
  static mew::RefPtr<mew::Scene> createScene();

  void Enter_Effect() override;
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tap_Sound() override;
  void Tool_End() override;
  void View_Done() override;

  void Open_Door_Action();
  void Close_Door_Action();
  void Basket_To_Machine();
  void Machine_To_Basket();
  void Liquid_Box_Open();
  void Liquid_Box_Close();
  void Powder_Action();
  void ON_Click();
  void OFF_Click();

  // Cloth k (1 to 5) in the drum and in the basket.
  mew::Sprite* Drum(int k) const { return Drum_Cloth[k - 1]; }
  mew::Sprite* Basket_Item(int k) const { return Basket_Cloth[k - 1]; }

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- fields --------------------------------------------------------------------------------
  mew::Sprite* Machine = nullptr;
  mew::Sprite* Drum_Cloth[kClothCount] = {};
  mew::Sprite* Door = nullptr;
  mew::Sprite* Light = nullptr;
  mew::Sprite* Switch = nullptr;
  mew::Sprite* Drawer = nullptr;
  mew::Sprite* Drawer_Powder = nullptr;
  mew::Sprite* Basket = nullptr;
  mew::Sprite* Basket_Cloth[kClothCount] = {};
  mew::Sprite* Basket_Rim = nullptr;
  mew::Sprite* Powder_Pack = nullptr;
  mew::ParticleSystem* Powder_Stream = nullptr;
  std::string Cloth_Image[kClothCount];
  int Cloth_Count = kClothCount;
  bool Second_Load = false;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Pose() override;
  void Tool_Action() override;

 private:
  // The five cloth images formed from `format` ("…_%d.png") and 1 to 5.
  void Set_Cloth_Images(const char* format);
  // The drop square: 40 × 40 around the centre of Moving_Tool's bounding box.
  mew::Rect Drop_Square() const;
  void Lift_Basket_Cloth(int k);
  void Basket_Out();
};
