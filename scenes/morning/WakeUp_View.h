#pragma once
// Level 1, first scene: the kitten sleeps in a dark bedroom while the alarm clock rings. The
// player taps the clock (the alarm stops, the light comes on and the clock shrinks to the
// corner), taps the curtain, and pulls the blanket off with five taps; the kitten wakes, gets
// up, prays and smiles, and the bathroom hub replaces the scene.
//
// Built on Activity_View with the step machine keyed by the new value of Tool_Step. Nothing is
// dragged here: every step is a tap, so the frame's drag operations are never reached and the
// progress bar never opens. Tags are the done-markers (−1 not yet, 1 done).
#include <string>

#include "scenes/Activity_View.h"

namespace mew {
class ParticleSystem;
}  // namespace mew

class WakeUp_View : public Activity_View {
 public:
  WakeUp_View();
  static mew::RefPtr<mew::Scene> createScene();

  void Enter_Effect() override;
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Sound() override;
  void View_Done() override;
  void Dump_Counters(nlohmann::json& state) const override;

  // The three taps of steps 0, 1 and 2.
  void Clock_Tap();
  void Curtain_Tap();
  void Blanket_Tap();
  // Step 3: the kitten gets up, prays and smiles.
  void Get_Up();

  mew::Sprite* Curtain = nullptr;
  mew::Sprite* Blanket = nullptr;
  int Blanket_Frame = 1;
  mew::ParticleSystem* Sleep_Particles = nullptr;
  mew::Sprite* Black_Screen = nullptr;
  mew::Sprite* Clock = nullptr;
  mew::Sprite* Hour_Hand = nullptr;
  mew::Sprite* Minute_Hand = nullptr;
  mew::Sprite* Second_Hand = nullptr;
  mew::Sprite* Clock_Dot = nullptr;
  unsigned Sleep_Sound_Id = 0;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
};
