/*
 * Taps and drags on menu items and checks when the callback fires, which image shows and which
 * touches the menu lets through. The fixture puts one item into a running scene and counts its
 * activations. An item is selected while the touch is on it and activated by the release, provided
 * the touch is on it at that moment.
 */
#include "engine/scene/Menu.h"

#include <gtest/gtest.h>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace mew {
namespace {
using test::Harness;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 100 by 50 size determines the rectangle that the coordinates in the tests are chosen
    // around.
    Harness::addTexture("item.png", 100, 50);
    Harness::addTexture("item_sel.png", 100, 50);
    Harness::addTexture("item_off.png", 100, 50);
    scene_ = Scene::create();
    menu_ = Menu::create();
    scene_->addChild(menu_.get());
    // Item centred at (200, 300): covers x 150..250, y 275..325.
    item_ = MenuItemImage::create("item.png", "item_sel.png", "item_off.png", [this](Ref* sender) {
      ++activations_;
      sender_ = sender;
    });
    item_->setPosition(200, 300);
    menu_->addChild(item_.get());
    h_.run(scene_);
  }
  Harness h_;
  RefPtr<Scene> scene_;
  RefPtr<Menu> menu_;
  RefPtr<MenuItemImage> item_;
  int activations_ = 0;
  // Only compared with the item's address, never dereferenced.
  Ref* sender_ = nullptr;
};

TEST_F(MenuTest, TapOnAnItemActivatesIt) {
  h_.tap({240, 320});
  EXPECT_EQ(activations_, 1);
  EXPECT_EQ(sender_, item_.get());
  // One point beyond the right edge at 250; the next tap is one point beyond the upper bound of
  // 325.
  h_.tap({251, 300});
  h_.tap({200, 326});
  EXPECT_EQ(activations_, 1) << "outside the item's rectangle";
}

TEST_F(MenuTest, SelectedImageShowsWhilePressedAndLeavingCancels) {
  EXPECT_TRUE(item_->getNormalImage()->isVisible());
  h_.touchDown({200, 300});
  EXPECT_TRUE(item_->isSelected());
  EXPECT_TRUE(item_->getSelectedImage()->isVisible());
  EXPECT_FALSE(item_->getNormalImage()->isVisible());
  // Leaving deselects the item but the menu keeps its claim on the touch, which is what allows the
  // return tested below.
  h_.touchMove({400, 300});
  EXPECT_FALSE(item_->isSelected());
  h_.touchUp({400, 300});
  EXPECT_EQ(activations_, 0);

  // Coming back onto the item before lifting activates it.
  h_.touchDown({200, 300});
  h_.touchMove({400, 300});
  h_.touchMove({210, 310});
  h_.touchUp({210, 310});
  EXPECT_EQ(activations_, 1);
  EXPECT_TRUE(item_->getNormalImage()->isVisible());

  h_.touchDown({200, 300});
  h_.touchCancel({200, 300});
  EXPECT_EQ(activations_, 1);
  EXPECT_FALSE(item_->isSelected());
}

TEST_F(MenuTest, DisabledOrHiddenTakesNoTouch) {
  int below = 0;
  auto l = EventListenerTouchOneByOne::create();
  // The comma operator counts the touch and then returns false, so this listener never claims. At
  // fixed priority 1 it comes after the menu and sees only what the menu lets pass.
  l->onTouchBegan = [&](Touch*, Event*) { return ++below, false; };
  h_.dispatcher().addEventListenerWithFixedPriority(l, 1);

  item_->setEnabled(false);
  EXPECT_TRUE(item_->getDisabledImage()->isVisible());
  h_.tap({200, 300});
  item_->setEnabled(true);
  menu_->setEnabled(false);
  h_.tap({200, 300});
  menu_->setEnabled(true);
  item_->setVisible(false);
  h_.tap({200, 300});
  item_->setVisible(true);
  scene_->setVisible(false);  // a hidden ancestor hides the menu
  h_.tap({200, 300});
  scene_->setVisible(true);
  EXPECT_EQ(activations_, 0);
  // One for each tap above: item disabled, menu disabled, item hidden, scene hidden.
  EXPECT_EQ(below, 4) << "an unclaimed touch goes on";

  h_.tap({200, 300});
  EXPECT_EQ(activations_, 1);
  EXPECT_EQ(below, 4) << "a claimed touch is swallowed";
}

TEST_F(MenuTest, TopMostItemWinsAndScaleCounts) {
  int second = 0;
  auto over = MenuItemImage::create("item.png", "", [&](Ref*) { ++second; });
  over->setPosition(260, 300);  // overlaps x 210..250
  over->setScale(0.5f);         // now covers x 235..285, y 287.5..312.5
  menu_->addChild(over.get());
  // Inside both items; the one added later lies on top and takes the tap.
  h_.tap({240, 300});
  EXPECT_EQ(second, 1);
  EXPECT_EQ(activations_, 0);
  // Left of the scaled item's edge at 235, so only the first item is hit.
  h_.tap({220, 300});
  EXPECT_EQ(activations_, 1);
  // Above the scaled item's 312.5, although within its unscaled height of 275..325.
  h_.tap({280, 320});
  EXPECT_EQ(second, 1) << "outside the scaled item";
  // No selected image: the normal one stays while pressed.
  h_.touchDown({260, 300});
  EXPECT_TRUE(over->getNormalImage()->isVisible());
  h_.touchUp({260, 300});
}

TEST_F(MenuTest, CallbackMayRemoveTheMenuAndReplaceTheScene) {
  auto next = Scene::create();
  item_->setCallback([&](Ref*) {
    menu_->removeFromParent();
    menu_ = nullptr;
    // The running closure belongs to the item, and the next line still reads its captures. The
    // item must therefore be kept alive until the callback returns, although the test no longer
    // holds it.
    item_ = nullptr;  // last holders let go while the callback runs
    h_.director().replaceScene(next);
  });
  h_.tap({200, 300});
  h_.ticks(1);
  EXPECT_EQ(h_.scene(), next.get());
}

}  // namespace
}  // namespace mew
