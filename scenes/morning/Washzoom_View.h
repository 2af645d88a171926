#pragma once
// Level 1, the wash-basin close-up, pushed over the bathroom hub. The kitten stands at the
// basin, seen from the front. In order the player rubs its paws with the soap (eight lather
// spots, the bar fills), taps the tap on (the lather rinses away) and off, taps the toothpaste
// onto the brush, brushes the teeth (51 strokes, the bar fills) and brings a glass of water to
// the mouth; the kitten drinks, gargles and spits, smiles, and the scene pops itself so that
// the hub goes on.
//
// Built on Activity_View with the step machine keyed by the value of Tool_Step before the
// increment. The steps run 10 → 11 (soap), −1 → 0 (tap), 0 → 1 (paste), 1 → 2 (brush),
// 2 → 3 (glass), 3 → 4 (gargle), 4 → 5 (the end): the soap step sets Tool_Step to −1 itself.
#include <string>

#include "scenes/Activity_View.h"

namespace mew {
class ParticleSystem;
}  // namespace mew

class Washzoom_View : public Activity_View {
 public:
  static constexpr int kFoamCount = 8;
  // Brush strokes that take the foam from 0 to 255 in steps of 5.
  static constexpr int kStrokes = 51;

  Washzoom_View();
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;

  void Enter_Effect() override;
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tool_End() override;
  void View_Done() override;
  void Dump_Counters(nlohmann::json& state) const override;

  // Tool actions, run on every move while the tool is held.
  void Soap_Action();
  void Brush_Action();
  void Glass_Action();
  // The face rocks and the mouth opens.
  void Happy_Anim();

  mew::Sprite* Cat_Body = nullptr;
  mew::Sprite* Left_Paw = nullptr;
  mew::Sprite* Right_Paw = nullptr;
  mew::Sprite* Paw_Marker = nullptr;
  mew::Sprite* Soap_Foam[kFoamCount] = {};
  mew::Sprite* Cat_Face = nullptr;
  mew::Sprite* Cat_Mouth = nullptr;
  mew::Sprite* Gargle = nullptr;
  mew::Sprite* Basin_Back = nullptr;
  mew::Sprite* Tooth_Foam = nullptr;
  mew::ParticleSystem* Water_Particles = nullptr;
  mew::Sprite* Basin_Front = nullptr;
  mew::Sprite* Tap_Nozzle = nullptr;
  mew::Sprite* Tap_Switch = nullptr;
  mew::Sprite* Soap_Stand_Back = nullptr;
  mew::Sprite* Soap = nullptr;
  mew::Sprite* Soap_Stand_Front = nullptr;
  mew::Sprite* Brush = nullptr;
  mew::Sprite* Paste_Blob = nullptr;
  mew::Sprite* Toothpaste = nullptr;
  mew::Sprite* Glass = nullptr;
  mew::Sprite* Water_Splash = nullptr;
  mew::ParticleSystem* Soap_Particles = nullptr;
  int Switch_Taps = 0;
  // Lather spots made and brush strokes that reached the mouth.
  int Foam_Count = 0;
  int Stroke_Count = 0;

  static const mew::Vec2 kFoamAt[kFoamCount];

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Pose() override;
  void Tool_Action() override;

 private:
  // Hide all hints, the tap sound, a vibration and touch off: the start of every tap.
  void Tap_Response();
  void Switch_Tap();
  void Toothpaste_Tap();
  void Gargle_Start();
};
