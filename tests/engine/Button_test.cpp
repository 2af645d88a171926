/*
 * Sends simulated presses, moves, releases and cancels to a button and checks the events it
 * reports, the image it shows and the points it accepts. The fixture puts one 200 x 100 button in
 * a running scene, and its listener appends the name of each event to a shared list, so a test can
 * compare a whole gesture with one expected sequence. Touch positions are in the scene's
 * coordinates, with y pointing up. Tests that need something else replace the listener or add more
 * buttons and listeners to the same scene.
 */
#include "engine/scene/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "tests/support/Harness.h"

namespace mew {
namespace {
using test::Harness;
using Type = Button::TouchEventType;

const char* name(Type t) {
  switch (t) {
    case Type::Began:
      return "began";
    case Type::Moved:
      return "moved";
    case Type::Ended:
      return "ended";
    case Type::Canceled:
      return "canceled";
  }
  return "?";
}

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Harness::addTexture("b.png", 200, 100);
    Harness::addTexture("b_on.png", 200, 100);
    Harness::addTexture("b_off.png", 200, 100);
    scene_ = Scene::create();
    button_ = Button::create("b.png", "b_on.png", "b_off.png");
    button_->setPosition(320, 500);  // centre anchor: x 220..420, y 450..550
    button_->addTouchEventListener([this](Ref* sender, Type t) {
      EXPECT_EQ(sender, button_.get());
      events_.push_back(name(t));
    });
    scene_->addChild(button_.get());
    h_.run(scene_);
  }
  // Declared first, so it is destroyed last, after the scene and button references below have been
  // released.
  Harness h_;
  RefPtr<Scene> scene_;
  RefPtr<Button> button_;
  std::vector<std::string> events_;
};

TEST_F(ButtonTest, PressAndReleaseOnTheButton) {
  EXPECT_EQ(button_->getContentSize(), Size(200, 100));
  h_.touchDown({230, 460});
  EXPECT_TRUE(button_->isHighlighted());
  EXPECT_EQ(button_->getShownRenderer(), button_->getRendererClicked());
  h_.touchMove({240, 470});
  h_.touchUp({240, 470});
  EXPECT_EQ(events_, (std::vector<std::string>{"began", "moved", "ended"}));
  EXPECT_EQ(button_->getShownRenderer(), button_->getRendererNormal());
}

TEST_F(ButtonTest, ReleasingOutsideCancels) {
  h_.touchDown({320, 500});
  h_.touchMove({500, 500});
  EXPECT_FALSE(button_->isHighlighted());
  EXPECT_EQ(button_->getShownRenderer(), button_->getRendererNormal());
  // The move outside has already restored the normal image; releasing there reports canceled
  // instead of ended. The second press shows that a cancel with the finger still on the button
  // reports the same event.
  h_.touchUp({500, 500});
  h_.touchDown({320, 500});
  h_.touchCancel({320, 500});
  EXPECT_EQ(events_, (std::vector<std::string>{"began", "moved", "canceled", "began", "canceled"}));
}

TEST_F(ButtonTest, HitTestIsTheBoundingBoxWithAnchorAndScale) {
  // As a level thumbnail: anchor at the top centre, scale 0.45 → x 275..365, y 455..500.
  button_->setAnchorPoint({0.5f, 1.0f});
  button_->setScale(0.45f);
  struct Case {
    Vec2 p;
    bool hit;
  };
  // Every point lies one unit from an edge: (276, 456) is just inside the left and bottom edges,
  // (320, 501) just above the top.
  for (Case c : {Case{{276, 456}, true}, Case{{364, 499}, true}, Case{{274, 480}, false},
                 Case{{320, 501}, false}, Case{{320, 454}, false}}) {
    events_.clear();
    h_.tap(c.p);
    EXPECT_EQ(!events_.empty(), c.hit) << c.p.x << "," << c.p.y;
  }
}

TEST_F(ButtonTest, DisabledTouchDisabledOrHiddenButtonsLetTouchesThrough) {
  int below = 0;
  auto l = EventListenerTouchOneByOne::create();
  // The comma operator counts the touch and then returns false, so this listener never claims one.
  l->onTouchBegan = [&](Touch*, Event*) { return ++below, false; };
  h_.dispatcher().addEventListenerWithFixedPriority(l, 1);

  // Each state is undone before the next one is set, so each of the three taps has a single reason
  // to pass through to the listener below.
  button_->setEnabled(false);
  EXPECT_EQ(button_->getShownRenderer(), button_->getRendererDisabled());
  h_.tap({320, 500});
  button_->setEnabled(true);
  button_->setTouchEnabled(false);
  h_.tap({320, 500});
  button_->setTouchEnabled(true);
  scene_->setVisible(false);
  h_.tap({320, 500});
  scene_->setVisible(true);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(below, 3);
  h_.tap({320, 500});
  EXPECT_EQ(events_.size(), 2u);
  EXPECT_EQ(below, 3) << "the button swallows its touches";
}

TEST_F(ButtonTest, DisabledWithoutDisabledImageDrawsTheNormalImage) {
  auto plain = Button::create("b.png");
  scene_->addChild(plain.get());
  plain->setEnabled(false);
  EXPECT_EQ(plain->getShownRenderer(), plain->getRendererNormal());
  EXPECT_TRUE(plain->getRendererNormal()->isVisible());
}

TEST_F(ButtonTest, PressZoomIsOptional) {
  h_.touchDown({320, 500});
  EXPECT_EQ(button_->getShownRenderer()->getScale(), 1.0f);
  h_.touchUp({320, 500});
  button_->setPressedActionEnabled(true);
  // The zoom is added to the normal scale: 1 + 0.2 gives 1.2 while pressed.
  button_->setZoomScale(0.2f);
  h_.touchDown({320, 500});
  EXPECT_FLOAT_EQ(button_->getShownRenderer()->getScale(), 1.2f);
  h_.touchUp({320, 500});
  EXPECT_FLOAT_EQ(button_->getShownRenderer()->getScale(), 1.0f);
}

TEST_F(ButtonTest, CallbackMayRemoveTheButton) {
  // Takes the place of the fixture's listener, so "began" is not recorded. It drops the scene's
  // reference and the fixture's while the button is still delivering the event.
  button_->addTouchEventListener([this](Ref*, Type t) {
    if (t != Type::Ended) return;
    button_->removeFromParent();
    button_ = nullptr;
    events_.push_back("removed");
  });
  h_.tap({320, 500});
  EXPECT_EQ(events_, (std::vector<std::string>{"removed"}));
  h_.tap({320, 500});
  EXPECT_EQ(events_.size(), 1u);
}

TEST_F(ButtonTest, InsideAClippingScrollViewOnlyTheVisiblePartIsTouchable) {
  auto view = ScrollView::create();
  view->setContentSize({640, 200});  // viewport y 0..200 at the view's origin
  view->setPosition(0, 400);         // world y 400..600
  view->setInnerContainerSize({640, 1000});
  scene_->addChild(view.get());
  auto inside = Button::create("b.png");  // 200 x 100
  int hits = 0;
  inside->addTouchEventListener([&](Ref*, Type t) { hits += t == Type::Ended; });
  inside->setPosition(320, 840);  // inner space; container at y -800 → world y 390..490
  view->addChild(inside.get());
  button_->setVisible(false);
  button_->setTouchEnabled(false);
  // y 395 is inside the button's 390..490 but under the viewport's lower edge at 400; 420 is
  // inside both. With clipping off, the first point counts too.
  h_.tap({320, 395});  // on the button, but below the viewport
  EXPECT_EQ(hits, 0);
  h_.tap({320, 420});
  EXPECT_EQ(hits, 1);
  view->setClippingEnabled(false);
  h_.tap({320, 395});
  EXPECT_EQ(hits, 2);
}

}  // namespace
}  // namespace mew
