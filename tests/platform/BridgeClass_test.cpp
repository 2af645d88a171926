// BridgeClass and Advorix over a recording host: which Java method each operation calls (class,
// name, exact signature, arguments), the answers' rules and the shared ad state they change.
#include "platform/BridgeClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/app/NullView.h"
#include "platform/Advorix.h"
#include "state/Globals.h"
#include "tests/platform/FakeHost.h"

namespace {

using mew::test::FakeHost;

// Runs the BridgeClass and Advorix operations against a FakeHost and compares what reaches it with
// the exact Java class, signature, method and arguments expected. The fake logs each call even
// when it then reports the method missing, and it answers from tables keyed by method name alone.
// The tests fill those tables and the shared ad globals, run an operation, then look at the log,
// the returned value and the globals. Host, view and globals outlive a test, so the fixture resets
// them on both sides.
const std::string kActivity = "com/mewlington/app/AppActivity";
const std::string kSdk = "com/sdk/advorix/AdvorixBridge";

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    host_ = std::make_shared<FakeHost>();
    mew::platform::Host::setCurrent(host_);
  }
  void TearDown() override {
    mew::platform::Host::setCurrent(nullptr);
    mew::AppView::setCurrent(nullptr);
    resetGlobals();
  }
  // "<class> <signature> <method> <args…>" of every call so far.
  std::vector<std::string> calls() const {
    // Rebuilds the whole log as text on each use, so a test that loops over cases has to clear
    // host_->calls between them or earlier lines would show up again.
    std::vector<std::string> out;
    for (const auto& c : host_->calls) out.push_back(c.classPath + " " + c.signature + " " + c.describe());
    return out;
  }
  std::shared_ptr<FakeHost> host_;
};

using Lines = std::vector<std::string>;

// The whole list is compared, so order and number of calls count too: Show_Box_Ad has to show the
// box first, then hide the banner, then the icon. Hiding an icon is a showIconAd call with an
// empty rectangle. No view is installed here, so the icon pixels come out at design size, and a
// left edge of 92 - 52.5 = 39.5 is cut to 39.
TEST_F(BridgeTest, EachOperationCallsItsJavaMethods) {
  struct Case {
    const char* name;
    std::function<void()> run;
    Lines expected;
  };
  const Case cases[] = {
      {"Show_Reward_Ad", [] { BridgeClass::Show_Reward_Ad(); }, {kSdk + " ()V RewardVideoAD"}},
      {"Hide_Banner_Ad", [] { BridgeClass::Hide_Banner_Ad(); }, {kSdk + " ()V hideBanner"}},
      {"Show_Box_Ad",
       [] { BridgeClass::Show_Box_Ad(); },
       {kSdk + " (I)V showRectangleBanner 5", kSdk + " ()V hideBanner",
        kSdk + " (IIII)V showIconAd 0 1136 0 0"}},
      {"Hide_Box_Ad", [] { BridgeClass::Hide_Box_Ad(); }, {kSdk + " ()V rectangleBannerHide"}},
      {"Hide_Banner_Box_Ad",
       [] { BridgeClass::Hide_Banner_Box_Ad(); },
       {kSdk + " ()V rectangleBannerHide", kSdk + " ()V hideBanner"}},
      {"Show_Icon_Ad",
       [] { BridgeClass::Show_Icon_Ad(92, 640, 105, 120); },
       {kSdk + " (IIII)V showIconAd 39 436 105 120"}},
      {"Hide_Icon_Ad", [] { BridgeClass::Hide_Icon_Ad(); }, {kSdk + " (IIII)V showIconAd 0 1136 0 0"}},
      {"Show_Overlay_Ad", [] { BridgeClass::Show_Overlay_Ad(); }, {kSdk + " ()V ShowAlertAD"}},
      {"MoreGame", [] { BridgeClass::MoreGame(); }, {kSdk + " ()V moreApps"}},
      {"RateGame", [] { BridgeClass::RateGame(); }, {kActivity + " ()V Review_Popup"}},
      {"AppOpenMethod", [] { BridgeClass::AppOpenMethod(); }, {kActivity + " ()V AppOpenMethod"}},
      {"Show_Level_No",
       [] { BridgeClass::Show_Level_No(0); },
       {kActivity + " (I)Ljava/lang/String; Show_Level_call 0"}},
      {"Screen_Name",
       [] { BridgeClass::Screen_Name("Care_View"); },
       {kActivity + " (Ljava/lang/String;)V Screen_View_Name Care_View"}},
      {"Vibrate", [] { BridgeClass::Vibrate(35); }, {kActivity + " (I)V vibrate 35"}},
      {"Get_Consent", [] { BridgeClass::Get_Consent(); }, {kActivity + " ()Ljava/lang/String; CheckConsent"}},
      {"Is_Connected_To_Internet",
       [] { BridgeClass::Is_Connected_To_Internet(); },
       {"com/mewlington/app/Connectivity ()Z isConnectedToInternet"}},
      {"setFirebaseEvent",
       [] { Advorix::setFirebaseEvent("Below60"); },
       {kActivity + " (Ljava/lang/String;)V firebaseEvent Below60"}},
      {"showInterstitialAds", [] { Advorix::showInterstitialAds(); }, {kSdk + " ()V interstitialAd"}},
      {"isInterstitalADLoaded",
       [] { Advorix::isInterstitalADLoaded(); },
       {kSdk + " ()Ljava/lang/String; isLoadinterstitialAd"}},
      {"showBannerAdsTop", [] { Advorix::showBannerAdsTop(); }, {kSdk + " ()V bannerAdTop"}},
      {"getBannerHeight", [] { Advorix::getBannerHeight(); }, {kSdk + " ()Ljava/lang/String; bannerHeight"}},
      {"isIconADLoaded", [] { Advorix::isIconADLoaded(); }, {kSdk + " ()Ljava/lang/String; isIconLoaded"}},
  };
  for (const Case& c : cases) {
    host_->calls.clear();
    c.run();
    EXPECT_EQ(calls(), c.expected) << c.name;
  }
}

// A full-screen ad is shown only while IS_FULL_AD is set. Showing it uses up the flag and restarts
// Second_CNT from zero; a call that shows nothing must leave the timer running, here at 42.5.
TEST_F(BridgeTest, FullAdOnlyWhenDueThenClearsFlagAndTimer) {
  IS_FULL_AD = false;
  Second_CNT = 42.5f;
  BridgeClass::Show_Admob_FullAd();
  EXPECT_TRUE(host_->calls.empty());
  EXPECT_FALSE(IS_FULL_AD);
  EXPECT_FLOAT_EQ(Second_CNT, 42.5f);  // not reset when nothing is shown

  IS_FULL_AD = true;
  BridgeClass::Show_Admob_FullAd();
  EXPECT_EQ(calls(), Lines{kSdk + " ()V interstitialAd"});
  EXPECT_FALSE(IS_FULL_AD);
  EXPECT_EQ(Second_CNT, 0.0f);
}

// The flag and timer are cleared whatever the host answers, so a host without the method does not
// leave the ad due on each later call.
TEST_F(BridgeTest, FullAdStillClearsTheFlagWhenTheHostLacksTheMethod) {
  host_->allMissing = true;
  IS_FULL_AD = true;
  Second_CNT = 61;
  BridgeClass::Show_Admob_FullAd();
  EXPECT_FALSE(IS_FULL_AD);
  EXPECT_EQ(Second_CNT, 0.0f);
}

// The box banner is hidden first in each case. Levels -1 and 0 then hide the top banner whether or
// not it is allowed. On other levels it is shown when allowed; when not, no second call is made,
// so a banner already up is not hidden by this operation.
TEST_F(BridgeTest, TopBannerFollowsTheScreen) {
  const std::string hideBox = kSdk + " ()V rectangleBannerHide";
  const std::string hide = kSdk + " ()V hideBanner";
  const std::string show = kSdk + " ()V bannerAdTop";
  struct Case {
    int level;
    bool mayShow;
    Lines expected;
  } cases[] = {
      {-1, true, {hideBox, hide}},  // main screen hides the banner even when allowed
      {-1, false, {hideBox, hide}}, {0, true, {hideBox, hide}},  // level screen
      {0, false, {hideBox, hide}},  {4, true, {hideBox, show}},
      {4, false, {hideBox}},        {10, true, {hideBox, show}},
  };
  for (const Case& c : cases) {
    host_->calls.clear();
    Selected_Level = c.level;
    // True means the banner may show, the reverse of what the name says.
    BANNER_AD_HIDE = c.mayShow;
    BridgeClass::Show_Top_Banner_Ad();
    EXPECT_EQ(calls(), c.expected) << "level " << c.level << " banner allowed " << c.mayShow;
  }
}

// The comparison is exact: no trimming, no change of case, no prefix match. An empty answer, which
// is also what the fake gives for a method without an entry, counts as no.
TEST_F(BridgeTest, YesAnswersNeedExactlyYES) {
  struct Case {
    const char* answer;
    bool yes;
  } cases[] = {{"YES", true}, {"yes", false}, {"Yes", false},  {"YES ", false}, {" YES", false},
               {"", false},   {"NO", false},  {"YESS", false}, {"Y", false}};
  for (const Case& c : cases) {
    for (const char* method : {"CheckConsent", "isLoadinterstitialAd", "isIconLoaded"})
      host_->text[method] = c.answer;
    EXPECT_EQ(BridgeClass::Get_Consent(), c.yes) << '"' << c.answer << '"';
    EXPECT_EQ(Advorix::isInterstitalADLoaded(), c.yes) << '"' << c.answer << '"';
    EXPECT_EQ(Advorix::isIconADLoaded(), c.yes) << '"' << c.answer << '"';
  }
}

// Leading blanks are skipped, a sign is kept and reading stops at the first other character, so
// "7.9" gives 7. Text with no number at the front gives 0, and so does one too large for an int,
// rather than a clamped or wrapped value.
TEST_F(BridgeTest, BannerHeightIsTheLeadingInteger) {
  struct Case {
    const char* text;
    int height;
  } cases[] = {{"20", 20},   {"50", 50}, {"abc", 0}, {"", 0},    {"  36", 36},
               {"12px", 12}, {"7.9", 7}, {"-5", -5}, {"x12", 0}, {"99999999999", 0}};
  for (const Case& c : cases) {
    host_->text["bannerHeight"] = c.text;
    EXPECT_EQ(Advorix::getBannerHeight(), c.height) << '"' << c.text << '"';
  }
  // "20" is not a banner: the icon rule wants more than 20 pixels.
  host_->text["bannerHeight"] = "20";
  EXPECT_FALSE(Advorix::getBannerHeight() > 20);
}

TEST_F(BridgeTest, MissingHostGivesNeutralAnswers) {
  // The tables below are filled with positive answers on purpose: a neutral result can then come
  // only from the method being missing, not from an empty table.
  host_->allMissing = true;
  host_->text["CheckConsent"] = "YES";
  host_->text["Show_Level_call"] = "1,2,3";
  host_->text["bannerHeight"] = "90";
  host_->flags["isConnectedToInternet"] = true;
  EXPECT_FALSE(BridgeClass::Get_Consent());
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
  EXPECT_EQ(Advorix::getBannerHeight(), 0);
  EXPECT_FALSE(Advorix::isIconADLoaded());
  // An empty optional is kept apart from false, so callers can tell "could not ask" from
  // "offline".
  EXPECT_FALSE(BridgeClass::Is_Connected_To_Internet().has_value());
  BridgeClass::RateGame();  // skipped without trouble
  // With no host installed at all the same holds.
  mew::platform::Host::setCurrent(nullptr);
  // Only part of the operations is repeated here; the point is that having no host gives the same
  // results as a host that finds nothing.
  EXPECT_FALSE(BridgeClass::Get_Consent());
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
  EXPECT_FALSE(BridgeClass::Is_Connected_To_Internet().has_value());
}

TEST_F(BridgeTest, AnswersPassThrough) {
  // The bridge hands the level list on untouched, bad entries and empty fields included, so
  // whoever reads it has to cope with them.
  host_->text["Show_Level_call"] = "3,1,2,oops,,";
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "3,1,2,oops,,");
  host_->flags["isConnectedToInternet"] = true;
  EXPECT_EQ(BridgeClass::Is_Connected_To_Internet(), std::optional<bool>(true));
  host_->flags["isConnectedToInternet"] = false;
  EXPECT_EQ(BridgeClass::Is_Connected_To_Internet(), std::optional<bool>(false));
  BridgeClass::Open_Privacy_Policy();
  // Opening an address goes through Host::openUrl and not through a Java method call, so the fake
  // keeps it in a list of its own.
  EXPECT_EQ(host_->openedUrls, std::vector<std::string>{BridgeClass::kPrivacyPolicyUrl});
}

TEST_F(BridgeTest, IconRectangleInViewPixels) {
  // The main screen's icon: anchor (92, 627), shown at (92, 640) with size 105 x 120.
  mew::NullView tall("test", {1080, 2340});
  // With a view installed the bridge scales to its size, here by 1080 / 640 = 1.6875 across and
  // 2340 / 1136 = 2.06 down.
  mew::AppView::setCurrent(&tall);
  BridgeClass::Show_Icon_Ad(92, 627 + 13, 105, 120);
  BridgeClass::Hide_Icon_Ad();
  EXPECT_EQ(calls(),
            (Lines{kSdk + " (IIII)V showIconAd 66 898 177 247", kSdk + " (IIII)V showIconAd 0 2340 0 0"}));

  // Input is a centre and size in design points with y going up; output is left, top, width and
  // height in pixels with y going down. For the first row the left edge is (92 - 52.5) * 1.6875 =
  // 66.7, cut to 66, and the top is (1136 - 700) * 2.06 = 898. In the last row the edges are
  // -11.25 and -15.8, which become -11 and -15; rounding down would give -12 and -16.
  struct Case {
    float x, y, w, h;
    mew::Size view;
    Advorix::PixelRect px;
  } cases[] = {
      {92, 640, 105, 120, {1080, 2340}, {66, 898, 177, 247}},
      {92, 640, 105, 120, {640, 1136}, {39, 436, 105, 120}},
      {320, 568, 640, 1136, {1536, 2048}, {0, 0, 1536, 2048}},  // the whole screen
      {0, 0, 0, 0, {1536, 2048}, {0, 2048, 0, 0}},
      {10, 1130, 40, 40, {720, 1280}, {-11, -15, 45, 45}},  // past the top-left corner: toward zero
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Advorix::iconRectToPixels(c.x, c.y, c.w, c.h, c.view), c.px)
        << c.x << "," << c.y << " " << c.w << "x" << c.h << " on " << c.view.width << "x" << c.view.height;
  }
}

}  // namespace
