/*
 * Deals picture pairs onto shuffled places and judges the boxes the player opens. Data_Store fills
 * the places and their shuffled order, which Build_Boxes then needs to lay out the sprites. A tap
 * moves the current name and cell into the previous ones, Box_Click_Action switches touch off and
 * folds the cover, and Judge compares the two names when the fold ends. Judge either turns touch
 * back on or leaves that to Reset_Box, so each path through it must end with touch enabled.
 * Open_Count tells the first box of an attempt from the second by being odd or even.
 */
#include "scenes/minigames/Memory_Match.h"

#include <algorithm>
#include <utility>

#include "common/Effects.h"
#include "common/Scene_Helpers.h"
#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "platform/BridgeClass.h"
#include "scenes/Help_Popup.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

using mew::RefPtr;
using mew::Vec2;

namespace {

const char* const kTouchEnableKey = "Touch_Enable";
const char* const kViewDoneKey = "View_Done";

// Durations of a box's life.
constexpr float kFoldTime = 0.2f;     // the cover folds sideways
// Covers are closed again 0.5 s after a wrong pair (0.25 + 0.25) and the shake ends at 0.6 s.
// kTouchBackAfterWrong must stay longer than both, or a tap could land on a box still in motion.
constexpr float kCloseDelay = 0.25f;  // after a wrong pair, before the covers unfold
constexpr float kUnfoldTime = 0.25f;
constexpr float kShakeStep = 0.1f;
constexpr float kTouchBackAfterWrong = 1.0f;
constexpr float kViewDoneDelay = 3.0f;

}  // namespace

Memory_Match::Memory_Match() {
  config.name = "Memory_Match";
  config.direction = 1;
  config.bannerAdHide = true;
  config.stn = &MM_STN;
  config.hand = &MM_Hand;
  config.background = "MM_BG.png";
  config.bar = Bar_Style::None;
  config.enterEffectDelay = 0.5f;
  config.initialStep = -1;
  config.sendToolBack = false;
}

RefPtr<mew::Scene> Memory_Match::createScene() { return Make_Scene<Memory_Match>(); }

// The result is both the picture to load and the name Judge compares, so equal names mean equal
// pictures.
std::string Memory_Match::Item_File(int m) { return Numbered("MM_Item_%d.png", m); }

// The bounds test makes the empty cell (0, 0) give null, which lets Judge and Reset_Box pass a
// cell that holds no box.
mew::Sprite* Memory_Match::Back(int row, int column) const {
  return In_Board(row, column) ? Box_Backs[row][column] : nullptr;
}
mew::Sprite* Memory_Match::Item(int row, int column) const {
  return In_Board(row, column) ? Box_Items[row][column] : nullptr;
}
mew::Sprite* Memory_Match::Cover(int row, int column) const {
  return In_Board(row, column) ? Box_Covers[row][column] : nullptr;
}

// ---- set-up --------------------------------------------------------------------------------

bool Memory_Match::Build_Scene() {
  // Effects played later, decoded now so play reads no file.
  mew::AudioEngine::shared().preloadEffects({"Wronge_Ans.mp3"});
  const float s = Item_Scale;
  Rows = 4;
  Columns = 3;
  Previous_Name.clear();
  Current_Name.clear();

  // The help button continues the panel's row of corner buttons by one spacing.
  Vec2 level_button{160 - Max_Gap_WIDTH, 920 + Max_Gap_HEIGHT};
  float spacing = 110;
  if (Setting_Panel* panel = STN(); panel && panel->getExitButton() && panel->getSettingButton()) {
    level_button = panel->getExitButton()->getPosition();
    // The distance between the two corner buttons, so the help button keeps the row's rhythm
    // wherever the panel has placed them.
    spacing = level_button.x - panel->getSettingButton()->getPosition().x;
  }
  auto help = mew::Sprite::create("BT_Help.png");
  Help_Button = help.get();
  Help_Button->setScale(s);
  Help_Button->setPosition(level_button.x + spacing, level_button.y);
  addChild(Help_Button, 0);

  auto board = mew::Sprite::create("MM_Popup.png");
  Board = board.get();
  Board->setScale(s);
  Board->setPosition(320, 400);
  addChild(Board, 0);

  // Must come before Build_Boxes, which reads Box_Count, Box_Positions and Box_Order.
  Data_Store();
  Build_Boxes();

  auto panel = mew::Sprite::create("MM_Label_Panel.png");
  Score_Panel = panel.get();
  Score_Panel->setScale(s);
  Score_Panel->setPosition(Help_Button->getPositionX() + 1.35f * spacing, Help_Button->getPositionY());
  addChild(Score_Panel, 0);

  auto label = mew::Label::createWithTTF("", "IMPACT.TTF", 100);
  Score_Label = label.get();
  Score_Label->setTextColor({0, 0, 0, 255});
  Score_Label->enableBold();
  mew::Size panel_size = Score_Panel->getContentSize();
  Score_Label->setPosition(panel_size.width / 2 + 10, panel_size.height / 2);
  Score_Panel->addChild(Score_Label);
  Pair_Count = 0;
  Show_Score();

  // Assigns the whole struct, so the open and shut callbacks can only be set after it; set
  // earlier, they would be overwritten.
  Help = Add_Help_Popup(this, Help_Button, "MM_Hint_Popup.png");
  Help.open = [this] { Show_Popup(); };
  Help.shut = [this] { Hide_Popup(); };
  Black_Screen = Help.dim;
  Hint_Popup = Help.popup;
  Close_Button = Help.close;

  Open_Count = 0;
  Previous_Box = {};
  Current_Box = {};
  return true;
}

void Memory_Match::Data_Store() {
  // The clamp keeps the count within kMaxBoxes, the size of the arrays filled below. Places are
  // numbered row by row from 1: with three columns, i = 2 and j = 1 give place 5 at (318, 500).
  Rows = std::clamp(Rows, 1, kMaxRows);
  Columns = std::clamp(Columns, 1, kMaxColumns);
  Box_Count = Rows * Columns;
  for (int i = 1; i <= Rows; ++i)
    for (int j = 0; j < Columns; ++j)
      Box_Positions[Columns * (i - 1) + j + 1] = Vec2(128 + 190.0f * j, 880 - 190.0f * i);
  for (int k = 1; k <= Box_Count; ++k) Box_Order[k] = k;
  Shuffle_Order();
}

// Changes Box_Order only. Boxes already built keep their places, since the order is read when
// Build_Boxes lays them out.
void Memory_Match::Shuffle_Value() { Shuffle_Order(); }

void Memory_Match::Shuffle_Order() {
  mew::Random& random = mew::Random::shared();
  // Swapping keeps every number from 1 to Box_Count in the list exactly once, so no two boxes can
  // land on the same place.
  for (int k = 1; k <= Box_Count; ++k) std::swap(Box_Order[k], Box_Order[random.uniformInt(1, Box_Count)]);
}

void Memory_Match::Build_Boxes() {
  // Pictures are dealt in order, 1 to 6 and then 1 to 6 again: box 7 gets picture 1 and box 12
  // gets picture 6. Each picture lies in exactly two boxes only if Box_Count is even, and Judge
  // relies on that.
  const int pictures = Box_Count / 2;
  int k = 0;
  int m = 1;
  for (int row = 1; row <= Rows; ++row) {
    for (int column = 1; column <= Columns; ++column) {
      ++k;
      auto back = mew::Sprite::create("MM_Box_Back.png");
      mew::Sprite* box = back.get();
      box->setScale(Item_Scale);
      box->setName(Item_File(m));
      // The shuffle is applied here, to the place and not to the picture. Row and column are
      // therefore the box's index in the arrays, not where it is seen: if Box_Order[1] is 5, box
      // (1, 1) lies at (318, 500), in the middle of the board's second row.
      box->setPosition(Box_Positions[Box_Order[k]]);
      addChild(box, 0);
      Box_Backs[row][column] = box;

      mew::Size size = box->getContentSize();
      Vec2 centre{size.width / 2, size.height / 2};
      auto item = mew::Sprite::create(Item_File(m));
      item->setPosition(centre);
      // Picture and cover are children of the back, so a shake of the back moves all three. The
      // cover is added last and so lies over the picture.
      box->addChild(item.get());
      Box_Items[row][column] = item.get();

      auto cover = mew::Sprite::create("MM_Box_Up.png");
      cover->setScale(1);
      cover->setPosition(centre);
      box->addChild(cover.get());
      Box_Covers[row][column] = cover.get();

      // Starts again at 1 after the last picture, which produces the second half of each pair.
      m = m < pictures ? m + 1 : 1;
    }
  }
}

void Memory_Match::Show_Score() { Score_Label->setString(Numbered("%d/%d", Pair_Count, Box_Count / 2)); }

// ---- the help popup ------------------------------------------------------------------------

void Memory_Match::Enter_Effect() { Open_Hint_Popup(); }

void Memory_Match::Open_Hint_Popup() { Show_Popup(); }

void Memory_Match::Close_Hint_Popup() { Hide_Popup(); }

void Memory_Match::Show_Popup() { Show_Help_Popup(Help); }

void Memory_Match::Hide_Popup() { Hide_Help_Popup(Help); }

// ---- touches -------------------------------------------------------------------------------

bool Memory_Match::onTouchesBegan(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
  // The popup is asked first; a touch it takes never reaches the boxes beneath it.
  if (Help_Popup_Touch(*this, Help, touch->getLocation())) return true;

  for (int row = 1; row <= Rows; ++row) {
    for (int column = 1; column <= Columns; ++column) {
      mew::Sprite* back = Box_Backs[row][column];
      mew::Sprite* cover = Box_Covers[row][column];
      if (!back || !cover || !back->getBoundingBox().containsPoint(Touch_Location)) continue;
      // A hidden cover is an open box and opacity 0 a found one, so neither counts as an attempt.
      // This also keeps a box from being paired with itself.
      if (Busy(cover) || !cover->isVisible() || cover->getOpacity() != 255) continue;
      ++Open_Count;
      // The current values must be handed on before they are overwritten, and all of it before the
      // box opens, because Judge reads these members when the fold ends.
      Previous_Name = Current_Name;
      Current_Name = back->getName();
      Previous_Box = Current_Box;
      Current_Box = {row, column};
      Box_Click_Action(row, column);
      break;  // at most one box per row
    }
  }
  return true;
}

void Memory_Match::onTouchesMoved(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
}

void Memory_Match::onTouchesEnded(mew::Touch* touch, mew::Event*) {
  Touch_Location = convertToNodeSpace(touch->getLocation());
}

// ---- boxes ---------------------------------------------------------------------------------

void Memory_Match::Box_Click_Action(int row, int column) {
  // Only the cover is chosen by row and column. A direct caller has to set the current and
  // previous names and cells itself, as Judge works from those.
  mew::Sprite* cover = Cover(row, column);
  if (!cover) {
    mew::log("Memory_Match: no box at row %d, column %d", row, column);
    return;
  }
  Touch_Disable();
  Hide_All_Hints();
  Play("Button_Press.mp3");
  BridgeClass::Vibrate(25);
  // The cover shrinks to zero width and is then hidden, which marks the box as open. Judging waits
  // for the end of the fold, so the player sees the picture first.
  cover->runAction(mew::Sequence({
      mew::ScaleTo(kFoldTime, 0, 1),
      mew::Hide(),
      mew::CallFunc([this] { Judge(); }),
  }));
}

void Memory_Match::Judge() {
  // Also runs for the first box of an attempt, where it cannot match: the previous name is either
  // empty or that of a pair already found, whose two boxes can no longer be opened.
  if (Previous_Name == Current_Name) {
    ++Pair_Count;
    Show_Score();
    // Opacity 0 marks both boxes as found; from then on taps and Reset_Box pass them over.
    for (Box_Cell cell : {Previous_Box, Current_Box})
      if (mew::Sprite* cover = Cover(cell)) cover->setOpacity(0);
    for (Box_Cell cell : {Previous_Box, Current_Box})
      if (mew::Sprite* back = Back(cell)) Tool_Done_Particle(back->getPosition());
    Touch_Enable();
    if (Pair_Count == Box_Count / 2)
      Schedule_Once(
          kViewDoneKey, [this] { View_Done(); }, kViewDoneDelay);
    return;
  }
  // An odd count is the first box of an attempt, so there is nothing to compare yet and the player
  // may go on. An even one that did not match is a wrong pair.
  if (Open_Count % 2 == 1) {
    Touch_Enable();
    return;
  }
  Reset_Box();
}

void Memory_Match::Reset_Box() {
  Play("Wronge_Ans.mp3");
  // Builds a new action for each box. Every swing goes 7 points out and the same 7 back, so the
  // box ends exactly where it stood.
  auto shake = [] {
    return mew::Repeat(mew::Sequence({mew::MoveBy(kShakeStep, {7, 7}), mew::MoveBy(kShakeStep, {-7, -7})}),
                       3);
  };
  for (Box_Cell cell : {Previous_Box, Current_Box})
    if (mew::Sprite* back = Back(cell)) back->runAction(shake());
  for (int row = 1; row <= Rows; ++row) {
    for (int column = 1; column <= Columns; ++column) {
      mew::Sprite* cover = Box_Covers[row][column];
      // Found boxes are left open. Covers that are already closed also run the sequence, but as
      // they are visible at full scale it changes nothing to be seen.
      if (!cover || cover->getOpacity() != 255) continue;
      cover->runAction(
          mew::Sequence({mew::DelayTime(kCloseDelay), mew::Show(), mew::ScaleTo(kUnfoldTime, 1, 1)}));
    }
  }
  // Without this the wrong box's name would pass to the previous one at the next tap, and opening
  // its partner first would count as a pair. The previous values need no clearing, since that tap
  // overwrites them with these empty ones.
  Current_Name.clear();
  Current_Box = {};
  Schedule_Once(
      kTouchEnableKey, [this] { Touch_Enable(); }, kTouchBackAfterWrong);
}

// ---- automation ----------------------------------------------------------------------------

void Memory_Match::Dump_Counters(nlohmann::json& state) const {
  state["Pair_Count"] = Pair_Count;
  state["Open_Count"] = Open_Count;
  state["Previous_Name"] = Previous_Name;
  state["Current_Name"] = Current_Name;
  state["Previous_Box"] = {Previous_Box.row, Previous_Box.column};
  state["Current_Box"] = {Current_Box.row, Current_Box.column};
  state["Help_Shown"] = Hint_Popup && Hint_Popup->isVisible();
  nlohmann::json boxes = nlohmann::json::array();
  for (int row = 1; row <= Rows; ++row) {
    for (int column = 1; column <= Columns; ++column) {
      const mew::Sprite* back = Box_Backs[row][column];
      const mew::Sprite* cover = Box_Covers[row][column];
      if (!back || !cover) continue;
      // Opacity is tested first because a found cover is hidden too and would otherwise be
      // reported as open.
      const char* state_name = cover->getOpacity() == 0 ? "found" : cover->isVisible() ? "closed" : "open";
      boxes.push_back({{"row", row},
                       {"column", column},
                       {"picture", back->getName()},
                       {"position", {back->getPosition().x, back->getPosition().y}},
                       {"state", state_name}});
    }
  }
  state["Boxes"] = boxes;
  if (Setting_Panel* panel = STN()) panel->dumpState(state);
}
