#pragma once
// The level chooser: ten thumbnails in a vertical scroll view, laid out in the order the host
// sends (a comma-separated list of level numbers, validated strictly; anything else gives the
// order 1 to 10). The list scrolls down and back up as the screen opens, one thumbnail at a time
// wiggles to draw the eye, and a tap on a thumbnail bursts sparkles over it and starts its level
// 1 s later (straight after an interstitial ad when one is due). The back button and the back key
// return to the main screen. The order is kept in LVL_Value and the chosen position in Click_LVL
// for the level-complete popup's Next button.
//
// A choice is final: every thumbnail, the list, the back button and the back key stop answering
// (every key release is still logged). A thumbnail whose level has no scene yet ignores taps.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/StateReporter.h"
#include "engine/core/Math.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Widget.h"

namespace mew {
class Button;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Scene;
class ScrollView;
class Sprite;
}  // namespace mew

class LevelScreen : public mew::Layer, public mew::StateReporter {
 public:
  static constexpr int kLevelCount = 10;
  // Characters that make the host's order text invalid, compared byte by byte (the three
  // typographic characters are in UTF-8): 37 bytes.
  static constexpr char kForbiddenCharacters[] =
      " \xE2\x88\x92!@#$%^&*()+=-[\xE2\x80\x98;/.{}|:\xE2\x80\x9D<>?`~]";
  static constexpr int kForbiddenCount = sizeof kForbiddenCharacters - 1;

  static mew::RefPtr<mew::Scene> createScene();
  // The images the screen shows from its first frame: its background, thumbnails and back button.
  static std::vector<std::string> shownImages();
  static std::string Thumbnail_Image(int n);

  bool init() override;

  // Parses the host's order text into the order slots; any fault gives the default order.
  void Split_Value_Call();
  // The order 1 to 10 (once per init; later calls do nothing).
  void Default_Value_Show();
  // A thumbnail's touch: only the end of a tap chooses its level.
  void Level_ThumbClick(mew::Ref* sender, mew::Widget::TouchEventType type);
  void Back_Button_Click(mew::Ref* sender);
  void onKeyReleased(mew::KeyCode key, mew::Event* event);
  // One wiggle of a random thumbnail, then the next.
  void Random_Effect();
  // The intro's scroll back to the top; the list takes touches from then on.
  void Object_Action();
  // Starts the chosen level (Selected_Level).
  void Replace_Scene();
  // Interstitial timer: Second_CNT grows by the frame time; at 60 s an interstitial is due.
  void update(float dt) override;

  // Top centre of the thumbnail at position p (1 to 10) in the list's inner space.
  static mew::Vec2 Slot_Position(int p);

  mew::Sprite* getBackground() const { return background; }
  mew::ScrollView* getList() const { return list; }
  // Thumbnail of level n (1 to 10), or null.
  mew::Button* getThumbnail(int n) const { return n >= 1 && n <= kLevelCount ? thumbnails[n] : nullptr; }
  mew::Menu* getBackMenu() const { return backMenu; }
  mew::MenuItemImage* getBackButton() const { return backButton; }
  mew::ParticleSystem* getBurst() const { return burst; }
  const std::string& getOrderText() const { return orderText; }
  // Order slot p (1 to 10): the level shown at position p.
  const std::string& getOrderSlot(int p) const { return orderSlot[p >= 1 && p <= kLevelCount ? p : 0]; }
  // Position (1 to 10) of level n; 0 when the level is not in the order.
  int getPositionOfLevel(int n) const { return n >= 1 && n <= kLevelCount ? levelPosition[n] : 0; }
  bool isDefaultsApplied() const { return defaultsApplied; }
  // True once a level was chosen or the screen is being left.
  bool isLeaving() const { return leaving; }
  // Level of the thumbnail the last Random_Effect picked (0 before the first).
  int getWiggleLevel() const { return wiggleLevel; }

  void dumpState(nlohmann::json& state) const override;

 private:
  // Switches off the list, its thumbnails and the back button's menu.
  void Touch_Disable();
  // Back to the main screen through a plain fade of `duration`.
  void Go_To_Main_Screen(float duration);

  mew::Sprite* background = nullptr;
  mew::ScrollView* list = nullptr;
  mew::Button* thumbnails[kLevelCount + 1] = {};
  mew::Menu* backMenu = nullptr;
  mew::MenuItemImage* backButton = nullptr;
  mew::ParticleSystem* burst = nullptr;
  std::string orderText;
  // Entry 0 stays empty.
  std::string orderSlot[kLevelCount + 1];
  int levelPosition[kLevelCount + 1] = {};
  bool defaultsApplied = false;
  bool leaving = false;
  int wiggleLevel = 0;
  mew::RefPtr<mew::EventListenerKeyboard> keyListener;
};
