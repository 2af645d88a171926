#pragma once
// The frame every activity scene is built on: the set-up order, the dragged tool, the progress
// bar, touch gating, the tool exchange and the end of the scene. A scene derives from
// Activity_View, fills a Frame_Config in its constructor (its name, globals, background, bar and
// exchange variants, delays), builds its props in Build_Scene, and writes its steps as the
// operations below, each a `switch (Tool_Step)` ("how a scene writes its steps"). What the frame
// guarantees:
//  - init builds in this order: Direction / BANNER_AD_HIDE, the screen name to analytics, the
//    hint layer and the settings panel (both z 3, stored in the scene's globals), Background at
//    (320, 568) and the scene's props, the progress bar, Moving_Tool (z 2), the touch listener,
//    the layer scale (the panel counter-scaled), then Enter_Effect and the first Tool_Entry_Exit
//    scheduled once;
//  - every touch point is converted into the layer's own space (Touch_Location) before use;
//  - a touch that begins while a popup is open, a tool is held, or Moving_Tool, Progress_Bar or
//    Progress_Back animates is claimed and ignored;
//  - a tool is taken through Click_Common_Action, which first plays the scene's Tap_Sound, then
//    poses Moving_Tool (anchor (0.5, 0), Item_Scale, then the scene's Tool_Pose) and shows the
//    scene's Tap_Indication;
//  - the operations a scene does not override do nothing beyond the frame's part: the step
//    machine only counts Tool_Step up, the hints only hide the old ones, no tool is picked up,
//    and Tool_End only stops Moving_Tool and resets the touch state;
//  - a one-shot call scheduled again replaces the pending one (the latest request counts), so
//    Touch_Duration twice brings touch back after the second duration only;
//  - the rub test completes at most one target per move, each target once, and restarts the rub
//    sound at most once per throttle time (a delay action on Background is the timer).
#include <functional>
#include <string>
#include <vector>

#include "automation/SceneInfo.h"
#include "engine/app/StateReporter.h"
#include "engine/core/Math.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace mew {
class Event;
class Node;
class ProgressTimer;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace mew

class Hand_Indication;
class Setting_Panel;

class Activity_View : public mew::Layer, public mew::StateReporter {
 public:
  // How the progress bar enters and leaves (all moves 0.5 s, 1000 points).
  enum class Bar_Style {
    None,            // the scene has no bar
    Left_Eased,      // rests at (x − G, 568), back-out in, back-in out
    Left_Linear,     // rests at (x − G, 568), no easing
    Right_Eased,     // rests at (x + G, 568), enters leftwards
    Fill_Then_Close  // closing first fills the bar to 100 % in 0.1 s, then 0.5 s later leaves left
  };
  // The tool exchange of Commom_Tool_Done.
  enum class Exchange_Style {
    A,  // tools leave to the right by D and enter from the right; hint after 1.71 s
    B   // tools leave to the left by 1000 and enter from the left; hint after 1.21 s
  };

  struct Frame_Config {
    std::string name;                  // class name, reported to analytics
    int direction = 1;                 // Direction for the settings panel
    bool bannerAdHide = true;          // BANNER_AD_HIDE at init
    Setting_Panel** stn = nullptr;     // the scene's <ABBR>_STN global
    Hand_Indication** hand = nullptr;  // the scene's <ABBR>_Hand global
    std::string background;            // image at (320, 568)
    Bar_Style bar = Bar_Style::Left_Linear;
    float barRestX = 35;  // design x of the open bar before the edge gap
    float barRestY = 568;
    Exchange_Style exchange = Exchange_Style::A;
    float trayDistance = 1000;       // D of exchange A
    bool exchangeSound = true;       // the first "Tool_Exit.mp3" of the exchange
    float enterEffectDelay = 0;      // Enter_Effect once after this
    int initialStep = -1;            // Tool_Step at the end of init
    float firstStepDelay = 1;        // first Tool_Entry_Exit after this; < 0: not scheduled
                                     // (the scene's Enter_Effect starts the steps)
    float hintDelay = 0.51f;         // Tool_Indication after the finger lifts; < 0: at once
    bool sendToolBack = true;        // Tool_End returns Moving_Tool to its tray tool
    bool defaultBottomSlot = false;  // Hide_All_Slot also hides "Default_Bottom"
  };

  // What Pick and Touched ask of a tool besides the touch lying in its bounding box.
  enum Need : unsigned {
    Need_Visible = 1u << 0,   // the tool is visible
    Need_Untagged = 1u << 1,  // its tag is −1
    Need_Opaque = 1u << 2,    // its opacity is 255
    Need_Not_Tag2 = 1u << 3   // its tag is not 2
  };
  // A rub step: the targets and the values of its test.
  struct Rub_Step {
    std::vector<mew::Node*> targets;
    int count = 0;        // N: targets to finish
    float halfSize = 25;  // h of the 2h square around the tool's centre
    bool useBar = true;
    float barTime = 0.1f;  // d of the progress-to
    std::string sound;
    float throttle = 0.5f;  // T
    int done = 0;           // targets finished so far
  };

  Activity_View();
  ~Activity_View() override;

  // A scene holding a new T; the scene is returned without the layer if T's init fails.
  template <class T>
  static mew::RefPtr<mew::Scene> Make_Scene();

  bool init() override;

  // ---- the operations every activity scene has --------------------------------------------
  virtual void Enter_Effect() {}
  virtual void Tool_Entry_Exit();
  virtual void Tool_Indication();
  virtual void Tap_Indication();
  void Touch_Enable();
  void Touch_Disable();
  void Touch_Duration(float t);
  virtual void Tap_Sound();
  virtual void Progress_Entry_Exit();
  virtual void Click_Common_Action(mew::Sprite* tool, const std::string& image, mew::Vec2 point);
  virtual void Commom_Tool_Done(mew::Node* done_tool, mew::Node* next_tool);
  virtual void Tool_End();
  virtual void Reset_Began();
  void Tool_Done_Particle(mew::Vec2 point);
  virtual void View_Done();
  virtual bool onTouchesBegan(mew::Touch* touch, mew::Event* event);
  virtual void onTouchesMoved(mew::Touch* touch, mew::Event* event);
  virtual void onTouchesEnded(mew::Touch* touch, mew::Event* event);
  // The kitten's slots in their base form (scenes with the kitten skeleton).
  virtual void Hide_All_Slot();

  // ---- how a scene writes its steps ----------------------------------------------------------
  // A scene overrides the operations of its description, each one body with a
  // `switch (Tool_Step)` whose cases are the steps:
  //   Tool_Entry_Exit  `switch (Tool_Step++)` when the cases are keyed by the value before the
  //                    increment, `switch (++Tool_Step)` when by the new value;
  //   Tool_Indication  Hide_All_Hints(), then per case Touch_Enable() and the hint;
  //   Tap_Indication   Hide_All_Hints(), then per case the target still to treat;
  //   Pick_Up          per case the hit tests in order, usually `return Pick(tool, image)`;
  //                    Touched(tool) alone where the pick-up does something first or more;
  //   Tool_Pose        per case the anchor or scale of Moving_Tool once a drag starts;
  //   Tool_Action      per case the action of a move (a rub test, a drop test);
  //   Tool_End         Moving_Tool->stopAllActions(), per case Send_Back(tray) (or Fly_Back for
  //                    the scene's own place and time) and extras, then Reset_Began();
  //   Hide_All_Slot    the kitten's slots (the base form is above);
  //   Tap_Sound        the sound of a tap where it is not "Tap_Button.mp3" (Click_Common_Action
  //                    plays it first).
  // The frame keeps only what every scene shares: the drag cycle and its touch gate, the rub
  // test, the progress bar, the tool exchange and the end of the scene.

  // ---- helpers the scenes share -----------------------------------------------------------
  // Hides the hand, both rings and the arrow, in that order.
  void Hide_All_Hints();
  // Runs `fn` once after `delay`, replacing a pending call of the same key.
  void Schedule_Once(const std::string& key, std::function<void()> fn, float delay);
  void Cancel(const std::string& key);
  bool Is_Pending(const std::string& key) const;
  // Schedules Tool_Entry_Exit / Tool_Indication / View_Done once.
  void Next_Step_After(float delay);
  void Hint_After(float delay);
  void View_Done_After(float delay);
  // Plays a one-shot effect; returns its id.
  static unsigned Play(const std::string& file);
  // The rub test on one move; returns the index of the target done, or −1.
  int Rub_Test(Rub_Step& step);
  // Restarts the looping tool sound at most once per `throttle` seconds.
  void Throttled_Sound(const std::string& file, float throttle);
  // True while the node runs any action.
  static bool Busy(const mew::Node* node);
  // The centre of a rectangle and a square of side 2h around a point.
  static mew::Vec2 Center(const mew::Rect& r) { return {r.midX(), r.midY()}; }
  static mew::Rect Square(mew::Vec2 centre, float h) { return {centre.x - h, centre.y - h, 2 * h, 2 * h}; }
  // Scene-space position of a point of another node's space.
  mew::Vec2 To_Scene(const mew::Node* node, mew::Vec2 local) const;
  // Sets the kitten's animation on track 0 (clearing it first).
  void Cat_Animation(const std::string& name, bool loop = true);

  Hand_Indication* Hand() const;
  Setting_Panel* STN() const;
  const Frame_Config& Config() const { return config; }
  bool Progress_Open() const;

  // StateReporter: Tool_Step, Tool_Held, the bar and the scene's counters.
  void dumpState(nlohmann::json& state) const override;
  virtual void Dump_Counters(nlohmann::json& state) const {}

  // ---- members every activity scene has ---------------------------------------------------
  mew::Sprite* Background = nullptr;
  mew::Sprite* Moving_Tool = nullptr;
  mew::Sprite* Progress_Back = nullptr;
  mew::ProgressTimer* Progress_Bar = nullptr;
  int Tool_Step = -1;
  bool Tool_Held = false;
  unsigned Tool_Sound_Id = 0;
  mew::Vec2 Touch_Location;
  mew::SkeletonAnimation* Cat_Skeleton = nullptr;
  std::string Wardrobe_Prefix[9];

 protected:
  // Props of the scene, created right after Background (set-up step 6).
  virtual bool Build_Scene() { return true; }
  // The scene's pick-up tests for the current step, run when a touch passes the gate; true
  // when something was taken or tapped.
  virtual bool Pick_Up() { return false; }
  // The tool action of the current step, run on every move while a tool is held.
  virtual void Tool_Action() {}
  // The per-step anchor or scale of Moving_Tool, applied by Click_Common_Action after its
  // defaults.
  virtual void Tool_Pose() {}
  // The usual pick-up test: the touch lies in `tool`'s bounding box and `tool` meets `needs`;
  // then Click_Common_Action(tool, image, Touch_Location). True when it picked the tool up. A
  // tool inside another node is tested against the touch converted into its parent's space.
  bool Pick(mew::Sprite* tool, const std::string& image, unsigned needs = Need_Visible);
  // The hit test of Pick alone, for a pick-up that does more than Click_Common_Action or does
  // something before it.
  bool Touched(const mew::Sprite* tool, unsigned needs = Need_Visible) const;
  // The usual return of Tool_End: Moving_Tool moves to `tray` over 0.5 s and hides, and `tray`
  // shows again after 0.5 s (nothing when config.sendToolBack is off or `tray` is null). A tray
  // tool that lies inside another node (a plate, a popup) is flown to its place converted into
  // the layer's space.
  void Send_Back(mew::Sprite* tray);
  // The same with the scene's own place and time: Moving_Tool moves to `home` (a point of the
  // layer) over `seconds` and hides, and `source` shows again after `seconds`.
  void Fly_Back(mew::Sprite* source, mew::Vec2 home, float seconds);
  // The wardrobe prefixes in their set order.
  void Set_Wardrobe_Prefixes();
  // Slot name "<prefix><n>".
  static std::string Slot_Name(const std::string& prefix, int n);

  Frame_Config config;

 private:
  void Build_Progress_Bar();
  mew::Vec2 Bar_Rest() const;
  mew::RefPtr<mew::EventListenerTouchOneByOne> touchListener;
};

template <class T>
mew::RefPtr<mew::Scene> Activity_View::Make_Scene() {
  auto scene = mew::Scene::create();
  // The images the scene requests while it is made are stored at what it draws them at.
  mew::TextureCache::SceneScope images(mew::automation::classNameOf<T>());
  if (auto layer = mew::createNode<T>()) scene->addChild(layer.get());
  return scene;
}
