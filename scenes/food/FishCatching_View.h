#pragma once
// Level 3, fish catching (first scene of the meal): a pond where a fish leaps out of the water
// at a random place every second and stays in the air for 1.5 s. The player drags a landing net
// (held by its handle; its mouth is 400 points above the finger) and catches a fish when the
// mouth touches it while it is still in the air. Ten catches end the scene, which hands over to
// the fish-cutting scene.
//
// Built on Activity_View with the right-hand eased bar and tool exchange B, neither of which is
// used: the net is dragged itself, not through Moving_Tool. The step machine is keyed by the
// value of Tool_Step before the increment (−1 the net rises, 0 after the tenth catch). A leaping
// fish is a pair of scene children: the fish with tag n and an invisible catch box with tag
// n + 100 (opacity 255 free, 254 caught). The net's tag is −1 while it may be taken, 1 once ten
// fish are caught. Fish positions and the cheer sound are drawn from the arc4random source.
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

namespace mew {
class Label;
}  // namespace mew

class FishCatching_View : public Activity_View {
 public:
  static constexpr int kCatchGoal = 10;
  // Places of the caught fish inside the net, entry 1 first, in the net image's own space.
  static const mew::Vec2 kNetFishPosition[kCatchGoal];
  // Where the dropping fish appears in the net's space.
  static const mew::Vec2 kJumpFishPosition;
  // Where the net rests once it has risen, and the mouth's offset from the finger.
  static const mew::Vec2 kNetRest;
  static const mew::Vec2 kMouthOffset;
  // The hint's sweep from the resting net over the pond.
  static const mew::Vec2 kHintFrom;
  static const mew::Vec2 kHintTo;

  FishCatching_View();
  static mew::RefPtr<mew::Scene> createScene();

  void Enter_Effect() override;
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tool_End() override;
  void View_Done() override;
  void onTouchesMoved(mew::Touch* touch, mew::Event* event) override;

  // Spawns one leaping fish (every second while play lasts).
  void Fish_Generate();
  // Three stars fly from `from` to `to`, shrinking.
  void Coin_Move_Action(mew::Vec2 from, mew::Vec2 to);

  // The leaping fish of tag n and its catch box (null once removed).
  mew::Sprite* Fish(int n) const;
  mew::Sprite* Fish_Box(int n) const;
  mew::Sprite* Net_Fish_Item(int k) const { return Net_Fish[k - 1]; }

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- fields --------------------------------------------------------------------------------
  mew::Sprite* Pond_Water = nullptr;
  mew::Sprite* Pond_Front = nullptr;
  mew::Sprite* Counter_Board = nullptr;
  mew::Sprite* Jump_Fish = nullptr;
  mew::Label* Counter_Text = nullptr;
  int Catch_Count = 0;
  mew::Sprite* Net_Back = nullptr;
  mew::Sprite* Net_Fish[kCatchGoal] = {};
  mew::Sprite* Net_Front = nullptr;
  mew::Sprite* Net_Box = nullptr;
  int Fish_Count = 0;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;

 private:
  void Catch_Fish(int n);
  // The net's pause after a catch ended; after the tenth catch the scene winds down.
  void After_Catch();
};
