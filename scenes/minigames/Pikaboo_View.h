#pragma once
// Level 8, the peekaboo mini-game. Five little kittens hide behind the furniture of a room; one
// at a time one of them fades in (0.3 s) and peeks out for 3 s, then hides, and 5 s after its
// start the next one comes. The group alternates: odd peeks show kitten 4 or 5, even peeks one
// of 1 to 3, each drawn from the shared Mersenne Twister. A tap on the top band of the kitten
// that is fully shown finds it: a burst, a meow, the counter moves on and the next peek follows
// 2 s later instead. Seven finds end the game (View_Done 3 s after the seventh), and the
// settings panel's level-complete flow takes the player back to the level screen. A help popup
// explains the game 1 s after the start; the first time it is closed the peeks begin, and the
// help button opens it again without touching the peek timers.
//
// Built on Activity_View without a tool, a step machine or a progress bar: Tool_Entry_Exit does
// nothing and Tool_Step stays −1. Background's tag records whether the peeks have started
// (−1 not yet, 1 started), so that closing the help popup again starts no second chain.
#include "engine/core/Math.h"
#include "scenes/Activity_View.h"
#include "scenes/Help_Popup.h"

namespace mew {
class Label;
}  // namespace mew

class Pikaboo_View : public Activity_View {
 public:
  static constexpr int kItemCount = 6;
  static constexpr int kCharacterCount = 5;
  // Places and turns of the furniture (item 1 first) and of the kittens (kitten 1 first).
  static const mew::Vec2 kItemPosition[kItemCount];
  static const mew::Vec2 kCharacterPosition[kCharacterCount];
  static const float kCharacterRotation[kCharacterCount];
  // The tap band of a kitten: from this far below its top edge, this high.
  static constexpr float kBandDrop = 150;
  static constexpr float kBandHeight = 130;

  Pikaboo_View();
  static mew::RefPtr<mew::Scene> createScene();

  bool init() override;
  // No step machine in this scene.
  void Tool_Entry_Exit() override {}

  void Open_Hint_Popup();
  void Close_Hint_Popup();
  // One peek: the next kitten of the alternating groups fades in; it hides after 3 s and the
  // next peek starts after 5 s.
  void Ch_Action();
  void Hide_All_Ch();

  bool onTouchesBegan(mew::Touch* touch, mew::Event* event) override;
  void onTouchesMoved(mew::Touch* touch, mew::Event* event) override;
  void onTouchesEnded(mew::Touch* touch, mew::Event* event) override;

  void Dump_Counters(nlohmann::json& state) const override;

  // Kitten k (1 to 5), item k (1 to 6); null outside the range.
  mew::Sprite* Character(int k) const {
    return k >= 1 && k <= kCharacterCount ? Peek_Characters[k - 1] : nullptr;
  }
  mew::Sprite* Item(int k) const { return k >= 1 && k <= kItemCount ? Peek_Items[k - 1] : nullptr; }
  // The rectangle (layer space) in which a tap finds kitten k: from the left edge of its
  // bounding box, kBandDrop below its top, as wide as the box's right edge coordinate and
  // kBandHeight high.
  mew::Rect Hit_Rect(int k) const;
  // The kitten (1 to 5) a tap at `p` (layer space) finds now, 0 when none.
  int Found_At(mew::Vec2 p) const;

  // ---- members -------------------------------------------------------------------------------
  mew::Sprite* Help_Button = nullptr;
  mew::Sprite* Peek_Items[kItemCount] = {};
  mew::Sprite* Peek_Characters[kCharacterCount] = {};
  mew::Sprite* Score_Panel = nullptr;
  mew::Label* Score_Label = nullptr;
  mew::Sprite* Black_Screen = nullptr;
  mew::Sprite* Hint_Popup = nullptr;
  mew::Sprite* Close_Button = nullptr;
  // The help button, the popup and its close button, with the popup's open and close.
  Help_Popup Help;
  int Target_Count = 7;
  int Found_Count = 0;
  int Peek_Count = 0;
  int Peek_Index = 0;

 protected:
  bool Build_Scene() override;

 private:
  // The popup grows in over the dimmed game.
  void Show_Hint_Popup();
  void Show_Score();
  // The breathing squash and the blink that every kitten runs from the start.
  void Start_Idle(mew::Sprite* character);
};
