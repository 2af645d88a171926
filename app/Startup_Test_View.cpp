/*
 * Builds one scene with one layer: createScene wraps the layer, and init fills it with a flat
 * background, an outlined title, a column of three sprites and a touch listener. Each sprite is
 * added under its image's file name, and both the spin and the tap handler find the middle one
 * again by that name.
 */
#include "app/Startup_Test_View.h"

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "state/Globals.h"

using namespace mew;

RefPtr<Scene> Startup_Test_View::createScene() {
  auto scene = Scene::create();
  auto layer = createNode<Startup_Test_View>();
  // If the layer cannot be made, the caller still gets a scene, just an empty one.
  if (layer) scene->addChild(layer.get());
  return scene;
}

bool Startup_Test_View::init() {
  if (!Layer::init()) return false;
  addChild(LayerColor::create(Color4B{250, 228, 236, 255}).get(), -1);

  auto title = Label::createWithTTF("Mewlington", "MilkyNice-Clean.ttf", 72);
  title->setTextColor(Color4B{255, 255, 255, 255});
  title->enableOutline(Color4B{120, 70, 110, 255}, 4);
  title->setPosition(320, 900);
  addChild(title.get(), 2);

  const char* images[] = {"MS_Play.png", "Hand_indication.png", "LD_Progress_Back.png"};
  float y = 640;
  for (const char* image : images) {
    auto sprite = Sprite::create(image);
    sprite->setPosition(320, y);
    sprite->setScale(Item_Scale);
    addChild(sprite.get(), 1, image);
    // Steps down the screen: the centres are at y 640, 460 and 280.
    y -= 180;
  }
  if (Node* logo = getChildByName("Hand_indication.png")) logo->runAction(RepeatForever(RotateBy(4, 360)));

  auto touch = EventListenerTouchOneByOne::create();
  touch->onTouchBegan = [this](Touch* t, Event*) {
    if (Node* logo = getChildByName("Hand_indication.png")) logo->setPosition(t->getLocation());
    return true;
  };
  Director::instance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

  setScale(Max_ScaleX, Max_ScaleY);
  return true;
}
