#pragma once
// Level 6, the dentist: the kitten has toothache. The camera closes in on its face, two mouth
// stretchers slide in, and a tap on the mouth opens a close-up of the open mouth. A tool plate
// rises from the bottom with one or two tools at a time: the tongue cleaner (laid on the tongue,
// then scrubbed up and down), the spot remover over four black spots, the toothpaste onto the
// brush lying on the plate, the brush over both rows of yellow teeth, the flosser over four green
// patches, cotton over two red spots, the magnifier that opens a popup of five moving germs to
// tap, the injection into the gum, the bad tooth pulled onto the plate, a new tooth set in its
// gap and the mouth freshener. The mouth closes, the camera zooms out, the kitten eats four
// snacks and its mouth is wiped with a tissue; it jumps and the level-complete popup opens.
//
// Built on Activity_View: the step machine is keyed by the value of Tool_Step before the
// increment and is first started by Enter_Effect (not by the frame); the bar is the left,
// linear one resting at (45 − G, 568). The plate's tools are children of the plate and the
// mouth's targets children of the mouth popup, so every hit test and every return flight
// converts their places into the layer's space. Hints point where the working end of the held
// tool must go. Tags: a plate tool gets 1 once its job is done, or 2 for the rubbing tools
// (which get 1 at their first pick-up, when the bar opens, and may be taken up again until
// their step is done).
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

namespace mew {
class Layer;
class ParticleSystem;
}  // namespace mew

class CatDentist_View : public Activity_View {
 public:
  static constexpr int kSpots = 4;
  static constexpr int kGreens = 4;
  static constexpr int kReds = 2;
  static constexpr int kGerms = 5;
  static constexpr int kFoods = 4;
  static constexpr int kGermMoves = 5;
  // Rubs of each kind: opacity 255 taken away in fixed amounts.
  static constexpr int kTongueScrubs = 51;
  static constexpr int kTissueRubs = 17;
  // Where idle particle systems and the tool tip wait.
  static constexpr float kFar = 100000000.0f;
  // The mouth tap area of step 0, the plate's brush for the toothpaste, the mouth area of the
  // magnifier and the freshener, the mouth of the zoomed-out kitten for the snacks and the
  // tissue (layer space).
  static const mew::Rect kMouthTap;
  static const mew::Rect kBrushOnPlate;
  static const mew::Rect kMouthArea;
  static const mew::Rect kEatArea;
  static const mew::Rect kWipeArea;
  // Germ paths in the germs popup's space: A for germs 1, 3, 5, B for germs 2 and 4.
  static const mew::Vec2 kGermPathA[kGermMoves];
  static const mew::Vec2 kGermPathB[kGermMoves];
  static const mew::Vec2 kGermStart[kGerms];

  CatDentist_View();
  static mew::RefPtr<mew::Scene> createScene();

  void Hide_All_Slot() override;
  void Enter_Effect() override;
  void Charcter_Create();
  void Create_Germs_Popup();
  void Open_Mouth_Popup();
  void Close_Mouth_Popup();
  void Open_Germs_Popup();
  void Close_Germs_Popup();

  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tool_End() override;
  // Also forgets which tool was held.
  void Reset_Began() override;
  void View_Done() override;
  void onTouchesMoved(mew::Touch* touch, mew::Event* event) override;
  void onTouchesEnded(mew::Touch* touch, mew::Event* event) override;

  // Tool actions, called on every move while the tool is held.
  void Toung_Clean_Action();
  void BlackSpot_Action();
  void ToothPaste_Action();
  void Brush_Action();
  void GreenDirt_Clean_Action();
  void RedSpot_Clean_Action();
  void MegniFire_Action();
  void Injection_Action();
  void RemoveTeeth_Action();
  void NewTeeth_Action();
  void MouthFreshner_Action();
  void Eating_Action();
  void MouthDirt_Action();
  // The scrub of the laid tongue cleaner, on every move while no tool is held at step 1.
  void Tongue_Scrub();

  // A rubbing target's hit rectangle in the layer's space: centred on its place, the size of
  // its image (half of it each way when `half`).
  mew::Rect Target_Rect(const mew::Node* target, bool half = false) const;
  // A node's place converted from its parent's space into the layer's.
  mew::Vec2 Scene_Position(const mew::Node* node) const;

  void Dump_Counters(nlohmann::json& state) const override;

  // The last hint shown: its kind ("swipe", "blink", "twoway" or "" for none) and its points.
  struct Hint_Record {
    std::string kind;
    mew::Vec2 from, to;
  };
  const Hint_Record& Last_Hint() const { return Hint; }

  // ---- fields --------------------------------------------------------------------------------
  float Mouth_Dirt_Alpha = 0;
  mew::Sprite* Mouth_Dirt_Counter = nullptr;
  mew::Layer* Mouth_Popup = nullptr;
  mew::Sprite* Stretcher_Left = nullptr;
  mew::Sprite* Stretcher_Right = nullptr;
  mew::Sprite* Tongue_Cleaner = nullptr;
  mew::Sprite* Tool_Plate = nullptr;
  mew::Sprite* Tool_Tip = nullptr;
  mew::Sprite* Injection_Mark = nullptr;

  // Children of Mouth_Popup.
  mew::Sprite* Open_Mouth = nullptr;
  mew::Sprite* Tongue_Dirt = nullptr;
  mew::Sprite* White_Teeth = nullptr;
  mew::Sprite* Yellow_Teeth[2] = {};
  mew::Sprite* Bad_Tooth = nullptr;
  mew::Sprite* Tooth_Stain = nullptr;
  mew::Sprite* Black_Spot[kSpots] = {};
  mew::Sprite* Green_Dirt[kGreens] = {};
  mew::Sprite* Red_Spot[kReds] = {};

  // Children of Tool_Plate.
  mew::Sprite* Tongue_Cleaner_Thumb = nullptr;
  mew::Sprite* Spot_Remover_Thumb = nullptr;
  mew::Sprite* Brush_Thumb = nullptr;
  mew::Sprite* Brush_Paste = nullptr;
  mew::Sprite* Toothpaste_Thumb = nullptr;
  mew::Sprite* Flosser_Thumb = nullptr;
  mew::Sprite* Cotton_Thumb = nullptr;
  mew::Sprite* Magnifier_Thumb = nullptr;
  mew::Sprite* Injection_Thumb = nullptr;
  mew::Sprite* Tooth_Slot = nullptr;
  mew::Sprite* New_Tooth_Thumb = nullptr;
  mew::Sprite* Freshener_Thumb = nullptr;
  mew::Sprite* Food_Thumb[kFoods] = {};
  mew::Sprite* Tissue_Thumb = nullptr;

  mew::Color3B Germ_Colour[kGerms] = {
      {30, 188, 0}, {116, 117, 255}, {255, 135, 0}, {255, 80, 190}, {207, 146, 255}};
  mew::ParticleSystem* Brush_Particle = nullptr;
  mew::ParticleSystem* Spot_Particle = nullptr;
  mew::ParticleSystem* Tongue_Particle = nullptr;
  mew::ParticleSystem* Green_Particle = nullptr;
  mew::ParticleSystem* Red_Particle = nullptr;
  mew::ParticleSystem* Freshener_Particle = nullptr;

  // The germs popup.
  mew::Sprite* Germs_Shade = nullptr;
  mew::Sprite* Germs_Popup = nullptr;
  mew::Sprite* Germ[kGerms] = {};
  mew::ParticleSystem* Insect_Particle = nullptr;
  bool Germs_Open = false;
  // Seconds of each germ's five moves, drawn at set-up from the shared generator.
  int Germ_Move_Time[kGerms][kGermMoves] = {};

  int Food_Index = 0;
  mew::Vec2 Tool_Return_Point;
  // The plate or mouth sprite whose tool is in the hand (null while none is held).
  mew::Sprite* Held_Thumb = nullptr;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Pose() override;
  void Tool_Action() override;

 private:
  // Plate moves: up by 1000 (back-out), down by 1000 (back-in), and down-swap-up.
  void Plate_Rise();
  void Plate_Sink();
  void Plate_Restock(std::function<void()> swap);
  // Hints of this scene (rotation −180, scale 0.5, without end), recorded in Hint.
  void Swipe(mew::Vec2 from, mew::Vec2 to);
  void Blink(mew::Vec2 at);
  void Two_Way(mew::Vec2 a, mew::Vec2 b, int rotation = -180);
  // The first of `targets` whose opacity is not 0, or null.
  template <size_t N>
  static mew::Sprite* First_Dirty(mew::Sprite* const (&targets)[N]);
  // The shared rub of steps 2, 4, 5 and 6 (one target per move); true when the step is done.
  struct Rub_Kind {
    mew::Sprite* const* targets;
    int count;
    bool half;
    int opacityStep;
    float barStep;
    const char* sound;
    float throttle;
    mew::ParticleSystem* particle;
    bool stopWhenClean;
    mew::Sprite* extra = nullptr;  // lowered with the target of index extraIndex
    int extraIndex = -1;
  };
  bool Rub(const Rub_Kind& kind);
  // The common close of a rubbing step.
  void Rub_Step_Done(mew::Sprite* thumb);
  // Pick with the plate's extra rule: the tool must not be moving.
  bool Take(mew::Sprite* thumb, const std::string& image, unsigned needs);
  void Germ_Test();
  void Bite_Ended();
  void Success_Burst(mew::Vec2 at);
  void Set_Mouth_Dirt(float alpha);

  Hint_Record Hint;
  // The touch point in the germs popup's space.
  mew::Vec2 Germs_Touch;
};
