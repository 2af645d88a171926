#include "engine/scene/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Button.h"
#include "engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace mew {
namespace {
using test::Harness;

float quintOut(float t) { return 1 - std::pow(1 - t, 5.0f); }

// Viewport 640 x 400 at (0, 100); content 640 x 1000, so the container's y runs from -600 (top
// shown) to 0 (bottom shown).
class ScrollViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Harness::addTexture("thumb.png", 200, 100);
    scene_ = Scene::create();
    view_ = ScrollView::create();
    view_->setContentSize({640, 400});
    view_->setPosition(0, 100);
    view_->setInnerContainerSize({640, 1000});
    scene_->addChild(view_.get());
    h_.run(scene_);
  }
  float y() const { return view_->getInnerContainerPosition().y; }
  Harness h_;
  RefPtr<Scene> scene_;
  RefPtr<ScrollView> view_;
};

TEST_F(ScrollViewTest, SizesAndJumps) {
  EXPECT_EQ(y(), -600) << "a new inner size shows the top";
  view_->jumpToBottom();
  EXPECT_EQ(y(), 0);
  view_->jumpToTop();
  EXPECT_EQ(y(), -600);
  view_->setInnerContainerSize({100, 100});
  EXPECT_EQ(view_->getInnerContainerSize(), Size(640, 400)) << "never smaller than the viewport";
  EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, ChildrenLiveInTheInnerContainer) {
  auto thumb = Button::create("thumb.png");
  view_->addChild(thumb.get(), 1, 7);
  EXPECT_EQ(thumb->getParent(), view_->getInnerContainer());
  EXPECT_EQ(view_->getChildByTag(7), thumb.get());
  thumb->setPosition(320, 950);  // near the top of the content
  EXPECT_EQ(thumb->convertToWorldSpace({0, 0}).y, 950 - 50 - 600 + 100);
  view_->removeChild(thumb.get());
  EXPECT_EQ(thumb->getParent(), nullptr);
  EXPECT_EQ(view_->getChildByTag(7), nullptr);
}

TEST_F(ScrollViewTest, TimedScrollsEndExactlyOnTime) {
  struct Case {
    bool attenuated;
  };
  for (Case c : {Case{true}, Case{false}}) {
    view_->jumpToTop();
    view_->scrollToBottom(1.0f, c.attenuated);
    h_.advance(0.5f);
    float expected = -600 + 600 * (c.attenuated ? quintOut(0.5f) : 0.5f);
    EXPECT_NEAR(y(), expected, 0.05f);
    h_.advance(0.5f - Harness::kTick);
    EXPECT_TRUE(view_->isAutoScrolling());
    if (!c.attenuated) {
      EXPECT_LT(y(), 0);  // eased, the last tick's remaining way rounds away
    }
    h_.ticks(1);
    EXPECT_FALSE(view_->isAutoScrolling());
    EXPECT_EQ(y(), 0);
  }
  view_->scrollToTop(0, true);
  EXPECT_EQ(y(), -600) << "zero time jumps";
}

TEST_F(ScrollViewTest, ScrollStartedBeforeTheInnerSizeIsSetThenToTop) {
  // The level chooser's intro: scroll to the bottom while the content is still the viewport's
  // size, set the real size, and half a second later scroll to the top over a second.
  auto view = ScrollView::create();
  view->setContentSize({640, 400});
  view->setBounceEnabled(true);
  scene_->addChild(view.get());
  view->scrollToBottom(1.0f, true);
  view->setInnerContainerSize({640, 1000});
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);
  h_.advance(0.5f);
  EXPECT_EQ(view->getInnerContainerPosition().y, 0) << "the scroll moves to where it was started toward";
  view->scrollToTop(1.0f, true);
  h_.advance(1.0f);
  EXPECT_EQ(view->getInnerContainerPosition().y, -600);
  EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, DraggingMovesTheContainerWithTheFinger) {
  view_->setInertiaScrollEnabled(false);
  h_.drag({320, 200}, {320, 450}, 0.5f);
  EXPECT_NEAR(y(), -350, 1e-3);
  // The view's scale counts: under a parent scaled by 2, a finger move of 100 is 50 in the view.
  scene_->setScale(2.0f);
  Vec2 start = view_->convertToWorldSpace({320, 200});
  h_.drag(start, start + Vec2(0, 100), 0.25f);
  EXPECT_NEAR(y(), -300, 1e-3);
}

TEST_F(ScrollViewTest, EdgesWithAndWithoutBounce) {
  view_->setInertiaScrollEnabled(false);
  // Without bounce the drag stops at the edge.
  h_.drag({320, 450}, {320, 150}, 0.5f);
  EXPECT_EQ(y(), -600);
  // With bounce it goes beyond by half the finger's way, then comes back over a second.
  view_->setBounceEnabled(true);
  h_.drag({320, 450}, {320, 250}, 0.5f);
  EXPECT_LT(y(), -600);
  EXPECT_GT(y(), -800);
  EXPECT_TRUE(view_->isAutoScrolling());
  h_.advance(1.0f);
  EXPECT_FLOAT_EQ(y(), -600);
  EXPECT_FALSE(view_->isAutoScrolling());
}

TEST_F(ScrollViewTest, AFlickCoastsAndStaysInside) {
  view_->setBounceEnabled(true);
  h_.drag({320, 200}, {320, 260}, 0.1f);  // 600 points per second upward
  float released = y();
  EXPECT_NEAR(released, -540, 1e-3);
  EXPECT_TRUE(view_->isAutoScrolling());
  h_.advance(0.2f);
  EXPECT_GT(y(), released) << "keeps moving the way it was flung";
  h_.advance(5.0f);
  EXPECT_FALSE(view_->isAutoScrolling());
  EXPECT_GE(y(), -600);
  EXPECT_LE(y(), 0);
  // A press stops a coast.
  h_.drag({320, 200}, {320, 230}, 0.05f);
  h_.touchDown({320, 300});
  EXPECT_FALSE(view_->isAutoScrolling());
  h_.touchUp({320, 300});
}

TEST_F(ScrollViewTest, DragStartingOnAButtonScrollsAndCancelsTheButton) {
  view_->setInertiaScrollEnabled(false);
  auto thumb = Button::create("thumb.png");
  thumb->setPosition(320, 800);  // world y 250..350 with the top shown
  view_->addChild(thumb.get());
  std::vector<Button::TouchEventType> events;
  thumb->addTouchEventListener([&](Ref*, Button::TouchEventType t) { events.push_back(t); });

  // A tap with a little wobble is a tap.
  h_.touchDown({320, 300});
  h_.touchMove({320, 305});
  h_.touchUp({320, 305});
  EXPECT_EQ(events.back(), Button::TouchEventType::Ended);
  EXPECT_EQ(y(), -600);

  // A drag scrolls (from the point where it passed the threshold) and ends in a cancel.
  events.clear();
  h_.drag({320, 300}, {320, 400}, 0.5f);
  EXPECT_EQ(events.front(), Button::TouchEventType::Began);
  EXPECT_EQ(events.back(), Button::TouchEventType::Canceled);
  EXPECT_LT(y(), -600 + 100);
  EXPECT_GT(y(), -600 + 80);

  // With the view's touches off the drag leaves the view alone, and the button still works.
  view_->setTouchEnabled(false);
  float before = y();
  events.clear();
  Vec2 c = Harness::centerOf(thumb.get());
  h_.drag(c, c + Vec2(0, 60), 0.25f);
  h_.drag({320, 120}, {320, 300}, 0.25f);  // empty part of the view
  EXPECT_EQ(y(), before);
  EXPECT_EQ(events.back(), Button::TouchEventType::Canceled) << "released outside the button";
  h_.tap(thumb.get());
  EXPECT_EQ(events.back(), Button::TouchEventType::Ended);
}

TEST_F(ScrollViewTest, DisabledViewTakesNoTouchesNorDoItsButtons) {
  auto thumb = Button::create("thumb.png");
  thumb->setPosition(320, 800);
  view_->addChild(thumb.get());
  int ended = 0;
  thumb->addTouchEventListener(
      [&](Ref*, Button::TouchEventType t) { ended += t == Button::TouchEventType::Ended; });
  view_->setEnabled(false);
  h_.tap({320, 300});
  h_.drag({320, 150}, {320, 400}, 0.25f);
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(y(), -600);
  view_->setVisible(false);
  view_->setEnabled(true);
  h_.tap({320, 300});
  EXPECT_EQ(ended, 0) << "hidden";
}

// Counts clip pushes and remembers the clip rectangle.
class ClipRecorder : public NullRenderer {
 public:
  void pushClip(const Rect& r) override {
    clips.push_back(r);
    ++depth;
  }
  void popClip() override { --depth; }
  void drawTriangles(Texture*, const Vertex*, size_t, const uint16_t*, size_t, BlendFunc) override {
    drawsInsideClip += depth > 0;
    ++draws;
  }
  std::vector<Rect> clips;
  int depth = 0, draws = 0, drawsInsideClip = 0;
};

TEST_F(ScrollViewTest, DrawingClipsToTheViewport) {
  auto thumb = Button::create("thumb.png");
  thumb->setPosition(320, 800);
  view_->addChild(thumb.get());
  view_->setScrollBarEnabled(false);
  ClipRecorder r;
  h_.drawFrame(r);
  ASSERT_EQ(r.clips.size(), 1u);
  EXPECT_EQ(r.clips[0], Rect(0, 100, 640, 400));
  EXPECT_EQ(r.depth, 0);
  EXPECT_GE(r.drawsInsideClip, 1);

  ClipRecorder open;
  view_->setClippingEnabled(false);
  h_.drawFrame(open);
  EXPECT_TRUE(open.clips.empty());
  EXPECT_GE(open.draws, 1);
}

TEST_F(ScrollViewTest, ScrollBarShowsWhileMoving) {
  view_->setClippingEnabled(false);
  ClipRecorder idle;
  h_.drawFrame(idle);
  view_->scrollToBottom(1.0f, true);
  h_.ticks(2);
  ClipRecorder moving;
  h_.drawFrame(moving);
  EXPECT_EQ(moving.draws, idle.draws + 1);
  h_.advance(2.0f);
  ClipRecorder after;
  h_.drawFrame(after);
  EXPECT_EQ(after.draws, idle.draws);
}

}  // namespace
}  // namespace mew
