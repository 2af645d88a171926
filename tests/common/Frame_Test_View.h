#pragma once
// A small activity scene on the shared frame for the frame's tests: one tray tool at (400, 300),
// a rub step 0 over three spots (the first two overlap, so one move can reach both), and a
// step 1 without any case. Its frame values come from the test.
#include "app/Level_Routing.h"
#include "common/Hand_Indication.h"
#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "scenes/Activity_View.h"

namespace frame_test {

inline Setting_Panel* TEST_STN = nullptr;
inline Hand_Indication* TEST_Hand = nullptr;

class Frame_Test_View : public Activity_View {
 public:
  explicit Frame_Test_View(const Frame_Config& base) {
    config = base;
    config.name = "Frame_Test_View";
    config.stn = &TEST_STN;
    config.hand = &TEST_Hand;
    config.background = "CRV_CareBg.png";
  }

  mew::Sprite* Tool = nullptr;
  mew::Sprite* Second_Tool = nullptr;
  Rub_Step Rub;
  int Hints = 0;
  int Completed = 0;
  // Runs for every step the machine reaches (the new value), when set by a test.
  std::function<void(int)> On_Step;

  void Tool_Entry_Exit() override {
    switch (++Tool_Step) {
      case 0:
        Hint_After(0.5f);
        break;
      default:
        break;
    }
    if (On_Step) On_Step(Tool_Step);
  }

  void Tool_Indication() override {
    Hide_All_Hints();
    switch (Tool_Step) {
      case 0:
        Touch_Enable();
        ++Hints;
        Hand()->Arrow1Indi(Tool->getPosition() + mew::Vec2(0, 100), 0.2f, Item_Scale, 180, -1, false);
        break;
      default:
        break;
    }
  }

  void Tool_End() override {
    Moving_Tool->stopAllActions();
    switch (Tool_Step) {
      case 0:
        Send_Back(Tool);
        break;
      default:
        break;
    }
    Reset_Began();
  }

 protected:
  bool Pick_Up() override {
    switch (Tool_Step) {
      case 0:
        if (!Pick(Tool, "CRV_TowelUse.png")) return false;
        if (!Progress_Open()) Progress_Entry_Exit();
        return true;
      default:
        return false;
    }
  }

  void Tool_Pose() override {
    switch (Tool_Step) {
      case 0:
        Moving_Tool->setAnchorPoint({0.5f, 0.5f});
        break;
      default:
        break;
    }
  }

  void Tool_Action() override {
    switch (Tool_Step) {
      case 0:
        Rub_Test(Rub);
        if (Rub.done < Rub.count) return;
        ++Completed;
        Progress_Entry_Exit();
        Touch_Disable();
        Tool_End();
        Next_Step_After(1.0f);
        break;
      default:
        break;
    }
  }

  bool Build_Scene() override {
    auto tool = mew::Sprite::create("CRV_TowelThumb.png");
    Tool = tool.get();
    Tool->setPosition(400, 300);
    Tool->setScale(Item_Scale);
    addChild(Tool, 2);
    auto second = mew::Sprite::create("CRV_PowderThumb.png");
    Second_Tool = second.get();
    Second_Tool->setPosition(900, 300);
    Second_Tool->setVisible(false);
    addChild(Second_Tool, 2);
    const mew::Vec2 spots[3] = {{200, 600}, {215, 600}, {450, 800}};
    for (mew::Vec2 at : spots) {
      auto spot = mew::Sprite::create("CRV_Red_Dot.png");
      spot->setPosition(at);
      spot->setScale(Item_Scale);
      addChild(spot.get(), 1);
      Rub.targets.push_back(spot.get());
    }
    Rub.count = 3;
    Rub.halfSize = 25;
    Rub.barTime = 0.1f;
    Rub.sound = "WaterClean.mp3";
    Rub.throttle = 2.0f;

    return true;
  }
};

// Replaces the running scene by a new test view with `config`; returns the view.
inline Frame_Test_View* Show(const Activity_View::Frame_Config& config) {
  auto scene = mew::Scene::create();
  auto layer = mew::createNode<Frame_Test_View>(config);
  if (!layer) return nullptr;
  scene->addChild(layer.get());
  mew::Director::instance().replaceScene(scene);
  return layer.get();
}

}  // namespace frame_test
