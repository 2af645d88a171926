#pragma once
// The game's shared state: every process-wide global that crosses screens, by the name the game
// uses, plus the per-scene pointers to the running scene's settings panel and tutorial hand.
// All are plain variables touched on the main thread only, except Unlock_Item, which the host's
// reward callback sets from its own thread. Every start of the process begins from the initial
// values below; resetGlobals() puts them back (tests start a fresh "process" with it).
#include <atomic>
#include <string>

#include "engine/core/Math.h"

class Setting_Panel;
class Hand_Indication;

// Sizes of the fixed arrays.
constexpr int kLevelValueCount = 50;
constexpr int kNailSlotCount = 15;

// Layout.
extern float Item_Scale;       // 0.6, never changed
extern float Max_ScaleX;       // 1.0
extern float Max_ScaleY;       // 1.0
extern float Max_Gap_WIDTH;    // 0
extern float Max_Gap_HEIGHT;   // 0
extern mew::Size Device_SIZE;  // 0, 0 (view size in pixels found at start-up)
extern int Direction;          // 1

// Where the player is.
extern int Selected_Level;                       // 1
extern int Click_LVL;                            // 0
extern std::string LVL_Value[kLevelValueCount];  // all empty
extern int PLAY_LEVEL_COUNT;                     // 0

// Ads and popups.
extern float Second_CNT;               // 0
extern bool IS_FULL_AD;                // false
extern bool BANNER_AD_HIDE;            // false
extern bool PopupOpen;                 // false
extern bool First_Time_Enter;          // false
extern std::atomic<bool> Unlock_Item;  // false; written by the reward callback thread

// Host.
extern std::string AppActivityClassName;  // "com/mewlington/app/AppActivity"

// Nail files.
extern std::string path[kNailSlotCount];
extern std::string path_1[kNailSlotCount];
extern int Nail_Shape_No[kNailSlotCount];

// Per-scene pointers, valid only while their scene runs.
extern Setting_Panel* MS_STN;
extern Setting_Panel* WKPV_STN;
extern Hand_Indication* WKPV_Hand;
extern Setting_Panel* BTHRMV_STN;
extern Hand_Indication* BTHRMV_Hand;
extern Setting_Panel* WSHZV_STN;
extern Hand_Indication* WSHZV_Hand;
extern Setting_Panel* BTHZV_STN;
extern Hand_Indication* BTHZV_Hand;
extern Setting_Panel* CRV_STN;
extern Hand_Indication* CRV_Hand;
extern Setting_Panel* CDV_STN;
extern Hand_Indication* CDV_Hand;
extern Setting_Panel* SLPNGV_STN;
extern Hand_Indication* SLPNGV_Hand;
extern Setting_Panel* FICV_STN;
extern Hand_Indication* FICV_Hand;
extern Setting_Panel* FCV_STN;
extern Hand_Indication* FCV_Hand;
extern Setting_Panel* FMV_STN;
extern Hand_Indication* FMV_Hand;
extern Setting_Panel* ETV_STN;
extern Hand_Indication* ETV_Hand;
extern Setting_Panel* FRCV_STN;
extern Hand_Indication* FRCV_Hand;
extern Setting_Panel* FRMV_STN;
extern Hand_Indication* FRMV_Hand;
extern Setting_Panel* JMV_STN;
extern Hand_Indication* JMV_Hand;
extern Setting_Panel* DV_STN;
extern Hand_Indication* DV_Hand;
extern Setting_Panel* WM_STN;
extern Hand_Indication* WM_Hand;
extern Setting_Panel* CHV_STN;
extern Hand_Indication* CHV_Hand;
extern Setting_Panel* IV_STN;
extern Hand_Indication* IV_Hand;
extern Setting_Panel* PV_STN;
extern Hand_Indication* PV_Hand;
extern Setting_Panel* RCV_STN;
extern Hand_Indication* RCV_Hand;
extern Setting_Panel* MM_STN;
extern Hand_Indication* MM_Hand;

// An interstitial was shown: IS_FULL_AD cleared and the ad timer Second_CNT restarted.
void Interstitial_Shown();

// Puts every global above back to its initial value.
void resetGlobals();
