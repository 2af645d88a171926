/*
 * Gives the shared globals their storage and starting values, and puts those values back on
 * request. The scalars, strings and arrays have their starting values written twice, in the
 * definitions and in resetGlobals(), so a change to one needs the same change in the other. The
 * scene pointers instead come from one macro list, expanded once to define them and once to null
 * them.
 */
#include "state/Globals.h"

float Item_Scale = 0.6f;
float Max_ScaleX = 1.0f;
float Max_ScaleY = 1.0f;
float Max_Gap_WIDTH = 0;
float Max_Gap_HEIGHT = 0;
mew::Size Device_SIZE{0, 0};
int Direction = 1;

int Selected_Level = 1;
int Click_LVL = 0;
std::string LVL_Value[kLevelValueCount];
int PLAY_LEVEL_COUNT = 0;

float Second_CNT = 0;
bool IS_FULL_AD = false;
bool BANNER_AD_HIDE = false;
bool PopupOpen = false;
bool First_Time_Enter = false;
std::atomic<bool> Unlock_Item{false};

std::string AppActivityClassName = "com/mewlington/app/AppActivity";

std::string path[kNailSlotCount];
std::string path_1[kNailSlotCount];
int Nail_Shape_No[kNailSlotCount] = {};

// X-macro of the scene pointer pairs so that definition and reset cannot drift apart. One
// scene a line (the formatter would reflow it differently on every pass).
// clang-format off
#define MEW_SCENE_POINTERS(PANEL, HAND) \
  PANEL(MS) \
  PANEL(WKPV) HAND(WKPV) \
  PANEL(BTHRMV) HAND(BTHRMV) \
  PANEL(WSHZV) HAND(WSHZV) \
  PANEL(BTHZV) HAND(BTHZV) \
  PANEL(CRV) HAND(CRV) \
  PANEL(CDV) HAND(CDV) \
  PANEL(SLPNGV) HAND(SLPNGV) \
  PANEL(FICV) HAND(FICV) \
  PANEL(FCV) HAND(FCV) \
  PANEL(FMV) HAND(FMV) \
  PANEL(ETV) HAND(ETV) \
  PANEL(FRCV) HAND(FRCV) \
  PANEL(FRMV) HAND(FRMV) \
  PANEL(JMV) HAND(JMV) \
  PANEL(DV) HAND(DV) \
  PANEL(WM) HAND(WM) \
  PANEL(CHV) HAND(CHV) \
  PANEL(IV) HAND(IV) \
  PANEL(PV) HAND(PV) \
  PANEL(RCV) HAND(RCV) \
  PANEL(MM) HAND(MM)
// clang-format on

#define MEW_DEFINE_PANEL(abbr) Setting_Panel* abbr##_STN = nullptr;
#define MEW_DEFINE_HAND(abbr) Hand_Indication* abbr##_Hand = nullptr;
// PANEL(WKPV) HAND(WKPV) becomes WKPV_STN and WKPV_Hand, both null; MS has no HAND entry, so no
// MS_Hand exists. A new scene also needs its extern lines in the header.
MEW_SCENE_POINTERS(MEW_DEFINE_PANEL, MEW_DEFINE_HAND)

void resetGlobals() {
  Item_Scale = 0.6f;
  Max_ScaleX = 1.0f;
  Max_ScaleY = 1.0f;
  Max_Gap_WIDTH = 0;
  Max_Gap_HEIGHT = 0;
  Device_SIZE = mew::Size{0, 0};
  Direction = 1;
  Selected_Level = 1;
  Click_LVL = 0;
  for (auto& s : LVL_Value) s.clear();
  PLAY_LEVEL_COUNT = 0;
  Second_CNT = 0;
  IS_FULL_AD = false;
  BANNER_AD_HIDE = false;
  PopupOpen = false;
  First_Time_Enter = false;
  // An atomic store; a reward callback that runs after it sets the flag again.
  Unlock_Item = false;
  AppActivityClassName = "com/mewlington/app/AppActivity";
  for (auto& s : path) s.clear();
  for (auto& s : path_1) s.clear();
  for (auto& n : Nail_Shape_No) n = 0;
#define MEW_RESET_PANEL(abbr) abbr##_STN = nullptr;
#define MEW_RESET_HAND(abbr) abbr##_Hand = nullptr;
  // Only forgets the pointers; the panels and hands themselves are not deleted here.
  MEW_SCENE_POINTERS(MEW_RESET_PANEL, MEW_RESET_HAND)
}

void Interstitial_Shown() {
  IS_FULL_AD = false;
  Second_CNT = 0;
}
