#pragma once
// Level 10, the pairs game. Twelve closed boxes lie on a board in four rows of three; each hides
// one of six pictures, every picture twice, in places shuffled with the shared Mersenne Twister.
// The player opens two boxes in turn: equal pictures stay open for good and count as a pair;
// different ones shake and close again. Six pairs end the game and hand over to the settings
// panel's level-complete flow. A help popup opens 0.5 s after the start and again from the help
// button beside the panel's corner buttons. No limit on attempts, no timer.
//
// Built on Activity_View in part: its set-up order, scene globals (MM_STN, MM_Hand), touch
// gating and View_Done; no tool, no step machine (Tool_Step stays −1), no progress bar.
//
// A box is its back (the sprite that takes the taps, named after its picture's file), its
// picture and its cover (the lid). The cover's state is the box's state: visible at opacity 255
// closed; hidden open; opacity 0 found (it never reacts again). Touch is switched off from the
// tap on a box until that box has been judged (0.2 s; 1.2 s after a wrong pair), so two boxes
// are never opened at once through separate taps. Rows and columns are numbered from 1.
#include <string>

#include "engine/core/Math.h"
#include "scenes/Activity_View.h"
#include "scenes/Help_Popup.h"

namespace mew {
class Label;
}  // namespace mew

class Memory_Match : public Activity_View {
 public:
  // The grid arrays hold up to this many rows and columns (1-based; entry 0 unused).
  static constexpr int kMaxRows = 20;
  static constexpr int kMaxColumns = 20;
  static constexpr int kMaxBoxes = kMaxRows * kMaxColumns;

  // A box's place on the grid; (0, 0) is no box.
  struct Box_Cell {
    int row = 0;
    int column = 0;
    bool operator==(const Box_Cell& o) const { return row == o.row && column == o.column; }
  };

  Memory_Match();
  static mew::RefPtr<mew::Scene> createScene();

  // No step machine in this scene.
  void Tool_Entry_Exit() override {}
  // Opens the help popup (the same steps as Open_Hint_Popup).
  void Enter_Effect() override;
  void Open_Hint_Popup();
  void Close_Hint_Popup();
  // Box_Count, Box_Positions and a shuffled Box_Order.
  void Data_Store();
  // Shuffles Box_Order again the same way.
  void Shuffle_Value();
  // Opens the box at (row, column): the cover folds away, then the attempt is judged.
  void Box_Click_Action(int row, int column);
  // The answer to a wrong pair: both boxes shake, every unfound box closes, touch comes back.
  void Reset_Box();

  bool onTouchesBegan(mew::Touch* touch, mew::Event* event) override;
  void onTouchesMoved(mew::Touch* touch, mew::Event* event) override;
  void onTouchesEnded(mew::Touch* touch, mew::Event* event) override;

  void Dump_Counters(nlohmann::json& state) const override;

  // The sprites of the box at (row, column); null outside the board.
  mew::Sprite* Back(int row, int column) const;
  mew::Sprite* Item(int row, int column) const;
  mew::Sprite* Cover(int row, int column) const;
  mew::Sprite* Back(Box_Cell cell) const { return Back(cell.row, cell.column); }
  mew::Sprite* Cover(Box_Cell cell) const { return Cover(cell.row, cell.column); }
  // The picture file of picture number m ("MM_Item_%d.png").
  static std::string Item_File(int m);

  // ---- members, in the order init sets them up --------------------------------------------
  int Rows = 4;
  int Columns = 3;
  int Box_Count = 12;
  mew::Sprite* Help_Button = nullptr;
  mew::Sprite* Board = nullptr;
  mew::Vec2 Box_Positions[kMaxBoxes + 1];
  int Box_Order[kMaxBoxes + 1] = {};
  mew::Sprite* Box_Backs[kMaxRows + 1][kMaxColumns + 1] = {};
  mew::Sprite* Box_Items[kMaxRows + 1][kMaxColumns + 1] = {};
  mew::Sprite* Box_Covers[kMaxRows + 1][kMaxColumns + 1] = {};
  mew::Sprite* Score_Panel = nullptr;
  mew::Label* Score_Label = nullptr;
  mew::Sprite* Black_Screen = nullptr;
  mew::Sprite* Hint_Popup = nullptr;
  mew::Sprite* Close_Button = nullptr;
  // The help button, the popup and its close button, with the popup's open and close.
  Help_Popup Help;
  int Pair_Count = 0;
  int Open_Count = 0;
  std::string Previous_Name;
  std::string Current_Name;
  Box_Cell Previous_Box;
  Box_Cell Current_Box;

 protected:
  bool Build_Scene() override;

 private:
  bool In_Board(int row, int column) const {
    return row >= 1 && row <= Rows && column >= 1 && column <= Columns;
  }
  // The shuffle of Data_Store: every position swapped with a random one of all, itself included.
  void Shuffle_Order();
  void Build_Boxes();
  // Judging after each opened box.
  void Judge();
  void Show_Score();
  // The popup and the dimmer coming in and going out (sounds included).
  void Show_Popup();
  void Hide_Popup();
};
