#pragma once
// Level 9, the whack-a-rat mini-game. Six holes in a yard; one rat at a time, picked at random
// (the arc4random source, modulo 6, plus 1: the same hole may come twice in a row), rises out of
// its hole in 0.6 s, stays up 1.5 s and sinks back in 0.6 s, and the next rat follows at once.
// A tap on a rat that is fully up catches it: the hammer leaves its tray, swings at the rat
// three times with a dizzy ring over its head, the rat sinks, and 2.6 s after the hit the next
// rat comes. Seven catches end the game: the tray leaves and the settings panel's level-complete
// flow follows. Misses cost nothing and there is no time limit.
//
// Built on Activity_View without a progress bar and without a step machine (Tool_Entry_Exit
// does nothing, Tool_Step stays −1). A rat's tag is its state: −1 down or going down, 1 fully up
// (may be hit), 2 hit. There is always exactly one rat cycle running: a hit stops the cycle of
// the rat it catches, and that rat's sinking starts the next one.
#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

namespace mew {
class Label;
}  // namespace mew

class Rat_Catching_View : public Activity_View {
 public:
  static constexpr int kRatCount = 6;
  static constexpr int kCatchGoal = 7;
  // Hole positions in rat order (rat 1 is Rats[0]).
  static const mew::Vec2 kHole[kRatCount];

  Rat_Catching_View();
  static mew::RefPtr<mew::Scene> createScene();

  // No step machine in this scene.
  void Tool_Entry_Exit() override {}
  // Brings the tray with the hammer in from the left edge.
  void Enter_Effect() override;
  // The arrow over the first rat (shown once).
  void Tool_Indication() override;
  // The striking hammer flies back onto the tray.
  void Tool_End() override;

  // One up-and-down cycle of rat `rat` (1 to 6); the next cycle follows it.
  void Rat_Frame_Animation(int rat);
  // The tap test on the rats and, for a rat that is up, the strike.
  void Hammer_Action();
  // The sinking of hit rat `rat` (1 to 6); starts the next cycle unless the game is won.
  void Rat_Down_Animation(mew::Sprite* rat, int index);

  bool onTouchesBegan(mew::Touch* touch, mew::Event* event) override;
  void onTouchesMoved(mew::Touch* touch, mew::Event* event) override;
  void onTouchesEnded(mew::Touch* touch, mew::Event* event) override;

  void Dump_Counters(nlohmann::json& state) const override;

  // A new hole number, 1 to 6.
  static int Draw_Rat_Index();
  mew::Sprite* Rat(int rat) const { return rat >= 1 && rat <= kRatCount ? Rats[rat - 1] : nullptr; }

  // ---- members -------------------------------------------------------------------------------
  mew::Sprite* Counter_Board = nullptr;
  mew::Label* Counter_Text = nullptr;
  mew::Sprite* Rats[kRatCount] = {};
  mew::SkeletonAnimation* Smash_Effect = nullptr;
  mew::Sprite* Plate = nullptr;
  mew::Sprite* Tray_Hammer = nullptr;
  mew::Sprite* Swing_Hammer = nullptr;
  int Catch_Count = 0;
  int Rat_Index = 1;
  int Sink_Frame = 3;

 protected:
  bool Build_Scene() override;

 private:
  // The end of a strike: burst, counter, hammer back; after the seventh, the tray leaves.
  void Hit_End(mew::Vec2 at);
  void Show_Count();
};
