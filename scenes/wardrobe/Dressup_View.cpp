/*
 * Runs the dress-up scene: a tap on a category in the lower panel brings in a side panel with that
 * category's items, five to a page. An open item goes through Apply_Move, which switches skeleton
 * slots, marks the category as dressed and lets View_Done enable the done button once every
 * category is worn. A locked item asks for a rewarded ad instead; the ad's callback only raises a
 * flag, and update() later unlocks and puts on the item that was waiting. Categories, items and
 * pages count from 1, while the arrays behind them are indexed from 0.
 */
#include "scenes/wardrobe/Dressup_View.h"

#include <cstdio>

#include "common/Effects.h"
#include "common/Hand_Indication.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "platform/Advorix.h"
#include "platform/BridgeClass.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

namespace {

const char* const kIdleKey = "Character_Animation";
// These two tints carry the lock state as well as the look: the touch handler treats a white item
// button as open and one of any other colour as locked.
constexpr mew::Color3B kWhite{255, 255, 255};
constexpr mew::Color3B kGrey{128, 128, 128};
constexpr float kItemShown = 0.65f;  // item buttons' scale once grown
// Slot family indices in Wardrobe_Prefix beyond the six categories.
constexpr int kLeftSleeve = 6, kRightSleeve = 7, kRightShoes = 8;

// Item button places in the side panel, per page position 1 to 5.
const float kItemY[5] = {602, 477, 352, 227, 102};
const float kCategoryX[3] = {168, 328, 488};

// The format must hold exactly one %d. Format("DV_Main_Item_%d.png", 3) gives
// "DV_Main_Item_3.png"; a result longer than 63 characters is cut short.
std::string Format(const char* format, int n) {
  char name[64];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

// `local` must be in the space of the node's parent, which is why the touch handler converts the
// touch into each panel's space before testing the buttons on it. A null node counts as a miss.
bool Hit(const mew::Node* node, Vec2 local) { return node && node->getBoundingBox().containsPoint(local); }

}  // namespace

// Burst places in the scene's own space, one per category, in the order of the category numbers.
const Vec2 Dressup_View::kCategoryParticle[kCategoryCount] = {{249, 387}, {251, 274}, {251, 211},
                                                              {243, 564}, {245, 655}, {249, 446}};
// The order here fixes what each category number means for the side panel: the thumbs come from
// kThumbPrefix[Category - 1], so category 4 loads "DV_Goggles_Thumb_" images. It has to stay in
// step with the main panel's images and the slot families.
const char* const Dressup_View::kThumbPrefix[kCategoryCount] = {"DV_Top_Thumb_",   "DV_Bottom_Thumb_",
                                                                "DV_Shoes_Thumb_", "DV_Goggles_Thumb_",
                                                                "DV_Cap_Thumb_",   "DV_Nacklash_Thumb_"};

Dressup_View::Dressup_View() {
  config.name = "Dressup_View";
  config.direction = 2;
  config.bannerAdHide = true;
  config.stn = &DV_STN;
  config.hand = &DV_Hand;
  config.background = "DV_BG.png";
  config.bar = Bar_Style::None;
  config.enterEffectDelay = 0.5f;
  config.initialStep = -1;
  config.sendToolBack = false;
  config.defaultBottomSlot = false;
}

// The test for `this` matters because a newer dress-up scene may already have registered itself,
// and its registration has to survive the end of this one.
Dressup_View::~Dressup_View() {
  // A reward still on its way must not reach a freed scene. Removal waits for a callback that
  // is running now, so none can reach this object once it returns.
  if (advorixRewardListener.load() == this) Advorix::removeAdvorixRewardListener();
}

RefPtr<mew::Scene> Dressup_View::createScene() { return Make_Scene<Dressup_View>(); }

// Both numbers count from 1, so item 7 of category 2 is stored as "Dress_Item_Lock_2_7". Changing
// the format would lose the unlocks players already have.
std::string Dressup_View::Lock_Key(int category, int item) {
  char key[64];
  std::snprintf(key, sizeof key, "Dress_Item_Lock_%d_%d", category, item);
  return key;
}

bool Dressup_View::Build_Scene() {
  // Images shown later in play (tools in use, later stages), loaded now so play reads no file.
  keepTextures({"DV_Bottom_Thumb_1.png",   "DV_Bottom_Thumb_10.png",   "DV_Bottom_Thumb_2.png",
                "DV_Bottom_Thumb_3.png",   "DV_Bottom_Thumb_4.png",    "DV_Bottom_Thumb_5.png",
                "DV_Bottom_Thumb_6.png",   "DV_Bottom_Thumb_7.png",    "DV_Bottom_Thumb_8.png",
                "DV_Bottom_Thumb_9.png",   "DV_Cap_Thumb_1.png",       "DV_Cap_Thumb_10.png",
                "DV_Cap_Thumb_2.png",      "DV_Cap_Thumb_3.png",       "DV_Cap_Thumb_4.png",
                "DV_Cap_Thumb_5.png",      "DV_Cap_Thumb_6.png",       "DV_Cap_Thumb_7.png",
                "DV_Cap_Thumb_8.png",      "DV_Cap_Thumb_9.png",       "DV_Goggles_Thumb_1.png",
                "DV_Goggles_Thumb_10.png", "DV_Goggles_Thumb_2.png",   "DV_Goggles_Thumb_3.png",
                "DV_Goggles_Thumb_4.png",  "DV_Goggles_Thumb_5.png",   "DV_Goggles_Thumb_6.png",
                "DV_Goggles_Thumb_7.png",  "DV_Goggles_Thumb_8.png",   "DV_Goggles_Thumb_9.png",
                "DV_Nacklash_Thumb_1.png", "DV_Nacklash_Thumb_10.png", "DV_Nacklash_Thumb_2.png",
                "DV_Nacklash_Thumb_3.png", "DV_Nacklash_Thumb_4.png",  "DV_Nacklash_Thumb_5.png",
                "DV_Nacklash_Thumb_6.png", "DV_Nacklash_Thumb_7.png",  "DV_Nacklash_Thumb_8.png",
                "DV_Nacklash_Thumb_9.png", "DV_Shoes_Thumb_1.png",     "DV_Shoes_Thumb_10.png",
                "DV_Shoes_Thumb_2.png",    "DV_Shoes_Thumb_3.png",     "DV_Shoes_Thumb_4.png",
                "DV_Shoes_Thumb_5.png",    "DV_Shoes_Thumb_6.png",     "DV_Shoes_Thumb_7.png",
                "DV_Shoes_Thumb_8.png",    "DV_Shoes_Thumb_9.png"});
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"Sparkle.mp3", "WKP_Dressup_SFX_1.mp3", "WKP_Dressup_SFX_2.mp3",
                                             "WKP_Dressup_SFX_3.mp3", "WKP_Dressup_SFX_4.mp3",
                                             "WKP_Dressup_SFX_5.mp3", "WKP_Dressup_SFX_6.mp3"});
  // A reward left over from an earlier scene belongs to no item of this one.
  Unlock_Item = false;
  // This scene's own panel: DV_STN moves to the next dress-up scene as soon as one is created
  // (Replay), while this one may still run a frame or two.
  Panel = STN();
  // The background's tag keeps the state of the side panel: -1 until a category is first chosen, 1
  // while the item hint is still owed, 2 once that hint has had its turn.
  Background->setTag(-1);
  // Every lock as stored, so that the dump shows them all; the side panel reads its category's
  // again on each entry.
  auto& store = mew::UserDefault::shared();
  for (int c = 1; c <= kCategoryCount; ++c)
    for (int n = 1; n <= kItemCount; ++n) Unlocked[c - 1][n - 1] = store.getBoolForKey(Lock_Key(c, n));
  auto cooldown = mew::Sprite::create();
  // The field is a plain pointer; the node lives on because the scene holds it as a child. The
  // same goes for the other nodes made here. This sprite has no image and serves as a timer:
  // Tool_Done_Particle runs a delay on it.
  Voice_Cooldown = cooldown.get();
  addChild(Voice_Cooldown, 0);

  // Show_Slot builds its slot names from these prefixes, so they have to be in place before any
  // item is put on. Both panels must exist before the first touch, since the touch handler uses
  // them without a null test.
  Set_Wardrobe_Prefixes();
  Character_Create();
  Main_Panel_Create();
  Side_Panel_Create();
  // Without this update() would not run each frame, and an earned reward would stay a raised flag
  // with nothing unlocked.
  scheduleUpdate();
  return true;
}

// ---- the kitten ----------------------------------------------------------------------------

void Dressup_View::Character_Create() {
  auto kitten = mew::SkeletonAnimation::createWithJsonFile("Kitty.json", "Kitty.atlas", 1);
  Cat_Skeleton = kitten.get();
  Cat_Skeleton->setPosition(245, 164);
  Cat_Skeleton->setScale(0.45f);
  // Kitten and shade start fully transparent and the stars stopped; Enter_Effect brings all three
  // to life.
  Cat_Skeleton->setOpacity(0);
  addChild(Cat_Skeleton, 1);
  Hide_All_Slot();

  auto shade = mew::Sprite::create("DV_Shade.png");
  Shade = shade.get();
  Shade->setScale(Item_Scale);
  Shade->setAnchorPoint({0.5f, 0.0f});
  Shade->setPosition(243, 201);
  Shade->setOpacity(0);
  addChild(Shade, 2);

  auto stars = mew::ParticleSystem::create("DV_Star_Particls.plist");
  Stars = stars.get();
  Stars->setPosition(325, 175);
  Stars->setPositionType(mew::ParticleSystem::PositionType::Grouped);
  Stars->stopSystem();
  addChild(Stars, 3);

  for (int c = 1; c <= kCategoryCount; ++c) {
    auto burst = mew::ParticleSystem::create(Format("Tool_Complete_Particle_%d.plist", c));
    mew::ParticleSystem* p = burst.get();
    p->setPositionType(mew::ParticleSystem::PositionType::Grouped);
    // Stopped at once so that no burst plays on entry; Tool_Done_Particle restarts the system with
    // resetSystem() when an item of its category is put on.
    p->stopSystem();
    p->setPosition(kCategoryParticle[c - 1]);
    addChild(p, 3);
    Category_Particle[c - 1] = p;
  }
  Character_Animation();
}

// Plays one idle clip at random, then schedules itself for when that clip ends, so the chain keeps
// going on its own. Each clip runs once rather than looping, which lets the next choice follow it.
void Dressup_View::Character_Animation() {
  if (!Cat_Skeleton) return;
  std::string name;
  switch (mew::Random::shared().uniformInt(1, 4)) {
    case 1:
      name = "idle_Happy";
      break;
    case 2:
      name = "Ear_Move";
      break;
    case 3:
      // Once shoes are on, choices 1 and 3 both give idle_Happy, so that clip comes up more often
      // and the jump no longer does.
      name = Shoes_On ? "idle_Happy" : "idle_jump";
      break;
    default:
      name = "idle_Normal";
      break;
  }
  Cat_Animation(name, false);
  Idle_Name = name;
  float length = Cat_Skeleton->findAnimationDuration(name);
  if (length <= 0) {
    // A skeleton without the animation would otherwise loop on every frame.
    mew::log("Dressup_View: idle animation \"%s\" has no length, next choice in 1 s", name.c_str());
    length = 1;
  }
  Schedule_Once(
      kIdleKey, [this] { Character_Animation(); }, length);
}

void Dressup_View::Set_Slot(const std::string& slot, float alpha) {
  if (Cat_Skeleton) Cat_Skeleton->setSlotAlpha(slot, alpha);
}

void Dressup_View::Show_Slot(int category, int n) {
  auto family = [this, n](int index) {
    // Clearing the whole family first means the previous item needs no remembering. Show_Slot(3,
    // 4) clears every slot of index 2 and shows number 4, then does the same for index 8, the
    // right shoes.
    for (int k = 1; k <= kItemCount; ++k) Set_Slot(Slot_Name(Wardrobe_Prefix[index], k), 0);
    Set_Slot(Slot_Name(Wardrobe_Prefix[index], n), 1);
  };
  family(category - 1);
  switch (category) {
    case 1:  // a top comes with its sleeves
      family(kLeftSleeve);
      family(kRightSleeve);
      break;
    case 2:  // a bottom replaces the default one
      Set_Slot("Default_Bottom", 0);
      break;
    case 3:  // shoes come in pairs, and the kitten stops jumping in them
      family(kRightShoes);
      Shoes_On = true;
      break;
    default:
      break;
  }
  Tool_Done_Particle(category);
}

void Dressup_View::Dressing_Voice() {
  Play(Format("WKP_Dressup_SFX_%d.mp3", mew::Random::shared().uniformInt(1, 6)));
}

void Dressup_View::Tool_Done_Particle(int category) {
  if (mew::ParticleSystem* p = Category_Particle[category - 1]) p->resetSystem();
  // The burst plays for every item, but the voice is held back while the five-second delay is
  // still running, so quick changes of clothes do not stack up voices.
  if (!Busy(Voice_Cooldown)) {
    Dressing_Voice();
    Voice_Cooldown->runAction(mew::DelayTime(5));
  }
}

void Dressup_View::Enter_Effect() {
  Stars->resetSystem();
  Cat_Skeleton->runAction(mew::FadeIn(0.5f));
  // The shade fades in for 0.25 s, holds for 0.5 s and fades out for 0.5 s, so the first voice
  // comes 1.25 s after the effect starts. It calls Dressing_Voice directly and therefore does not
  // start the cooldown.
  Shade->runAction(mew::Sequence({mew::Spawn({mew::FadeTo(0.25f, 255), mew::ScaleTo(0.25f, Item_Scale)}),
                                  mew::DelayTime(0.5f), mew::FadeTo(0.5f, 0),
                                  mew::CallFunc([this] { Dressing_Voice(); })}));
  Play("Sparkle.mp3");
}

// ---- dressing ------------------------------------------------------------------------------

void Dressup_View::Apply_Move(int category, int item) {
  // Works from its arguments, not from Category and Item, because a reward can arrive after the
  // player has moved on to another category. Dressed has to be set before View_Done, which reads
  // it.
  Show_Slot(category, item);
  Dressed[category - 1] = true;
  Worn_Item[category - 1] = item;
  View_Done();
}

// Called after every item put on, it returns at the first category still bare. With five of six
// dressed nothing happens; the sixth triggers the burst and the button, and Done_Shown keeps later
// changes of clothes from repeating them.
void Dressup_View::View_Done() {
  if (Done_Shown) return;
  for (bool worn : Dressed)
    if (!worn) return;
  Done_Shown = true;
  Particle(this, {320, 568}, 0.2f, true, 1);
  if (Panel) Panel->Enable_Done_Btn();
}

// ---- rewards -------------------------------------------------------------------------------

void Dressup_View::onUserEarnedReward() { Unlock_Item = true; }

// True as soon as either the scene's exit hooks have run or its panel reports that it is leaving.
// A missing panel simply does not count.
bool Dressup_View::Ending() const { return Leaving || (Panel && Panel->isLeaving()); }

void Dressup_View::Ask_For_Reward() {
  if (Ending()) {
    mew::log("Dressup_View: the scene is ending, no rewarded ad for item %d of category %d", Item, Category);
    return;
  }
  // The target is noted before the ad is shown, as Category and Item may change while it runs.
  // There is room for one waiting item only: a second request replaces the first.
  Reward_Category = Category;
  Reward_Item = Item;
  Advorix::setAdvorixRewardListener(this);
  BridgeClass::Show_Reward_Ad();
}

// Clears the waiting pair too, 0 meaning that no item waits. It can be called repeatedly, and it
// leaves a listener registered by another scene alone.
void Dressup_View::Stop_Listening() {
  if (advorixRewardListener.load() == this) Advorix::removeAdvorixRewardListener();
  Reward_Category = Reward_Item = 0;
}

void Dressup_View::update(float) {
  if (Ending()) {
    // Whatever arrives from now on belongs to a scene that is going away.
    if (Reward_Item || advorixRewardListener.load() == this) Stop_Listening();
    if (Unlock_Item.exchange(false))
      mew::log("Dressup_View: a reward arrived while the scene is ending; dropped");
    return;
  }
  // The exchange reads and clears the flag in one step, so one raised flag leads to one unlock at
  // most. The callback itself touches no nodes; all scene work happens here, in the frame update.
  if (!Unlock_Item.exchange(false)) return;
  if (Reward_Item == 0) {
    mew::log("Dressup_View: a reward arrived with no item waiting for it; dropped");
    return;
  }
  // The order matters: Stop_Listening sets the waiting pair to 0, and unlocking after it would
  // index the lock table with -1.
  Unlock_Waiting_Item();
  Stop_Listening();
}

void Dressup_View::Unlock_Waiting_Item() {
  const int category = Reward_Category, item = Reward_Item;
  // The table is updated along with the store because Side_Panel_Next_Prev takes its colours from
  // the table when it shows page 1. The flush writes the unlock out before anything else happens.
  Unlocked[category - 1][item - 1] = true;
  auto& store = mew::UserDefault::shared();
  store.setBoolForKey(Lock_Key(category, item), true);
  store.flush();
  // The panel shows the button only while its category is the chosen one; otherwise the next
  // entry of the side panel reads the stored key.
  if (category == Category) {
    Side_Item_Badge[item - 1]->setVisible(false);
    Side_Item[item - 1]->setColor(kWhite);
  }
  // The item is put on at once, even if the player has another category open by now.
  Apply_Move(category, item);
}

void Dressup_View::onExitTransitionDidStart() {
  // From here Ending() is true, so update() drops any reward that still comes in and
  // Ask_For_Reward refuses new ones.
  Leaving = true;
  Stop_Listening();
  Activity_View::onExitTransitionDidStart();
}

void Dressup_View::onExit() {
  // Repeats the steps of onExitTransitionDidStart. After that hook has run they change nothing,
  // and if it has not, the listener is still let go here.
  Leaving = true;
  Stop_Listening();
  Activity_View::onExit();
}

// ---- main panel ----------------------------------------------------------------------------

void Dressup_View::Main_Panel_Create() {
  auto panel = mew::Sprite::create("DV_MainPanel.png");
  Main_Panel = panel.get();
  // Starts out of view; the entry moves it up by 500, so it comes to rest at y = 80 -
  // Max_Gap_HEIGHT.
  Main_Panel->setPosition(320, -420 - Max_Gap_HEIGHT);
  Main_Panel->setVisible(false);
  addChild(Main_Panel, 2);

  for (int c = 1; c <= kCategoryCount; ++c) {
    auto button = mew::Sprite::create(Format("DV_Main_Item_%d.png", c));
    mew::Sprite* b = button.get();
    // The two pages share three places: category 4 gives index (4 - 1) % 3 = 0 and lands on x =
    // 168, just like category 1. Buttons stay hidden at scale 0 until Main_Panel_Next_Prev grows
    // those of the current page.
    b->setPosition(kCategoryX[(c - 1) % 3], 62);
    b->setScale(0);
    b->setVisible(false);
    Main_Panel->addChild(b);
    auto selected = mew::Sprite::create("DV_Selected_Item.png");
    mew::Size size = b->getContentSize();
    selected->setPosition(size.width / 2, size.height / 2);
    selected->setVisible(false);
    b->addChild(selected.get());
    Main_Item[c - 1] = b;
    Main_Item_Selected[c - 1] = selected.get();
  }
  auto next = mew::Sprite::create("DV_Next_Btn.png");
  Main_Next = next.get();
  Main_Next->setPosition(600, 62);
  Main_Panel->addChild(Main_Next);
  auto prev = mew::Sprite::create("DV_Next_Btn.png");
  Main_Prev = prev.get();
  Main_Prev->setFlippedX(true);
  Main_Prev->setPosition(55, 62);
  Main_Panel->addChild(Main_Prev);

  // Comes last because the end of the entry uses the buttons and arrows made above.
  Main_Panel_Entry_Exit(-1);
}

// Mode -1 slides the panel in, any other value slides it out. Both moves are relative, so the
// distances must stay equal and opposite or the panel would drift.
void Dressup_View::Main_Panel_Entry_Exit(int mode) {
  if (mode == -1) {
    Play("PanelIn.mp3");
    Main_Panel->setVisible(true);
    // The buttons appear only after the 0.5 s slide, and the tap hint needs the panel at rest,
    // since its place is worked out from the panel's position at that moment.
    Main_Panel->runAction(mew::Sequence(
        {mew::EaseBackOut(mew::MoveBy(0.5f, {0, 500})), mew::CallFunc([this] {
           Main_Panel_Next_Prev();
           if (Hand_Indication* hand = Hand())
             hand->TapEffect(To_Scene(Main_Panel, Main_Item[0]->getPosition()), 0, 0.6f, -1, 180);
         })}));
    return;
  }
  Play("PanelOut.mp3");
  Main_Panel->runAction(mew::Sequence({mew::EaseBackIn(mew::MoveBy(0.5f, {0, -500})), mew::Hide()}));
}

void Dressup_View::Main_Panel_Next_Prev() {
  Touch_Duration(0.5f);
  for (mew::Sprite* b : Main_Item) {
    // Stops any growth or pulse left from the previous page, which would otherwise go on changing
    // the scale after it is reset. The selection marks are not touched, so the chosen category is
    // still marked when its page returns.
    b->stopAllActions();
    b->setScale(0);
    b->setVisible(false);
  }
  Main_Next->setOpacity(255);
  Main_Prev->setOpacity(255);
  Play("Tool_Exit.mp3");
  // Page 1 shows categories 1 to 3, page 2 shows 4 to 6.
  int first = Main_Page == 1 ? 1 : 4;
  for (int c = first; c < first + 3; ++c) {
    mew::Sprite* b = Main_Item[c - 1];
    b->setVisible(true);
    b->runAction(mew::EaseBackOut(mew::ScaleTo(0.5f, 1.0f)));
  }
  mew::Sprite* dimmed = Main_Page == 1 ? Main_Prev : Main_Next;
  mew::Sprite* pulsing = Main_Page == 1 ? Main_Next : Main_Prev;
  // Opacity doubles as the enabled state: the touch handler accepts an arrow at exactly 255, so
  // the dimmed one, which leads to the page already shown, is ignored.
  dimmed->setOpacity(150);
  Scale_In_out(pulsing, 0, -1);
}

// ---- side panel ----------------------------------------------------------------------------

void Dressup_View::Side_Panel_Create() {
  auto panel = mew::Sprite::create("DV_SidePanel.png");
  Side_Panel = panel.get();
  // Parked to the right; the entry moves it left by 500, to x = 562.
  Side_Panel->setPosition(1062, 520);
  Side_Panel->setVisible(false);
  addChild(Side_Panel, 2);

  auto up = mew::Sprite::create("DV_UP_Btn.png");
  Side_Up = up.get();
  Side_Up->setPosition(103, 698);
  Side_Panel->addChild(Side_Up);
  auto down = mew::Sprite::create("DV_UP_Btn.png");
  Side_Down = down.get();
  Side_Down->setFlippedY(true);
  Side_Down->setPosition(103, 4);
  Side_Panel->addChild(Side_Down);

  for (int n = 1; n <= kItemCount; ++n) {
    char file[64];
    std::snprintf(file, sizeof file, "%s%d.png", kThumbPrefix[0], n);
    auto button = mew::Sprite::create(file);
    mew::Sprite* b = button.get();
    // Items 6 to 10 reuse the five places of page 1: item 6 gives index (6 - 1) % 5 = 0 and so y =
    // 602, like item 1.
    b->setPosition(105, kItemY[(n - 1) % 5]);
    b->setScale(0);
    b->setVisible(false);
    b->setColor(kGrey);
    Side_Panel->addChild(b);
    mew::Size size = b->getContentSize();
    auto badge = mew::Sprite::create("Reward_Ad.png");
    // Centred once, from the size of the category 1 thumb. Later categories swap the button's
    // texture without moving its children, so badge and frame stay centred only if the thumbs
    // share one size.
    badge->setPosition(size.width / 2, size.height / 2);
    b->addChild(badge.get());
    auto selected = mew::Sprite::create("DV_Side_Selected_Item.png");
    selected->setPosition(size.width / 2, size.height / 2);
    selected->setVisible(false);
    b->addChild(selected.get());
    Side_Item[n - 1] = b;
    Side_Item_Badge[n - 1] = badge.get();
    Side_Item_Selected[n - 1] = selected.get();
  }
}

void Dressup_View::Side_Panel_Entry_Exit(int mode) {
  // Any mode but -1 is a change of category: the panel slides out and then calls this method again
  // with -1. Category already holds the new choice by then, so the entry loads the new thumbs
  // while the panel is hidden.
  if (mode != -1) {
    Play("PanelOut.mp3");
    Side_Panel->runAction(mew::Sequence(
        {mew::MoveBy(0.5f, {500, 0}), mew::Hide(), mew::CallFunc([this] { Side_Panel_Entry_Exit(-1); })}));
    return;
  }
  Play("PanelIn.mp3");
  auto& store = mew::UserDefault::shared();
  for (int n = 1; n <= kItemCount; ++n) {
    mew::Sprite* b = Side_Item[n - 1];
    b->stopAllActions();
    b->setScale(0);
    b->setVisible(false);
    Side_Item_Badge[n - 1]->setVisible(true);
    b->setColor(kGrey);
    // Locks are read from the store on every entry, which picks up an item unlocked while another
    // category was on show.
    bool open = store.getBoolForKey(Lock_Key(Category, n));
    Unlocked[Category - 1][n - 1] = open;
    if (open) {
      Side_Item_Badge[n - 1]->setVisible(false);
      b->setColor(kWhite);
    }
    char file[64];
    std::snprintf(file, sizeof file, "%s%d.png", kThumbPrefix[Category - 1], n);
    b->setTexture(file);
  }
  // Set before the slide ends, because the callback below lays out the page from it; each category
  // thus opens on items 1 to 5.
  Side_Page = 1;
  Side_Panel->setVisible(true);
  Side_Panel->runAction(mew::Sequence(
      {mew::MoveBy(0.5f, {-500, 0}), mew::CallFunc([this] {
         Side_Panel_Next_Prev();
         // Tag 1 is there only after the very first choice of a category, so the hand points at
         // the first item once and not on later entries.
         if (Background->getTag() != 1) return;
         if (Hand_Indication* hand = Hand())
           hand->TapEffect(To_Scene(Side_Panel, Side_Item[0]->getPosition()) - Vec2(10, 0), 0, 0.6f, -1, 90);
         Background->setTag(2);
       })}));
}

void Dressup_View::Side_Panel_Next_Prev() {
  for (int n = 1; n <= kItemCount; ++n) {
    mew::Sprite* b = Side_Item[n - 1];
    b->stopAllActions();
    b->setScale(0);
    b->setVisible(false);
    Side_Item_Selected[n - 1]->setVisible(false);
  }
  // The item last tapped in this category, 0 if none. Its mark is set even if it sits on the other
  // page: with item 7 remembered, page 1 shows no frame and page 2 does.
  int remembered = Remembered_Item[Category - 1];
  if (remembered >= 1) Side_Item_Selected[remembered - 1]->setVisible(true);
  Side_Up->setOpacity(255);
  Side_Down->setOpacity(255);
  Play("Tool_Exit.mp3");
  int first = Side_Page == 1 ? 1 : 6;
  for (int n = first; n < first + 5; ++n) {
    mew::Sprite* b = Side_Item[n - 1];
    b->setVisible(true);
    b->runAction(mew::EaseBackOut(mew::ScaleTo(0.5f, kItemShown)));
    // Page 2 keeps the colours and badges set when the panel came in, or since then by
    // Unlock_Waiting_Item.
    if (Side_Page == 1) {
      bool open = Unlocked[Category - 1][n - 1];
      b->setColor(open ? kWhite : kGrey);
      Side_Item_Badge[n - 1]->setVisible(!open);
    }
  }
  (Side_Page == 1 ? Side_Up : Side_Down)->setOpacity(150);
}

// ---- touches -------------------------------------------------------------------------------

void Dressup_View::Tool_Entry_Exit() {
  // The frame's first step arrives after init; the scene has no steps, so Tool_Step stays −1.
}

void Dressup_View::Tool_Indication() {
  // Hints come from the panels' entries, not from steps.
}

void Dressup_View::Hide_Hints_Press() {
  Hide_All_Hints();
  Play("Button_Press.mp3");
}

bool Dressup_View::onTouchesBegan(mew::Touch* touch, mew::Event*) {
  Vec2 world = touch->getLocation();
  Touch_Location = convertToNodeSpace(world);
  // Taps are dropped while a popup is open or a panel is sliding. This keeps an item from being
  // tapped while Category is already new but the panel still shows the old thumbs.
  if (PopupOpen || Busy(Main_Panel) || Busy(Background) || Busy(Side_Panel)) return true;
  Vec2 inMain = Main_Panel->convertToNodeSpace(world);
  Vec2 inSide = Side_Panel->convertToNodeSpace(world);

  // 1. Pages of the main panel.
  mew::Sprite* arrow = nullptr;
  int page = 0;
  // Unlike the side arrows, this one is not tested with Busy: the active main arrow pulses, and
  // such a test would refuse it.
  if (Hit(Main_Next, inMain) && Main_Next->getOpacity() == 255) {
    arrow = Main_Next, page = 2;
  } else if (Hit(Main_Prev, inMain) && Main_Prev->getOpacity() == 255) {
    arrow = Main_Prev, page = 1;
  }
  if (arrow) {
    Hide_Hints_Press();
    Touch_Duration(0.5f);
    // The tapped arrow is about to become the dimmed one, so its pulse is ended and its scale
    // restored; Main_Panel_Next_Prev starts the pulse on the other arrow.
    arrow->stopAllActions();
    arrow->setScale(1.0f);
    Scale_In_out(arrow, 0, 1);
    Main_Page = page;
    Main_Panel_Next_Prev();
  }

  // 2. Pages of the side panel.
  arrow = nullptr;
  if (Hit(Side_Up, inSide) && !Busy(Side_Up) && Side_Up->getOpacity() == 255) {
    arrow = Side_Up, page = 1;
  } else if (Hit(Side_Down, inSide) && !Busy(Side_Down) && Side_Down->getOpacity() == 255) {
    arrow = Side_Down, page = 2;
  }
  if (arrow) {
    Hide_Hints_Press();
    arrow->runAction(
        mew::Sequence({mew::ScaleTo(0.15f, 0.9f), mew::ScaleTo(0.15f, 1.0f), mew::DelayTime(0.3f)}));
    Side_Page = page;
    Side_Panel_Next_Prev();
  }

  // 3. An item.
  for (int n = 1; n <= kItemCount; ++n) {
    mew::Sprite* b = Side_Item[n - 1];
    // The four parts of this handler run one after another on the same touch. After a page turn
    // the new buttons are still growing, so the Busy test keeps that touch from also choosing one
    // of them.
    if (!b->isVisible() || Busy(b) || !Hit(b, inSide)) continue;
    Hide_Hints_Press();
    Item = n;
    // Records the tap, not the wearing: a locked item is remembered here too, while Worn_Item
    // changes only in Apply_Move.
    Remembered_Item[Category - 1] = n;
    for (int k = 0; k < kItemCount; ++k) {
      Side_Item[k]->stopAllActions();
      // A button stopped halfway through growing would stay small, so every button is put at its
      // full size before the tapped one is animated.
      Side_Item[k]->setScale(kItemShown);
      Side_Item_Selected[k]->setVisible(false);
    }
    Scale_In_out(b, 0, 1);
    Side_Item_Selected[n - 1]->setVisible(true);
    BridgeClass::Vibrate(25);
    // A locked item changes nothing on the kitten yet; it is put on once the reward has arrived
    // and update() has handled it.
    if (b->getColor() != kWhite) {
      Ask_For_Reward();
    } else {
      Apply_Move();
    }
    break;
  }

  // 4. A category.
  for (int c = 1; c <= kCategoryCount; ++c) {
    mew::Sprite* b = Main_Item[c - 1];
    // The chosen category is ignored while its pulse is running, so tapping it again does not
    // reload the side panel.
    if (!b->isVisible() || Busy(b) || !Hit(b, inMain)) continue;
    Hide_Hints_Press();
    Category = c;
    for (int k = 0; k < kCategoryCount; ++k) {
      Main_Item[k]->stopAllActions();
      Main_Item[k]->setScale(1.0f);
      Main_Item_Selected[k]->setVisible(false);
    }
    Scale_In_out(b, 0, -1);
    Main_Item_Selected[c - 1]->setVisible(true);
    // The first choice finds the side panel outside the view, so it only has to come in; the tag
    // then marks the item hint as due.
    if (Background->getTag() == -1) {
      Background->setTag(1);
      Side_Panel_Entry_Exit(-1);
    } else {
      // The swap takes 1.5 s: 0.5 s of waiting, 0.5 s out and 0.5 s in. The background stays busy
      // for the first second and the side panel from 0.5 s on, so touches are refused throughout.
      Background->runAction(mew::Sequence(
          {mew::DelayTime(0.5f), mew::CallFunc([this] { Side_Panel_Entry_Exit(0); }), mew::DelayTime(0.5f)}));
    }
    break;
  }
  return true;
}

void Dressup_View::onTouchesMoved(mew::Touch* touch, mew::Event*) {
  // Moves and releases only keep the position up to date; every choice is made as the touch
  // begins.
  Touch_Location = convertToNodeSpace(touch->getLocation());
}

void Dressup_View::onTouchesEnded(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
}

// ---- automation ----------------------------------------------------------------------------

void Dressup_View::Dump_Counters(nlohmann::json& state) const {
  state["Category"] = Category;
  state["Item"] = Item;
  state["Main_Page"] = Main_Page;
  state["Side_Page"] = Side_Page;
  // 0 stands for no background, a value this scene never gives the tag itself.
  state["Background_Tag"] = Background ? Background->getTag() : 0;
  nlohmann::json dressed = nlohmann::json::array();
  nlohmann::json remembered = nlohmann::json::array();
  nlohmann::json worn = nlohmann::json::array();
  nlohmann::json unlocked = nlohmann::json::array();
  for (int c = 0; c < kCategoryCount; ++c) {
    dressed.push_back(Dressed[c]);
    remembered.push_back(Remembered_Item[c]);
    // Differs from the remembered item when the last tap in a category was on an item still
    // locked. Rows count from 0 here, so category 1 is the first entry.
    worn.push_back(Worn_Item[c]);
    nlohmann::json row = nlohmann::json::array();
    for (int n = 0; n < kItemCount; ++n) row.push_back(Unlocked[c][n]);
    unlocked.push_back(row);
  }
  state["Dressed"] = dressed;
  state["Remembered_Item"] = remembered;
  state["Worn_Item"] = worn;
  state["Unlocked"] = unlocked;
  state["Done_Shown"] = Done_Shown;
  state["Shoes_On"] = Shoes_On;
  state["Idle"] = Idle_Name;
  state["Reward_Category"] = Reward_Category;
  state["Reward_Item"] = Reward_Item;
  state["Reward_Listening"] = advorixRewardListener.load() == this;
  state["Ending"] = Ending();
  if (Panel) Panel->dumpState(state);
}
