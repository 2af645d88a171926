/*
 * Runs a timed hide-and-seek round on two keyed timers. Build_Scene lays out the furniture, the
 * hidden kittens, the score and the help popup, and must finish before peeks or taps use those
 * sprites. The first close of the popup calls Ch_Action, which shows a kitten, then schedules
 * Hide_All_Ch and its own next call. A tap goes through Found_At; a find cancels both timers,
 * hides the kittens and either restarts the chain or schedules View_Done.
 */
#include "scenes/minigames/Pikaboo_View.h"

#include <string>

#include "common/Effects.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "scenes/Help_Popup.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

namespace {

const char* const kCharacterImage = "PV_Character_1.png";
const char* const kCharacterBlink = "PV_Character_2.png";
const char* const kItemImage = "PV_BG_Item_%d.png";
const char* const kMeowSound = "Cat_Expression_meow%d.mp3";

const char* const kOpenHintKey = "Open_Hint_Popup";
const char* const kHideAllKey = "Hide_All_Ch";
const char* const kChActionKey = "Ch_Action";
const char* const kViewDoneKey = "View_Done";

}  // namespace

const Vec2 Pikaboo_View::kItemPosition[kItemCount] = {{48, 911},  {49, 890},  {551, 814},
                                                      {-30, 533}, {640, 424}, {303, 97}};
const Vec2 Pikaboo_View::kCharacterPosition[kCharacterCount] = {
    {90, 698}, {588, 694}, {124, 405}, {581, 456}, {299, 117}};
const float Pikaboo_View::kCharacterRotation[kCharacterCount] = {0, -40, 25, -7, 5};

Pikaboo_View::Pikaboo_View() {
  config.name = "Pikaboo_View";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &PV_STN;
  config.hand = &PV_Hand;
  config.background = "PV_BG.png";
  config.bar = Bar_Style::None;
  config.initialStep = -1;
  config.sendToolBack = false;
}

RefPtr<mew::Scene> Pikaboo_View::createScene() { return Make_Scene<Pikaboo_View>(); }

bool Pikaboo_View::init() {
  if (!Activity_View::init()) return false;
  // Touch stays off until the help popup comes.
  Touch_Duration(1);
  Schedule_Once(
      kOpenHintKey, [this] { Open_Hint_Popup(); }, 1.0f);
  return true;
}

bool Pikaboo_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"PV_Character_2.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"Cat_Expression_meow1.mp3", "Cat_Expression_meow2.mp3",
                                             "Cat_Expression_meow3.mp3", "Cat_Expression_meow4.mp3"});
  const float s = Item_Scale;
  Background->setTag(-1);

  // The help button sits one button step right of the panel's level button.
  Vec2 level_button{160 - Max_Gap_WIDTH, 920 + Max_Gap_HEIGHT};
  float step = 110;
  // Without the panel or either button the fallback layout stays. With both gaps at 0 that is x
  // 160 and a step of 110, so the help button lands at x 270 and the score panel at 270 + 1.35 *
  // 110 = 418.5.
  if (Setting_Panel* panel = STN(); panel && panel->getExitButton() && panel->getDoneButton()) {
    level_button = panel->getExitButton()->getPosition();
    step = panel->getDoneButton()->getPositionX() - level_button.x;
  }
  auto help = mew::Sprite::create("BT_Help.png");
  Help_Button = help.get();
  Help_Button->setScale(s);
  Help_Button->setPosition(level_button.x + step, level_button.y);
  addChild(Help_Button, 0);

  // Item k, then kitten k: each kitten lies over its own item and under the next one.
  for (int k = 1; k <= kItemCount; ++k) {
    auto item = mew::Sprite::create(Numbered(kItemImage, k));
    Peek_Items[k - 1] = item.get();
    item->setScale(s);
    item->setPosition(kItemPosition[k - 1]);
    addChild(item.get(), k == 1 ? -2 : 0);
    // Item 6 has no kitten, and going on would write past the five entries of Peek_Characters.
    if (k > kCharacterCount) break;

    auto character = mew::Sprite::create(kCharacterImage);
    Peek_Characters[k - 1] = character.get();
    // With the anchor at the bottom centre, the turn and the breathing squash pivot on the lower
    // edge, which stays where kCharacterPosition puts it.
    character->setAnchorPoint({0.5f, 0});
    character->setVisible(false);
    // The scale must be final before Start_Idle, which reads it once as the rest size of the
    // breathing.
    character->setScale(k == 1 ? s - 0.15f : k == kCharacterCount ? s + 0.15f : s);
    character->setPosition(kCharacterPosition[k - 1]);
    character->setRotation(kCharacterRotation[k - 1]);
    addChild(character.get(), k == 1 ? -1 : 0);
    Start_Idle(character.get());
  }

  auto panel = mew::Sprite::create("MM_Label_Panel.png");
  Score_Panel = panel.get();
  Score_Panel->setScale(s);
  Score_Panel->setPosition(Help_Button->getPositionX() + 1.35f * step, Help_Button->getPositionY());
  addChild(Score_Panel, 0);

  auto label = mew::Label::createWithTTF("", "IMPACT.TTF", 100);
  Score_Label = label.get();
  Score_Label->setTextColor({0, 0, 0, 255});
  Score_Label->enableBold();
  mew::Size board = Score_Panel->getContentSize();
  Score_Label->setPosition(board.width / 2 + 10, board.height / 2);
  Score_Panel->addChild(Score_Label);
  Show_Score();

  Help = Add_Help_Popup(this, Help_Button, "PV_Hint_Popup.png");
  Help.open = [this] { Show_Hint_Popup(); };
  // Closing goes through Close_Hint_Popup instead of straight to Hide_Help_Popup, because the
  // first close must also start the peeks.
  Help.shut = [this] { Close_Hint_Popup(); };
  Black_Screen = Help.dim;
  Hint_Popup = Help.popup;
  Close_Button = Help.close;

  Found_Count = 0;
  Peek_Count = 0;
  return true;
}

void Pikaboo_View::Start_Idle(mew::Sprite* character) {
  const float sx = character->getScaleX();
  const float sy = character->getScaleY();
  // One breath takes 2 s: 1 s down by 0.03 of scale and 1 s back. The targets are absolute, so
  // repeats add no drift.
  character->runAction(
      mew::RepeatForever(mew::Sequence({mew::ScaleTo(1, sx, sy - 0.03f), mew::ScaleTo(1, sx, sy)})));
  // The blink is a loop of its own, 2.3 s long (0.3 s blink image, 2 s normal), so it drifts
  // against the 2 s breath. Both loops start while the kitten is hidden and Hide_All_Ch leaves
  // them alone, so no peek has to restart them.
  character->runAction(mew::RepeatForever(mew::Sequence({
      mew::CallFunc([character] { character->setTexture(kCharacterBlink); }),
      mew::DelayTime(0.3f),
      mew::CallFunc([character] { character->setTexture(kCharacterImage); }),
      mew::DelayTime(2),
  })));
}

void Pikaboo_View::Show_Score() { Score_Label->setString(Numbered("%d/%d", Found_Count, Target_Count)); }

// ---- help popup ----------------------------------------------------------------------------

void Pikaboo_View::Show_Hint_Popup() { Show_Help_Popup(Help); }

void Pikaboo_View::Open_Hint_Popup() { Show_Hint_Popup(); }

void Pikaboo_View::Close_Hint_Popup() {
  Hide_Help_Popup(Help);
  // The first close starts the peeks.
  if (Background->getTag() == -1) {
    Ch_Action();
    Background->setTag(1);
  }
}

// ---- peeks ---------------------------------------------------------------------------------

void Pikaboo_View::Ch_Action() {
  // Counting first makes the opening peek number 1, so it draws from 4 and 5, and peek 2 draws
  // from 1 to 3. Since the groups alternate, no kitten comes twice in a row. A find leaves this
  // count alone, so the alternation carries on across it.
  ++Peek_Count;
  mew::Random& random = mew::Random::shared();
  Peek_Index = Peek_Count % 2 == 1 ? random.uniformInt(4, 5) : random.uniformInt(1, 3);
  mew::Sprite* character = Character(Peek_Index);
  character->setVisible(true);
  // Opacity reaches 255 only when the 0.3 s fade ends, and Found_At demands 255, so the kitten can
  // be found from 0.3 s until it hides at 3 s.
  character->setOpacity(0);
  character->runAction(mew::FadeIn(0.3f));
  Schedule_Once(
      kHideAllKey, [this] { Hide_All_Ch(); }, 3.0f);
  Schedule_Once(
      kChActionKey, [this] { Ch_Action(); }, 5.0f);
}

void Pikaboo_View::Hide_All_Ch() {
  for (mew::Sprite* character : Peek_Characters) {
    character->setVisible(false);
    character->setOpacity(0);
  }
}

// ---- touches -------------------------------------------------------------------------------

mew::Rect Pikaboo_View::Hit_Rect(int k) const {
  const mew::Sprite* character = Character(k);
  if (!character) return {};
  // With a box top at y 900 the band runs from 750 to 880, so the top 20 units of the box lie
  // outside it. The box follows the breathing scale, so the band moves slightly with it.
  mew::Rect box = character->getBoundingBox();
  // The width is the right edge's coordinate, not the box's width: the band reaches well to
  // the right of the kitten, as the game has always played.
  return {box.minX(), box.maxY() - kBandDrop, box.maxX(), kBandHeight};
}

int Pikaboo_View::Found_At(Vec2 p) const {
  for (int k = 1; k <= kCharacterCount; ++k) {
    const mew::Sprite* character = Character(k);
    if (Hit_Rect(k).containsPoint(p) && character->isVisible() && character->getOpacity() == 255) return k;
  }
  return 0;
}

bool Pikaboo_View::onTouchesBegan(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
  // The popup gets the touch first, in the unconverted location; when it takes the touch, no
  // kitten is tested.
  if (Help_Popup_Touch(*this, Help, touch->getLocation())) return true;

  const int found = Found_At(Touch_Location);
  if (found == 0) return true;
  Hide_All_Hints();
  Play("Button_Press.mp3");
  Particle(this, Touch_Location, 0.1f, false, 2);
  Play(Numbered(kMeowSound, mew::Random::shared().uniformInt(1, 4)));
  // Both old timers must go. After a find at 1 s the new peek starts at 3 s, just when the old
  // hide is due, and the old next peek would come at 5 s as a second chain.
  Cancel(kHideAllKey);
  Cancel(kChActionKey);
  // Hiding at once also keeps a second tap from counting the same peek again.
  Hide_All_Ch();
  ++Found_Count;
  Show_Score();
  if (Found_Count == Target_Count) {
    Schedule_Once(
        kViewDoneKey, [this] { View_Done(); }, 3.0f);
  } else {
    Schedule_Once(
        kChActionKey, [this] { Ch_Action(); }, 2.0f);
  }
  return true;
}

void Pikaboo_View::onTouchesMoved(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
}

void Pikaboo_View::onTouchesEnded(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
}

// ---- automation ----------------------------------------------------------------------------

void Pikaboo_View::Dump_Counters(nlohmann::json& state) const {
  state["Target_Count"] = Target_Count;
  state["Found_Count"] = Found_Count;
  state["Peek_Count"] = Peek_Count;
  state["Peek_Index"] = Peek_Index;
  state["Peeks_Started"] = Background && Background->getTag() == 1;
  state["Hint_Popup_Visible"] = Hint_Popup && Hint_Popup->isVisible();
  nlohmann::json characters = nlohmann::json::array();
  for (int k = 1; k <= kCharacterCount; ++k) {
    const mew::Sprite* character = Character(k);
    // Skipping null entries lets the dump run before Build_Scene; Characters is then an empty
    // array.
    if (!character) continue;
    mew::Rect band = Hit_Rect(k);
    characters.push_back({{"visible", character->isVisible()},
                          {"opacity", character->getOpacity()},
                          {"band", {band.origin.x, band.origin.y, band.size.width, band.size.height}}});
  }
  state["Characters"] = characters;
}
