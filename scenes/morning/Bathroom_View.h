#pragma once
// Level 1, second scene: the bathroom hub. The hand points at the wash-basin, whose tap pushes
// the wash-basin close-up over the hub; once that close-up has popped itself, the hand points at
// the bath-tub, whose tap pushes the bath-tub close-up, which ends the level itself.
//
// Built on Activity_View with the step machine keyed by the new value of Tool_Step; nothing is
// dragged and the bar never opens. While a close-up runs the hub is paused under it on the
// scene stack; the sequence it started before the push (a delay, the panel's icons, the next
// step) goes on when it shows again.
#include "scenes/Activity_View.h"

class Bathroom_View : public Activity_View {
 public:
  Bathroom_View();
  static mew::RefPtr<mew::Scene> createScene();

  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Dump_Counters(nlohmann::json& state) const override;

  // The tap on a target: it answers once, then the close-up is pushed, and 1 s after the hub
  // shows again (the panel's icons back) the next step follows 1 s later.
  void Open_Close_Up(mew::Sprite* target, mew::RefPtr<mew::Scene> (*createScene)());

  mew::Sprite* Bath_Tub = nullptr;
  mew::Sprite* Wash_Basin = nullptr;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
};
