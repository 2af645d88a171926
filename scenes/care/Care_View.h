#pragma once
// Level 2, the care scene: the kitten arrives sad and hurt, and a hand with a dish brings one
// tool at a time from the right edge. In order the player throws the dirty diaper into the
// dustbin, puts on a clean one, rubs the nose clean with a towel (the bar fills), takes the
// temperature, creams the three wounds, dusts powder, inspects and cares for the nails of both
// paws in a close-up popup (magnifier, cutter, file with the bar), kisses the kitten, pours food
// into a bowl and brings the bowl to its mouth; the kitten jumps and the level-complete popup of
// the settings panel follows.
//
// Built on Activity_View: the step machine is keyed by the value of Tool_Step before the
// increment; the magnifier moves Tool_Step from 6 to 9 and from 12 to 13 itself, so 7, 8 and 12
// never reach the step machine. The scene has its own tool exchange (tray distance 500, no opening
// sound) and its own Tool_End (the particles stop first; the diaper goes back on the kitten).
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

namespace mew {
class Label;
class ParticleSystem;
}  // namespace mew

class Care_View : public Activity_View {
 public:
  Care_View();
  static mew::RefPtr<mew::Scene> createScene();

  void update(float dt) override;
  void Hide_All_Slot() override;
  void Enter_Effect() override;
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Commom_Tool_Done(mew::Node* outgoing, mew::Node* incoming) override;
  void Tool_End() override;
  void View_Done() override;

  void Create_NailPopup();
  void Open_NailPopup();
  void Close_NailPopup();

  // Tool actions, called on every move while the tool is held.
  void Dustbin_Action();
  void NewDiaper_Action();
  void Towel_Action();
  void Temprature_Action();
  void Cream_Action();
  void Powder_Action();
  void Magnifire_Action();
  void Magnifire_Action_2();
  void NailCut_Action();
  void NailTrim_Action();
  void Kissing_Action();
  void Packet_Action();
  void Food_Bowl_Action();

  // Nail k's hit rectangle in the scene's space (k = 0..3), from its place in the popup.
  mew::Rect Compute_Nail_Rect(int k);
  // The nail's place converted from the popup's space into the scene's.
  mew::Vec2 Nail_Scene_Position(int k) const;

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- fields --------------------------------------------------------------------------------
  mew::Sprite* Nose_Area = nullptr;
  mew::Sprite* Dustbin = nullptr;
  mew::Sprite* Bin_Diaper = nullptr;
  mew::Sprite* Diaper_Area = nullptr;
  mew::Vec2 Bin_Target{155, 250};
  mew::Sprite* Tool_Tray = nullptr;
  mew::Sprite* New_Diaper_Thumb = nullptr;
  mew::Sprite* Towel_Thumb = nullptr;
  mew::Sprite* Thermometer_Thumb = nullptr;
  mew::Label* Temperature_Label = nullptr;
  int Temperature_Value = 94;
  mew::Sprite* Cream_Thumb = nullptr;
  mew::Sprite* Wound_Spot[3] = {};
  int Cream_Count = 0;
  mew::Sprite* Powder_Thumb = nullptr;
  mew::ParticleSystem* Powder_Particle = nullptr;
  mew::Sprite* Magnifier_Thumb = nullptr;
  mew::Sprite* Nail_Popup = nullptr;
  mew::Sprite* Popup_Nail[4] = {};
  mew::Sprite* Filed_Nail[4] = {};
  mew::Sprite* Nail_Clipping[4] = {};
  float Nose_Dirt_Alpha = 1.0f;
  mew::Sprite* Nail_Cutter_Thumb = nullptr;
  mew::Sprite* Nail_Trimmer_Thumb = nullptr;
  mew::Rect Nail_Rect[4];
  mew::Sprite* Lips_Thumb = nullptr;
  mew::ParticleSystem* Heart_Particle = nullptr;
  mew::Sprite* Food_Table = nullptr;
  mew::Sprite* Food_Packet = nullptr;
  mew::Sprite* Food_Bowl = nullptr;
  mew::Sprite* Bowl_Food = nullptr;
  mew::ParticleSystem* Food_Particle = nullptr;
  mew::ParticleSystem* Filter_Particle = nullptr;

  // Wound spot k ↔ its skeleton slot.
  static const char* const kWoundSlot[3];
  // Nail and clipping places of each paw.
  static const mew::Vec2 kLeftNail[4], kLeftClipping[4], kRightNail[4], kRightClipping[4];

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Pose() override;
  void Tool_Action() override;

 private:
  // The tray moves of this scene: 500 points to the right and back.
  static void Leaves(mew::Node* node);
  static void Enters(mew::Node* node);
  // The arrow hint and the swipe hint of this scene.
  void Arrow_Hint(mew::Vec2 at, float delay = 0.2f, float scale = -1);
  void Swipe_Hint(mew::Vec2 from, mew::Vec2 to);
  void Nail_Hint();
  // After the file has left at the end of a paw.
  void Paw_Change();
  void Set_Slot(const char* slot, float alpha);
};
