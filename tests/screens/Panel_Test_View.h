#pragma once
// A bare scene inside a level that carries a settings panel, as every activity scene does, for
// the panel's tests in the running game.
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "screens/Setting_Panel.h"
#include "state/Globals.h"

class Panel_Test_View : public mew::Layer {
 public:
  explicit Panel_Test_View(int level) : level_(level) {}
  static mew::RefPtr<mew::Scene> createScene(int level) {
    auto scene = mew::Scene::create();
    scene->addChild(mew::createNode<Panel_Test_View>(level).get());
    return scene;
  }
  bool init() override {
    Selected_Level = level_;
    Direction = 1;
    auto background = mew::Sprite::create("LD_BG.png");
    background->setPosition(320, 568);
    addChild(background.get());
    auto p = mew::createNode<Setting_Panel>();
    panel = p.get();
    addChild(panel, 3);
    return true;
  }
  Setting_Panel* panel = nullptr;

 private:
  int level_;
};
