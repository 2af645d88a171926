/*
 * Shows the level choice: ten thumbnails in a scrolling list, placed by the slots in orderSlot.
 * init builds everything; Split_Value_Call checks the order text from the platform bridge first,
 * and Default_Value_Show puts 1 to 10 in place of a rejected one. Two timers then start the list's
 * scroll back to the top and a chain of thumbnail wiggles. A tap on a level, the back button and
 * the back key all set leaving, which lets just the first of them change the scene, while update
 * counts the time until a full-screen ad is due.
 */
#include "screens/LevelScreen.h"

#include <cstring>

#include "automation/SceneInfo.h"
#include "common/Effects.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Button.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "platform/BridgeClass.h"
#include "screens/MainScreen.h"
#include "state/Globals.h"
#include "state/Level_Routes.h"
#include "state/Reset_Nail.h"

namespace {

const char* const kRandomEffectKey = "Random_Effect";
const char* const kObjectActionKey = "Object_Action";
const char* const kReplaceSceneKey = "Replace_Scene";

constexpr float kThumbnailScale = 0.45f;
const char* const kBackgroundImage = "LD_BG.png";
const char* const kBackImage = "BT_Back_Button.png";
// The burst sits this far below a thumbnail's top centre, over its picture.
constexpr float kBurstDrop = 130.0f;

// Top centres of the ten positions: two columns, five rows from the top.
const float kSlotX[LevelScreen::kLevelCount + 1] = {0, 226, 486, 226, 486, 226, 486, 226, 486, 226, 486};
// Entry 0 is a filler, so positions 1 to 10 index directly: position 3 is (226, 1126), the left of
// the second row.
const float kSlotY[LevelScreen::kLevelCount + 1] = {0, 1374, 1374, 1126, 1126, 880, 880, 634, 634, 388, 388};

bool isForbidden(char c) {
  // memchr takes the length explicitly, so a zero byte among the characters would not end the
  // search.
  return std::memchr(LevelScreen::kForbiddenCharacters, c, LevelScreen::kForbiddenCount) != nullptr;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The level number an order slot names: plain decimal digits without a leading zero, from 1 to
// `highest`; 0 for anything else. Only one spelling per number is accepted, so that distinct
// slot texts always name distinct levels.
int slotNumber(const std::string& text, int highest) {
  // Two digits at most keep value at 99 or less, so it cannot overflow. With highest 10 the text
  // 10 gives 1 * 10 + 0 = 10; with highest 8 it gives 0.
  if (text.empty() || text.size() > 2 || text[0] == '0') return 0;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value <= highest ? value : 0;
}

}  // namespace

std::string LevelScreen::Thumbnail_Image(int n) { return "LS_Thumb_" + std::to_string(n) + ".png"; }

std::vector<std::string> LevelScreen::shownImages() {
  std::vector<std::string> images{kBackgroundImage, kBackImage};
  for (int n = 1; n <= kLevelCount; ++n) images.push_back(Thumbnail_Image(n));
  return images;
}

mew::RefPtr<mew::Scene> LevelScreen::createScene() {
  auto scene = mew::Scene::create();
  // Alive until the function returns, so it spans the layer's whole init. If the layer cannot be
  // created, the scene is returned empty.
  mew::TextureCache::SceneScope images(mew::automation::classNameOf<LevelScreen>());
  if (auto layer = mew::createNode<LevelScreen>()) scene->addChild(layer.get());
  return scene;
}

mew::Vec2 LevelScreen::Slot_Position(int p) {
  if (p < 1 || p > kLevelCount) return {};
  return {kSlotX[p], kSlotY[p]};
}

bool LevelScreen::init() {
  if (!mew::Layer::init()) return false;
  auto& audio = mew::AudioEngine::shared();
  // Effects played later, decoded now so play reads no file.
  audio.preloadEffects({"Sparkle.mp3", "Tap_Button.mp3"});

  // 1. Shared state, ads, sound.
  defaultsApplied = false;
  BANNER_AD_HIDE = false;
  for (int n = 1; n <= 4; ++n) {
    Nail_Shape_No[n] = 1;
    Reset_Nail(n);
  }
  BridgeClass::Hide_Banner_Box_Ad();
  BridgeClass::Screen_Name("LevelScreen");
  audio.stopAllEffects();
  audio.setBackgroundMusicVolume(mew::UserDefault::shared().getBoolForKey("MusicOn") ? 0.05f : 0.0f);
  Selected_Level = 0;

  // 2. Background and the host's order.
  auto bg = mew::Sprite::create(kBackgroundImage);
  // The member is a plain pointer: the local reference ends with init, and from then on the parent
  // keeps the node alive.
  background = bg.get();
  background->setPosition(320, 568);
  addChild(background);
  orderText = BridgeClass::Show_Level_No(0);
  // Has to run before step 4 reads orderSlot, and after defaultsApplied is cleared, since
  // Default_Value_Show does nothing while that is set.
  Split_Value_Call();

  // 3. The list, hidden for its first 0.05 s and scrolling down; thumbnails on their own slots.
  // Its inner size is set before the scroll starts, so that the scroll has its whole way to go.
  auto view = mew::ScrollView::create();
  list = view.get();
  list->setContentSize({640, 965.6f});
  list->setPosition(0, -100);
  list->setBounceEnabled(true);
  list->setScrollBarEnabled(true);
  list->setClippingEnabled(false);
  list->setTouchEnabled(false);
  list->setVisible(false);
  addChild(list);
  for (int n = 1; n <= kLevelCount; ++n) {
    auto thumb = mew::Button::create(Thumbnail_Image(n));
    thumbnails[n] = thumb.get();
    thumb->setPressedActionEnabled(false);
    thumb->setScale(kThumbnailScale);
    thumb->setAnchorPoint({0.5f, 1.0f});
    thumb->setTag(n);
    thumb->setPosition(Slot_Position(n));
    thumb->addTouchEventListener(
        [this](mew::Ref* sender, mew::Widget::TouchEventType type) { Level_ThumbClick(sender, type); });
    list->addChild(thumb.get());
  }
  const mew::Size thumbSize = thumbnails[1]->getContentSize();
  list->setInnerContainerSize({thumbSize.width * 3, thumbSize.height * 2.4f});
  // Starts at once, while the list takes no touches; Object_Action turns it round to the top after
  // 0.5 s.
  list->scrollToBottom(1.0f, true);
  list->runAction(mew::Sequence({mew::DelayTime(0.05f), mew::Show()}));

  // 4. The order: LVL_Value, the position of each level, the thumbnails on their positions.
  for (int p = 1; p <= kLevelCount; ++p) {
    const int n = slotNumber(orderSlot[p], kLevelCount);
    LVL_Value[p] = orderSlot[p];
    if (n == 0) continue;  // the slots always hold 1 to 10 by now; nothing else is placed
    // Inverse of the slots: orderSlot gives the level at a position, levelPosition the position of
    // a level.
    levelPosition[n] = p;
    thumbnails[n]->setPosition(Slot_Position(p));
  }

  // 5. Back button, burst, the intro's timers, keys, scale, interstitial timer.
  auto back = mew::MenuItemImage::create(kBackImage, kBackImage,
                                         [this](mew::Ref* sender) { Back_Button_Click(sender); });
  backButton = back.get();
  backButton->setScale(Item_Scale);
  backButton->setPosition(0, 0);
  auto menu = mew::Menu::create({backButton});
  backMenu = menu.get();
  backMenu->setPosition(50 - Max_Gap_WIDTH, 920 + Max_Gap_HEIGHT);
  addChild(backMenu, 1);

  auto particles = mew::ParticleSystem::create("Tool_Complete.plist");
  burst = particles.get();
  // Silent until a level is tapped. As a child of the list it shares the thumbnails' coordinates,
  // which Level_ThumbClick uses to place it.
  burst->stopSystem();
  list->addChild(burst, 1);

  scheduleOnce([this](float) { Random_Effect(); }, 0.5f, kRandomEffectKey);
  scheduleOnce([this](float) { Object_Action(); }, 0.5f, kObjectActionKey);

  keyListener = mew::EventListenerKeyboard::create();
  keyListener->onKeyReleased = [this](mew::KeyCode key, mew::Event* event) { onKeyReleased(key, event); };
  mew::Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener, this);

  setScale(Max_ScaleX, Max_ScaleY);
  scheduleUpdate();
  return true;
}

void LevelScreen::Split_Value_Call() {
  for (auto& slot : orderSlot) slot.clear();

  // 1. Characters: forbidden ones and letters spoil the text; commas separate the slots.
  int slot = 1;
  for (size_t i = 0; i < orderText.size(); ++i) {
    const char c = orderText[i];
    if (isForbidden(c) || isLetter(c)) {
      mew::log("Level order rejected: %s at byte %zu", isLetter(c) ? "letter" : "forbidden character", i);
      Default_Value_Show();
      return;
    }
    if (c == ',') {
      // Ten slots have nine commas between them, so a tenth comma, even at the very end, rejects
      // the text before slot 11 could be written.
      if (++slot > kLevelCount) {
        mew::log("Level order rejected: more than %d entries", kLevelCount);
        Default_Value_Show();
        return;
      }
      continue;
    }
    // Characters that pass the tests above are collected as they are; slotNumber refuses anything
    // but digits later.
    orderSlot[slot] += c;
  }

  // 2. No level twice.
  for (int a = 1; a <= kLevelCount; ++a) {
    for (int b = a + 1; b <= kLevelCount; ++b) {
      // Empty slots are passed over here, because several of them are not a repeated level; the
      // number check below catches them.
      if (!orderSlot[a].empty() && orderSlot[a] == orderSlot[b]) {
        mew::log("Level order rejected: entries %d and %d repeat each other", a, b);
        Default_Value_Show();
        return;
      }
    }
  }

  // 3. Every slot a level from 1 to 8.
  for (int p = 1; p <= kLevelCount; ++p) {
    if (slotNumber(orderSlot[p], 8) == 0) {
      mew::log("Level order rejected: entry %d is not a number from 1 to 8", p);
      Default_Value_Show();
      return;
    }
  }
}

void LevelScreen::Default_Value_Show() {
  if (defaultsApplied) return;
  defaultsApplied = true;
  // Replaces all slots, including those already filled when the text was rejected. The empty
  // orderText then shows up in dumpState.
  for (int p = 1; p <= kLevelCount; ++p) orderSlot[p] = std::to_string(p);
  orderText.clear();
}

void LevelScreen::Touch_Disable() {
  list->setEnabled(false);
  list->setTouchEnabled(false);
  backMenu->setEnabled(false);
}

void LevelScreen::Level_ThumbClick(mew::Ref* sender, mew::Widget::TouchEventType type) {
  if (type != mew::Widget::TouchEventType::Ended || leaving) return;
  auto* thumb = dynamic_cast<mew::Button*>(sender);
  if (!thumb) return;
  const int level = thumb->getTag();
  if (!Level_Has_Scene(level)) {
    mew::log("Level %d has no scene yet", level);
    return;
  }
  // Set only once the level is known to have a scene, so a tap on one without leaves the screen in
  // use.
  leaving = true;

  // Covers a tap before the first wiggle has started. One already running is ended by
  // stopAllActions below, which also drops the call that would start the next; the rotation is
  // reset because it may stop at an angle.
  unschedule(kRandomEffectKey);
  Touch_Disable();

  Selected_Level = level;
  Click_LVL = getPositionOfLevel(level);

  mew::AudioEngine::shared().playEffect("Sparkle.mp3", false);

  for (int n = 1; n <= kLevelCount; ++n) {
    thumbnails[n]->stopAllActions();
    thumbnails[n]->setRotation(0);
    thumbnails[n]->setEnabled(false);
  }

  burst->setPosition(thumb->getPositionX(), thumb->getPositionY() - kBurstDrop);
  burst->resetSystem();
  // Has to follow the loop, whose stopAllActions would otherwise end it at once.
  Scale_In_out(thumb, 0, 1);

  scheduleOnce([this](float) { Replace_Scene(); }, 1.0f, kReplaceSceneKey);
}

void LevelScreen::Replace_Scene() {
  if (Selected_Level < 1 || Selected_Level > kLevelCount || !Level_Has_Scene(Selected_Level)) return;
  float duration = 1.0f;
  if (IS_FULL_AD) {
    BridgeClass::Show_Admob_FullAd();
    duration = 0.0f;
  }
  if (auto scene = Level_Scene(Selected_Level)) {
    mew::Director::instance().replaceScene(scene, mew::Transition::Fade, duration);
  }
}

void LevelScreen::Go_To_Main_Screen(float duration) {
  mew::Director::instance().replaceScene(MainScreen::createScene(), mew::Transition::Fade, duration);
}

void LevelScreen::Back_Button_Click(mew::Ref*) {
  if (leaving) return;
  leaving = true;
  Touch_Disable();
  mew::AudioEngine::shared().playEffect("Tap_Button.mp3", false);
  // Leaves 0.4 s after the tap: 0.1 to shrink, 0.1 to grow back and a pause of 0.2. The back key
  // has no such wait, but a fade of 0.5 s instead of 0.3.
  backButton->runAction(mew::Sequence({
      mew::ScaleTo(0.1f, Item_Scale - 0.1f),
      mew::ScaleTo(0.1f, Item_Scale),
      mew::DelayTime(0.2f),
      mew::CallFunc([this] { Go_To_Main_Screen(0.3f); }),
  }));
}

void LevelScreen::onKeyReleased(mew::KeyCode key, mew::Event*) {
  mew::log("Key with keycode %d released", static_cast<int>(key));
  if (key != mew::KeyCode::Back || leaving) return;
  leaving = true;
  Touch_Disable();
  mew::AudioEngine::shared().stopAllEffects();
  Go_To_Main_Screen(0.5f);
}

void LevelScreen::Random_Effect() {
  // A wiggle takes 2.5 s, and its last action calls this method again for a new random level; this
  // test breaks the chain. RotateTo takes fixed angles, so a full round ends upright.
  if (leaving) return;
  wiggleLevel = mew::Random::shared().uniformInt(1, kLevelCount);
  mew::Button* thumb = thumbnails[wiggleLevel];
  thumb->runAction(mew::Sequence({
      mew::RotateTo(1.0f, 3),
      mew::RotateTo(1.0f, -3),
      mew::RotateTo(0.5f, 0),
      mew::CallFunc([this] { Random_Effect(); }),
  }));
}

void LevelScreen::Object_Action() {
  list->scrollToTop(1.0f, true);
  // The timer is not cancelled when the player leaves, so without this test it would undo part of
  // Touch_Disable after a tap in the first half second.
  if (!leaving) list->setTouchEnabled(true);
}

void LevelScreen::update(float dt) {
  // Adds up frame times; from 60 s on the flag is set, and Replace_Scene then shows the ad and
  // changes the scene with a duration of 0.
  Second_CNT += dt;
  if (Second_CNT >= 60) IS_FULL_AD = true;
}

void LevelScreen::dumpState(nlohmann::json& state) const {
  state["order_text"] = orderText;
  // A fresh array each time, so a repeated dump into the same object does not grow.
  state["order"] = nlohmann::json::array();
  for (int p = 1; p <= kLevelCount; ++p) state["order"].push_back(orderSlot[p]);
  state["defaults_applied"] = defaultsApplied;
  state["leaving"] = leaving;
  state["wiggle_level"] = wiggleLevel;
  state["list_touch"] = list && list->isTouchEnabled() && list->isEnabled();
}
