#pragma once
// Level 4, the dress-up scene: the kitten stands on the left; a bottom panel offers six clothing
// categories in two pages of three (top, bottom, shoes / goggles, cap, necklace), and a side
// panel on the right shows the ten items of the chosen category in two pages of five. Tapping
// an available item dresses the kitten at once; tapping a locked one (grey, with an ad badge)
// asks the host for a rewarded ad, and the item is unlocked for good once the reward arrives.
// When every category has been worn once, the settings panel's Done button is enabled and leads
// to the level-complete popup.
//
// Built on Activity_View without tools, progress bar or step machine (Tool_Step stays −1).
// Background's tag tells the panels' first entries apart (−1 at start, 1 once a category was
// chosen, 2 after the side panel's first hint), and its running actions, with those of both
// panels, gate the touches.
//
// Rewards. The callback may arrive on the host's thread, late, and after the panel has moved
// on: it only sets Unlock_Item, which update() consumes on the main thread. The scene remembers
// which category and item asked for the ad and unlocks exactly that one (stored and flushed at
// once), whatever the panel shows by then; a reward with no item waiting is dropped. The scene
// is the listener only while an item waits; it removes itself once the reward is used, as soon
// as the settings panel starts leaving the scene (Done, Yes, home, the popup's buttons), when
// its exit transition starts, and in its teardown, and once the scene is ending it asks for no
// further ad, so no reward reaches it afterwards.
#include <string>

#include "engine/core/Math.h"
#include "platform/AdvorixRewardListener.h"
#include "scenes/Activity_View.h"

namespace mew {
class ParticleSystem;
}  // namespace mew

class Dressup_View : public Activity_View, public AdvorixRewardListener {
 public:
  static constexpr int kCategoryCount = 6;
  static constexpr int kItemCount = 10;
  // Category particle positions, categories 1 to 6.
  static const mew::Vec2 kCategoryParticle[kCategoryCount];
  static const char* const kThumbPrefix[kCategoryCount];

  Dressup_View();
  ~Dressup_View() override;
  static mew::RefPtr<mew::Scene> createScene();

  void Character_Create();
  void Main_Panel_Create();
  void Side_Panel_Create();

  void Enter_Effect() override;
  // One idle animation, then the next after its length.
  void Character_Animation();
  // Puts item n of the current category on the kitten.
  void Show_Slot(int n) { Show_Slot(Category, n); }
  void Show_Slot(int category, int n);
  // Dresses the current item (or item `item` of `category`) and checks whether every category
  // has been worn.
  void Apply_Move() { Apply_Move(Category, Item); }
  void Apply_Move(int category, int item);
  // The burst of the category and, at most every 5 s, a dressing voice.
  void Tool_Done_Particle(int category);

  // −1 enters the panel; anything else makes it leave.
  void Main_Panel_Entry_Exit(int mode);
  void Main_Panel_Next_Prev();
  void Side_Panel_Entry_Exit(int mode);
  void Side_Panel_Next_Prev();

  // Applies a reward; stops listening once the scene is ending.
  void update(float dt) override;

  // The step machine of the frame: this scene has no steps.
  void Tool_Entry_Exit() override;
  void Tool_Indication() override;
  bool onTouchesBegan(mew::Touch* touch, mew::Event* event) override;
  void onTouchesMoved(mew::Touch* touch, mew::Event* event) override;
  void onTouchesEnded(mew::Touch* touch, mew::Event* event) override;
  // The completion check at the end of Apply_Move: the Done button once every category is worn.
  void View_Done() override;

  void onExitTransitionDidStart() override;
  void onExit() override;

  // AdvorixRewardListener (any thread): only the earned reward acts, by setting Unlock_Item.
  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  void onUserEarnedReward() override;

  void Dump_Counters(nlohmann::json& state) const override;

  // The stored key of an item's unlock.
  static std::string Lock_Key(int category, int item);
  // True once the scene is on its way out: the settings panel leaves it, or it is being replaced.
  bool Ending() const;

  mew::Sprite* Category_Button(int c) const {
    return c >= 1 && c <= kCategoryCount ? Main_Item[c - 1] : nullptr;
  }
  mew::Sprite* Item_Button(int n) const { return n >= 1 && n <= kItemCount ? Side_Item[n - 1] : nullptr; }

  // ---- members -------------------------------------------------------------------------------
  mew::Sprite* Voice_Cooldown = nullptr;
  mew::Sprite* Shade = nullptr;
  mew::ParticleSystem* Stars = nullptr;
  mew::ParticleSystem* Category_Particle[kCategoryCount] = {};
  mew::Sprite* Main_Panel = nullptr;
  mew::Sprite* Main_Item[kCategoryCount] = {};
  mew::Sprite* Main_Item_Selected[kCategoryCount] = {};
  mew::Sprite* Main_Next = nullptr;
  mew::Sprite* Main_Prev = nullptr;
  mew::Sprite* Side_Panel = nullptr;
  mew::Sprite* Side_Up = nullptr;
  mew::Sprite* Side_Down = nullptr;
  mew::Sprite* Side_Item[kItemCount] = {};
  mew::Sprite* Side_Item_Badge[kItemCount] = {};
  mew::Sprite* Side_Item_Selected[kItemCount] = {};
  int Category = 1;
  int Item = 1;
  int Remembered_Item[kCategoryCount] = {};
  int Main_Page = 1;
  int Side_Page = 1;
  bool Unlocked[kCategoryCount][kItemCount] = {};
  bool Dressed[kCategoryCount] = {};
  // Per category, the item the kitten wears now (0 = none).
  int Worn_Item[kCategoryCount] = {};
  bool Done_Shown = false;
  bool Shoes_On = false;
  // The locked item that asked for the rewarded ad last (0 while none waits).
  int Reward_Category = 0;
  int Reward_Item = 0;
  // The idle animation playing now (for the dump and the tests).
  std::string Idle_Name;

 protected:
  bool Build_Scene() override;

 private:
  // Hides all hints and plays the button sound.
  void Hide_Hints_Press();
  void Set_Slot(const std::string& slot, float alpha);
  void Dressing_Voice();
  // Asks for a rewarded ad for the current item, unless the scene is ending.
  void Ask_For_Reward();
  // Unlocks the item that asked for the ad: stored, shown if its category is in the panel, worn.
  void Unlock_Waiting_Item();
  // Stops listening for rewards and forgets the waiting item.
  void Stop_Listening();
  // Set when the exit transition starts or the layer leaves the stage.
  bool Leaving = false;
  Setting_Panel* Panel = nullptr;
};
