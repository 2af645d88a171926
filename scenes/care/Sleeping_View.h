#pragma once
// Level 7, bedtime: an untidy bedroom without the kitten. In order the player drags the four
// pieces of trash into the dustbin, the four toys into the toy box, the pillow onto the bed,
// mops the dirt patch off the floor while the bar fills, swats three flying mosquitoes, and then
// taps the radio (music), the curtain, the kitten (who has come in) to put it to bed, the
// blanket to cover it and the lamp: the room goes dark, the kitten sleeps and snores, and the
// level-complete popup of the settings panel follows.
//
// Built on Activity_View: the step machine is keyed by the new value of Tool_Step; only the
// first four steps drag an item, the others are taps. Tags are the done-markers (−1 not yet,
// 1 done). The held item and its way back depend on which piece or toy was taken, so the scene
// has its own pick-up tests and its own Tool_End.
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"

namespace mew {
class ParticleSystem;
}  // namespace mew

class Sleeping_View : public Activity_View {
 public:
  Sleeping_View();
  static mew::RefPtr<mew::Scene> createScene();
  bool init() override;

  void update(float dt) override;
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  void Tap_Indication() override;
  void Tool_End() override;
  void Tap_Sound() override;
  void View_Done() override;

  // Tool actions, called on every move while an item is held.
  void Dustbin_Action();
  void Toy_Action();
  void Pillow_Action();
  void Mob_Action();

  // The kitten's drawn regions in the layer's space (its hit box).
  mew::Rect Kitten_Box() const;

  void Dump_Counters(nlohmann::json& state) const override;

  // ---- fields (index 0 is number 1) ----------------------------------------------------------
  mew::Sprite* Curtain = nullptr;
  mew::Sprite* Pillow_Set = nullptr;
  mew::Sprite* Blanket = nullptr;
  mew::ParticleSystem* Sleep_Particles = nullptr;
  mew::Sprite* Lamp = nullptr;
  mew::Sprite* Radio = nullptr;
  mew::Sprite* Radio_Antenna = nullptr;
  mew::Sprite* Floor_Dirt = nullptr;
  mew::Sprite* Pillow_Thumb = nullptr;
  mew::Sprite* Floor_Toy[4] = {};
  mew::Sprite* Toy_Box = nullptr;
  mew::Sprite* Box_Toy[4] = {};
  mew::Vec2 Box_Toy_Target[4];
  mew::Sprite* Toy_Box_Front = nullptr;
  mew::Sprite* Floor_Trash[4] = {};
  mew::Sprite* Dustbin = nullptr;
  mew::Sprite* Bin_Trash[4] = {};
  mew::Vec2 Bin_Trash_Target[4];
  mew::Sprite* Dustbin_Front = nullptr;
  mew::Sprite* Cleaner = nullptr;
  mew::Sprite* Mosquito[3] = {};
  mew::Sprite* Black_Screen = nullptr;
  mew::ParticleSystem* Dust_Particles = nullptr;
  mew::ParticleSystem* Music_Particles = nullptr;
  int Trash_Index = 0;
  int Toy_Index = 0;
  int Trash_Count = 0;
  int Toy_Count = 0;
  int Kill_Count = 0;
  unsigned Buzz_Sound_Id = 0;
  int Blanket_Taps = 6;

  // Where the floor items and the mosquitoes start.
  static const mew::Vec2 kToyAt[4], kTrashAt[4], kMosquitoAt[3];
  // The mouth of the bin and of the box, in the layer's space.
  static const mew::Rect kMouth;

 protected:
  bool Build_Scene() override;
  bool Pick_Up() override;
  void Tool_Pose() override;
  void Tool_Action() override;

 private:
  void Arrow_Hint(mew::Vec2 at);
  void Tap_Hint(mew::Vec2 at, int rotation = -180);
  // The drop of a trash piece (bin) or a toy (box) over the mouth.
  void Drop_In(mew::Sprite* container, mew::Sprite* inside, mew::Vec2 target, mew::Vec2 glide, int& count);
  void Mosquitoes_Take_Off();
  void Swat(int k);
  void Radio_Plays();
  void Curtain_Opens();
  void Kitten_To_Bed();
  void Blanket_Tap();
  void Lights_Out();
  bool Mosquitoes_Flying = false;
};
