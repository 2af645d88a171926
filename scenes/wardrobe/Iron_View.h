#pragma once
// Level 5, ironing (third and last scene of the laundry): ten crumpled clothes are ironed one
// after the other on a board in the middle of the screen. For each cloth the player drags it
// from the crumpled basket that rises from the bottom onto the board (step 1), irons it with 51
// strokes while the bar fills and the crumpled image fades into the pressed one (step 2), taps
// it to fold it (step 3: the crumpled basket leaves, the folded basket rises) and drags the
// folded cloth into the folded basket (step 4); step 0 is the pause between clothes. After the
// tenth cloth the level-complete flow of the settings panel follows.
//
// Built on Activity_View: the step machine is keyed by the value of Tool_Step before the
// increment, the bar is of the fill-then-close kind resting at (G + 50, 550), and the hint comes
// back at once when the finger lifts. There is no tool exchange and touch is never switched off.
// The iron, once brought in, stays for all later clothes; its tag tells whether the bar was
// opened for the current cloth (−1 not yet, 1 opened).
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

namespace mew {
class ParticleSystem;
}  // namespace mew

class Iron_View : public Activity_View {
 public:
  static constexpr int kClothCount = 10;
  // Ironing strokes per cloth: opacity steps of 5 from 255 to 0.
  static constexpr int kStrokes = 51;
  // The crumpled / folded basket's area at rest, and the board's drop area, in the layer's space.
  static const mew::Rect kBasketArea;
  static const mew::Rect kBoardArea;

  Iron_View();
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;

  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tap_Sound() override;
  void Tool_End() override;
  // Opening as the frame's; closing stops the bar, fills it to 100 % in 0.1 s while its frame
  // waits 0.5 s, then slides 1000 points left and hides.
  void Progress_Entry_Exit() override;
  // The gate of this scene: a held tool or a moving bar does not ignore a touch; a moving
  // basket does.
  bool onTouchesBegan(mew::Touch* touch, mew::Event* event) override;

  // The folded basket rises.
  void Green_Basket_Enter();
  // Tool actions of steps 1, 2 and 4, run on every move while something is dragged.
  void YB_To_Table();
  void Iron_Method();
  void Table_To_GB();

  // Cloth n (1 to 10) in each basket.
  mew::Sprite* Crumpled(int n) const { return Crumpled_Cloth[n - 1]; }
  mew::Sprite* Folded(int n) const { return Folded_Cloth[n - 1]; }

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- fields --------------------------------------------------------------------------------
  mew::Sprite* Crumpled_Basket = nullptr;
  mew::Sprite* Folded_Basket = nullptr;
  mew::Sprite* Crumpled_Cloth[kClothCount] = {};
  mew::Sprite* Folded_Cloth[kClothCount] = {};
  mew::Sprite* Board_Cloth = nullptr;
  mew::Sprite* Pressed_Cloth = nullptr;
  mew::Sprite* Iron = nullptr;
  mew::ParticleSystem* Steam = nullptr;
  int Current_Cloth = 1;
  int Cloth_Count = kClothCount;
  // Strokes that reached the board cloth for the current cloth.
  int Stroke_Count = 0;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Action() override;

 private:
  // The praise throttle: Appriciation at most once per 2 s, a tool burst every time.
  void Praise(mew::Vec2 at);
  // The shared opening of a successful drop or the end of the ironing.
  void Drop_Done();
  void Reset_Board();
};
