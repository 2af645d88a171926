#pragma once
// Level 3, the second scene of the juice chain: a blender. The player taps the lid off the jug
// (step 0), drags the bowl of cut fruit over the jug, which tips it in (1), taps the lid back on
// (2), switches the blender on (3), and after five seconds of mixing switches it off (4). The
// scene then replaces itself with the juice making scene; the eating scene that opened the
// chain stays beneath on the stack throughout.
//
// Built on Activity_View: the step machine is keyed by the value of Tool_Step before the
// increment; only step 1 drags (the bowl, carrying its fruit); the right-hand eased bar is built
// but never opened; no tool exchange; touch is never switched off. The switch's tag is its
// state: −1 off, 1 running, 2 switched off after mixing.
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

class FruitMixing_View : public Activity_View {
 public:
  static constexpr int kFruitCount = 6;
  // The switch on the blender's base and the open top of the jug, in the layer's space.
  static const mew::Rect kSwitchArea;
  static const mew::Rect kJugTop;
  // Seconds the blender runs before it can be switched off.
  static constexpr float kMixTime = 5;

  FruitMixing_View();
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;

  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Click_Common_Action(mew::Sprite* tool, const std::string& image, mew::Vec2 point) override;
  void Tool_End() override;
  void View_Done() override;
  // A blender left running stops its sound with the scene.
  void cleanup() override;

  // The pouring test, run on every move while the bowl is dragged.
  void FruitBowel_Action();

  mew::Sprite* Jug_Piece(int n) const { return Jug_Fruit[n - 1]; }
  mew::Sprite* Bowl_Piece(int n) const { return Bowl_Fruit[n - 1]; }
  mew::Sprite* Tool_Piece(int n) const { return Tool_Fruit[n - 1]; }

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- members, in the order of the scene's description ----------------------------------
  mew::Sprite* Mixer = nullptr;
  mew::Sprite* Jug_Back = nullptr;
  mew::Sprite* Jug_Mix = nullptr;
  mew::Sprite* Jug_Middle = nullptr;
  mew::Sprite* Jug_Cap = nullptr;
  mew::Sprite* Jug_Up = nullptr;
  mew::Sprite* Mixer_Switch = nullptr;
  mew::Sprite* Jug_Fruit[kFruitCount] = {};
  mew::Sprite* Loose_Cap = nullptr;
  mew::Sprite* Fruit_Bowl = nullptr;
  mew::Sprite* Bowl_Fruit[kFruitCount] = {};
  mew::Sprite* Bowl_Front = nullptr;
  mew::Sprite* Tool_Fruit[kFruitCount] = {};
  mew::Sprite* Tool_Bowl_Front = nullptr;
  unsigned Mix_Sound_Id = 0;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Action() override;

 private:
  // Hides the hints and plays the tap sound.
  void Tap_Click();
  // Appreciation and a tool burst at `at`.
  void Burst(mew::Vec2 at) { Tool_Done_Particle(at); }
  // The blender starts / stops.
  void Switch_On();
  void Switch_Off();
};
