#pragma once
// Level 3, eating (last scene of the meal): the kitten sits at the table and is fed. In order:
// three bites of the cooked fish with the fork (step 0), a wipe of the mouth with the towel
// (1), the juice chain opened on top of this scene (2), the juice drunk through its straw (3),
// a wipe (4), the side plate bringing the cat-food tin (5), the tin poured into the bowl (6),
// the spoon put into the bowl (7), three spoonfuls (8) and a last wipe (9); then the kitten
// jumps (10) and the level-complete popup opens. The mouth gets dirtier with every bite and
// clean with every wipe (the skeleton slot "Mouth_Dirt").
//
// Built on Activity_View with the left-hand eased bar resting at 45 (the wipes fill it in 17
// rubs), tool exchange B (not used) and the kitten skeleton; the step machine is keyed by the
// value of Tool_Step before the increment. A tray tool's tag is −1 while it may be taken and 1
// once in use; the towel's tag is 2 after a finished wipe and goes back to −1 on the return from
// the juice chain and at step 5. The juice chain is pushed over this scene, which waits paused
// under it and goes on with the glass when the chain pops back. The chain's first scene is fruit
// cutting; tests may put a stand-in there, and with none (Juice_Chain_Scene null) the scene logs
// it and goes on as if the chain had come back at once.
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"
#include "state/Level_Routes.h"

namespace mew {
class ParticleSystem;
}  // namespace mew

class Eating_View : public Activity_View {
 public:
  static constexpr int kFishPieces = 3;
  // Towel rubs per wipe: Dirt_Level from 255 to 0 in steps of 15.
  static constexpr int kRubs = 17;
  static constexpr int kSpoonfuls = 3;
  // The first scene of the juice chain, pushed at step 2 (FruitCutting_View by default).
  static Scene_Factory Juice_Chain_Scene;
  // The towel's mouth zone and the point every hint to the mouth leads to.
  static const mew::Rect kMouthZone;
  static const mew::Vec2 kMouthHint;

  Eating_View();
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;

  void Enter_Effect() override;
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tool_End() override;
  void View_Done() override;
  void Hide_All_Slot() override;

  // The tool action of each step, called on every move while its tool is held.
  void FishEat_Action();
  void Towel_Action();
  void JuiceDrink_Action();
  void FoodTin_Action();
  void SpoonPut_Action();
  void FoodTinEat_Action();

  // The hit boxes of the tool actions, in the layer's space.
  mew::Rect Tool_Box(float side) const;
  mew::Rect Mouth_Box(float side) const;
  mew::Rect Bowl_Box() const;

  mew::Sprite* Plate_Piece(int n) const { return Plate_Fish[n - 1]; }
  void Dump_Counters(nlohmann::json& state) const override;

  // ---- fields --------------------------------------------------------------------------------
  mew::Sprite* Foreground = nullptr;
  mew::Sprite* Fish_Plate = nullptr;
  mew::Sprite* Plate_Fish[kFishPieces] = {};
  mew::Sprite* Fork = nullptr;
  mew::Sprite* Mouth_Fish = nullptr;
  mew::Sprite* Mouth_Fork = nullptr;
  mew::Sprite* Juice_Glass = nullptr;
  mew::Sprite* Glass_Juice = nullptr;
  mew::Sprite* Glass_Straw = nullptr;
  mew::Sprite* Glass_Front = nullptr;
  mew::Sprite* Food_Bowl = nullptr;
  mew::Sprite* Bowl_Food = nullptr;
  mew::Sprite* Bowl_Spoon = nullptr;
  mew::Sprite* Towel = nullptr;
  mew::Sprite* Spoon = nullptr;
  mew::Sprite* Side_Plate = nullptr;
  mew::Sprite* Food_Tin = nullptr;
  int Fish_Left = kFishPieces;
  int Dirt_Level = 0;
  float Mouth_Dirt_Alpha = 0;
  mew::Sprite* Tool_Glass_Front = nullptr;
  mew::Sprite* Tool_Juice = nullptr;
  mew::Sprite* Tool_Straw = nullptr;
  mew::Sprite* Tool_Spoon_Food = nullptr;
  mew::ParticleSystem* Food_Particle = nullptr;
  mew::Vec2 Tool_Return_Point;
  int Spoonful_Count = 0;
  // Times the juice chain was opened (once per play).
  int Juice_Chain_Opens = 0;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Pose() override;
  void Tool_Action() override;

 private:
  // Writes Mouth_Dirt_Alpha into the skeleton's slot.
  void Set_Mouth_Dirt(float alpha);
  // End of a drag that reached its target (the tool is not sent back).
  void Drag_Done() { Reset_Began(); }
  void Bite_End();
  void Bite_Close();
  // Step 2: the juice chain and, once it has popped back, the glass.
  void Open_Juice_Chain();
  void Juice_Return();
  // The burst at the kitten's mouth.
  void Mouth_Burst();
};
