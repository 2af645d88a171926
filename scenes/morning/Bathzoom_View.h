#pragma once
// Level 1, the bath-tub close-up, pushed over the bathroom hub; it ends the level with the
// level-complete popup. The kitten sits in the empty tub. In order the player taps the tap on
// (the tub fills) and off, drags the plate of flowers over the water (the petals float), pours
// shampoo on the head, lathers it by hand (twelve spots, the bar fills), rinses the lather off
// with the shower (the fur gets wet once the bar passes 30 %) and dries the fourteen drops with
// the towel.
//
// Built on Activity_View with the step machine keyed by the value of Tool_Step before the
// increment, from −2. Tray tools rest along the bottom edge, Max_Gap_HEIGHT above its visible
// end. Tags: −1 not yet, 1 done; a lather spot is 1 once made and 2 once rinsed.
#include <string>

#include "scenes/Activity_View.h"

namespace mew {
class ParticleSystem;
}  // namespace mew

class Bathzoom_View : public Activity_View {
 public:
  static constexpr int kLatherCount = 12;
  static constexpr int kDropCount = 14;
  static constexpr int kPetalCount = 7;
  // The water area that the plate of flowers must reach.
  static const mew::Rect kFlowerArea;

  Bathzoom_View();
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;

  void Enter_Effect() override;
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tool_End() override;
  void Dump_Counters(nlohmann::json& state) const override;

  // Tool actions, run on every move while the tool is held.
  void Flower_Action();
  void Shampoo_Action();
  void Mask_Action();
  void ShampooShower_Action();
  void Towel_Action();
  // The fur gets wet: the drops show and drip (once).
  void Drop_Show();
  void Happy_Anim();
  // Lather spot k (0 to 11) in the layer's space: its content size centred on its position.
  mew::Rect Lather_Rect(int k) const;

  mew::Sprite* Tub_Back = nullptr;
  mew::Sprite* Water_Back = nullptr;
  mew::Sprite* Cat_Body = nullptr;
  mew::Sprite* Tail = nullptr;
  mew::Sprite* Left_Paw = nullptr;
  mew::Sprite* Right_Paw = nullptr;
  mew::Sprite* Cat_Face = nullptr;
  mew::Sprite* Cat_Mouth = nullptr;
  mew::Sprite* Head_Drop = nullptr;
  mew::Sprite* Lather[kLatherCount] = {};
  mew::Sprite* Water_Drops[kDropCount] = {};
  mew::Sprite* Water_Front = nullptr;
  mew::Sprite* Petals[kPetalCount] = {};
  mew::Sprite* Shampoo_Drop = nullptr;
  mew::Sprite* Head_Target = nullptr;
  mew::Sprite* Hand_Tool = nullptr;
  mew::Sprite* Tap_Water = nullptr;
  mew::Sprite* Tub_Front = nullptr;
  mew::Sprite* Tap_Nozzle = nullptr;
  mew::Sprite* Tap_Switch = nullptr;
  mew::Sprite* Flower_Plate = nullptr;
  mew::Sprite* Shampoo = nullptr;
  mew::Sprite* Shower = nullptr;
  mew::Sprite* Towel = nullptr;
  mew::Sprite* Flying_Flowers = nullptr;
  mew::ParticleSystem* Soap_Particles = nullptr;
  mew::ParticleSystem* Shower_Particles = nullptr;
  int Switch_Taps = 0;
  int Dried_Count = 0;

  static const mew::Vec2 kLatherAt[kLatherCount];
  static const mew::Vec2 kDropAt[kDropCount];
  static const mew::Vec2 kPetalAt[kPetalCount];

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Pose() override;
  void Tool_Action() override;

 private:
  void Switch_Tap();
  // The drag ends by the tool's own animation: what Reset_Began does, without the tool.
  void Release_Tool();
  Rub_Step Towel_Rub;
};
