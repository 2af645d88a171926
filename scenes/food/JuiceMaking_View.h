#pragma once
// Level 3, the last scene of the juice chain: the blended juice is poured from the jug into a
// glass (step 0: the jug is dragged over the glass, rises, tips and empties while the glass
// fills) and a straw is put into it (step 1). The scene then pops itself off the scene stack,
// which brings back the eating scene that pushed the chain, exactly as it was left (run with no
// scene beneath, it logs that and shows the level screen rather than ending the game).
//
// Built on Activity_View: the step machine is keyed by the value of Tool_Step before the
// increment; the right-hand eased bar is built but never opened; no tool exchange; touch is
// never switched off. The dragged jug turns about a point near its handle (anchor (0.9, 0.5));
// a dragged tool reaches the glass when the 50-point square whose lower-left corner is its
// centre meets the glass mouth.
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

class JuiceMaking_View : public Activity_View {
 public:
  // The open top of the glass, in the layer's space.
  static const mew::Rect kGlassMouth;

  JuiceMaking_View();
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;

  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Click_Common_Action(mew::Sprite* tool, const std::string& image, mew::Vec2 point) override;
  void Tool_End() override;
  void View_Done() override;

  // The pouring test and the placing test of the straw, run on every move of their step.
  void Juice_Action();
  void Straw_Action();

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- members, in the order of the scene's description ----------------------------------
  mew::Sprite* Juice_Glass = nullptr;
  mew::Sprite* Glass_Juice = nullptr;
  mew::Sprite* Glass_Straw = nullptr;
  mew::Sprite* Glass_Front = nullptr;
  mew::Sprite* Juice_Flow = nullptr;
  mew::Sprite* Juice_Jug = nullptr;
  mew::Sprite* Jug_Juice = nullptr;
  mew::Sprite* Jug_Front = nullptr;
  mew::Sprite* Straw = nullptr;
  mew::Sprite* Tool_Jug_Front = nullptr;
  mew::Sprite* Tool_Juice = nullptr;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Action() override;

 private:
  // True when the dragged tool reaches the glass mouth.
  bool Reaches_Glass() const;
};
