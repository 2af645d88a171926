// The desktop ad placeholders: each ad the game asks for appears where a phone shows it and goes
// when it is hidden; the interstitial card closes by itself after two seconds.
#include "platform/desktop/AdPlaceholders.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/NullView.h"
#include "engine/scene/LayerColor.h"
#include "platform/BridgeClass.h"
#include "platform/desktop/DesktopHost.h"
#include "state/Globals.h"
#include "tests/engine/RecordingRenderer.h"
#include "tests/support/LogCapture.h"

namespace {

using mew::platform::AdPlaceholders;
using mew::platform::DesktopHost;

// Asks for ads through BridgeClass and checks the layers that AdPlaceholders shows for them. Each
// request goes from the bridge to the current DesktopHost, and frame() runs the update in which
// the layers catch up, so a test runs a frame between a request and its checks. The host counts in
// pixels of a 1080 x 2340 view, the layers in points of a 640 x 1136 design. The globals, current
// view and current host are shared by the whole program, so SetUp and TearDown reset them.
class AdPlaceholdersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    mew::AppView::setCurrent(&view_);
    host_ = std::make_shared<DesktopHost>();
    mew::platform::Host::setCurrent(host_);
    ads_ = AdPlaceholders::create(host_);
    ASSERT_TRUE(ads_);
  }
  void TearDown() override {
    ads_ = nullptr;
    mew::platform::Host::setCurrent(nullptr);
    mew::AppView::setCurrent(nullptr);
    resetGlobals();
  }
  void frame(float dt = 1.0f / 60) { ads_->update(dt); }
  static void expectRect(mew::LayerColor* layer, mew::Rect r) {
    EXPECT_NEAR(layer->getPosition().x, r.origin.x, 0.5f);
    EXPECT_NEAR(layer->getPosition().y, r.origin.y, 0.5f);
    EXPECT_NEAR(layer->getContentSize().width, r.size.width, 0.5f);
    EXPECT_NEAR(layer->getContentSize().height, r.size.height, 0.5f);
  }
  mew::test::LogCapture log_;  // keeps missing-font lines quiet
  mew::NullView view_{"test", {1080, 2340}};
  std::shared_ptr<DesktopHost> host_;
  mew::RefPtr<AdPlaceholders> ads_;
};

TEST_F(AdPlaceholdersTest, NothingShowsUntilAsked) {
  frame();
  for (auto* layer : {ads_->banner(), ads_->box(), ads_->icon(), ads_->interstitial()}) {
    EXPECT_FALSE(layer->isVisible()) << layer->getName();
  }
  EXPECT_EQ(ads_->getChildByName("AdBanner"), ads_->banner());
}

// Visibility of the whole node follows show_ads, while the layers below it keep following the
// requests. The steps share one host and run in order, so the last one turns the ads off after
// they have been drawn.
TEST_F(AdPlaceholdersTest, DrawNothingUnlessTheHostIsToldToShowAds) {
  BridgeClass::Show_Box_Ad();
  IS_FULL_AD = true;
  BridgeClass::Show_Admob_FullAd();
  auto draws = [&] {
    mew::test::RecordingRenderer r;
    ads_->visit(r, mew::AffineTransform::identity(), 255);
    return r.calls.size();
  };
  struct Step {
    const char* showAds;  // nullptr: the default
    bool drawn;
  } steps[] = {{nullptr, false}, {"true", true}, {"false", false}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.showAds ? s.showAds : "default");
    if (s.showAds) {
      ASSERT_TRUE(host_->set("show_ads", s.showAds));
    }
    frame();
    EXPECT_EQ(ads_->isVisible(), s.drawn);
    EXPECT_TRUE(ads_->box()->isVisible()) << "the placeholders still follow what was asked";
    if (s.drawn) {
      EXPECT_GT(draws(), 0u);
    } else {
      EXPECT_EQ(draws(), 0u);
    }
  }
  EXPECT_FALSE(host_->set("show_ads", "yes"));
}

TEST_F(AdPlaceholdersTest, BannerAcrossTheTopAsTallAsTheHostSays) {
  host_->set("banner_height", "100");
  Selected_Level = 2;
  // True allows the banner, whatever the name suggests; level 2 is past the two screens that hide
  // it.
  BANNER_AD_HIDE = true;
  BridgeClass::Show_Top_Banner_Ad();
  frame();
  EXPECT_TRUE(ads_->banner()->isVisible());
  // 100 pixels become 100 * 1136 / 2340, about 48.5 points, so the strip's lower edge lies near y
  // = 1087.5.
  const float h = 100 * 1136.0f / 2340;
  expectRect(ads_->banner(), {0, 1136 - h, 640, h});
  BridgeClass::Hide_Banner_Ad();
  frame();
  EXPECT_FALSE(ads_->banner()->isVisible());
}

TEST_F(AdPlaceholdersTest, IconWhereTheGameAskedAndBoxBannerInItsPlace) {
  // The point given is the icon's centre, so its left edge is 92 - 52.5 = 39.5. The host is told
  // 66 whole pixels, which come back as 39.1 points, inside the half point expectRect allows.
  BridgeClass::Show_Icon_Ad(92, 640, 105, 120);
  frame();
  EXPECT_TRUE(ads_->icon()->isVisible());
  // Back from whole pixels to design points: within a pixel of the rectangle asked for.
  expectRect(ads_->icon(), {92 - 52.5f, 640 - 60, 105, 120});

  BridgeClass::Show_Box_Ad();  // replaces the banner and the icon
  frame();
  EXPECT_TRUE(ads_->box()->isVisible());
  EXPECT_FALSE(ads_->icon()->isVisible());
  EXPECT_NEAR(ads_->box()->getPosition().x + ads_->box()->getContentSize().width / 2, 320, 0.5f);
  BridgeClass::Hide_Box_Ad();
  frame();
  EXPECT_FALSE(ads_->box()->isVisible());
}

TEST_F(AdPlaceholdersTest, InterstitialClosesItselfAfterTwoSeconds) {
  IS_FULL_AD = true;
  BridgeClass::Show_Admob_FullAd();
  frame();
  EXPECT_TRUE(ads_->interstitial()->isVisible());
  expectRect(ads_->interstitial(), {0, 0, 640, 1136});
  // These follow the frame that first showed the card: 119 / 60 = 1.98 s, just short of the limit.
  for (int i = 0; i < 119; ++i) frame();
  EXPECT_TRUE(ads_->interstitial()->isVisible()) << "closed early";
  frame();  // 120 frames of 1/60 s: two seconds
  EXPECT_FALSE(ads_->interstitial()->isVisible());

  // A second one starts its own two seconds.
  IS_FULL_AD = true;
  BridgeClass::Show_Admob_FullAd();
  frame();
  EXPECT_TRUE(ads_->interstitial()->isVisible());
  // A single long step past the limit closes the card too.
  frame(2.5f);
  EXPECT_FALSE(ads_->interstitial()->isVisible());
}

}  // namespace
