// The desktop host: its answers and their config, the trace lines of its calls, the ads it
// remembers, the reward callbacks from its worker thread and the URL opener.
#include "platform/desktop/DesktopHost.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/app/NullView.h"
#include "platform/Advorix.h"
#include "platform/BridgeClass.h"
#include "state/Globals.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

using mew::platform::DesktopHost;

// Runs the real DesktopHost behind BridgeClass and Advorix, mostly with its outside effects
// replaced by hooks. Accepted calls are written to lines_ and opened addresses to urls_, while
// answers come from named settings that a config text, a file or set() can change. Reward outcomes
// take another path: a worker thread delivers them to the registered listener, so a test calls
// waitForRewards() before it reads the counters. The listener is registered by plain pointer and
// has to be removed, or the worker stopped, before it goes out of scope. The last test needs no
// host object and checks the browser launcher by itself.
class DesktopHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGlobals();
    host_ = std::make_shared<DesktopHost>();
    host_->setCallObserver([this](const std::string& line) { lines_.push_back(line); });
    // Takes the place of the opener, so no test in this fixture starts a browser.
    host_->setUrlOpener([this](const std::string& url) { urls_.push_back(url); });
    // No delay keeps the reward tests quick; those that need a reward still pending set a longer
    // one themselves.
    host_->setRewardDelay(std::chrono::milliseconds(0));
    mew::platform::Host::setCurrent(host_);
  }
  void TearDown() override {
    Advorix::removeAdvorixRewardListener();
    mew::platform::Host::setCurrent(nullptr);
    mew::AppView::setCurrent(nullptr);
    resetGlobals();
  }
  std::shared_ptr<DesktopHost> host_;
  std::vector<std::string> lines_;
  std::vector<std::string> urls_;
};

TEST_F(DesktopHostTest, DefaultsLetTheGameThrough) {
  EXPECT_TRUE(BridgeClass::Get_Consent());
  EXPECT_TRUE(Advorix::isInterstitalADLoaded());
  EXPECT_TRUE(Advorix::isIconADLoaded());
  EXPECT_EQ(BridgeClass::Is_Connected_To_Internet(), std::optional<bool>(true));
  EXPECT_GT(Advorix::getBannerHeight(), 20);
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "1,2,3,4,5,6,7,8,9,10");
}

TEST_F(DesktopHostTest, ConfigLinesSetAnswersAndBadLinesAreLoggedAndSkipped) {
  mew::test::LogCapture log;
  host_->loadConfigText(
      "# answers for a test run\n"
      "consent = NO\n"
      "\n"
      "banner_height=20\n"
      "levels=3,1,2\n"
      "this line has no equals sign\n"
      "=YES\n"
      "colour=blue\n"
      "online=maybe\n"
      "reward=failed\n"
      "reward=sometimes\n"
      "icon=\r\n",
      "test.cfg");
  EXPECT_EQ(host_->get("consent"), "NO");
  EXPECT_EQ(host_->get("banner_height"), "20");
  EXPECT_EQ(host_->get("levels"), "3,1,2");
  EXPECT_EQ(host_->get("online"), "true");    // the bad value changed nothing
  EXPECT_EQ(host_->get("reward"), "failed");  // the later bad value did not replace it
  // An empty value is a valid answer here, and the carriage return of a Windows line ending is not
  // part of it. It is not "YES", so the icon counts as not loaded below.
  EXPECT_EQ(host_->get("icon"), "");
  EXPECT_EQ(log.count("test.cfg:6:"), 1);
  EXPECT_EQ(log.count("test.cfg:7:"), 1);
  EXPECT_EQ(log.count("test.cfg:8:"), 1);
  EXPECT_EQ(log.count("test.cfg:9:"), 1);
  EXPECT_EQ(log.count("test.cfg:11:"), 1);
  EXPECT_EQ(log.count("unknown answer \"colour\""), 1);

  EXPECT_FALSE(BridgeClass::Get_Consent());
  EXPECT_FALSE(Advorix::isIconADLoaded());
  EXPECT_EQ(Advorix::getBannerHeight(), 20);
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "3,1,2");
}

TEST_F(DesktopHostTest, ConfigFile) {
  mew::test::TempDir dir;
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("host.cfg"), "online=false\ninterstitial=NO\n"));
  EXPECT_TRUE(host_->loadConfigFile(dir.file("host.cfg")));
  EXPECT_EQ(BridgeClass::Is_Connected_To_Internet(), std::optional<bool>(false));
  EXPECT_FALSE(Advorix::isInterstitalADLoaded());

  mew::test::LogCapture log;
  EXPECT_FALSE(host_->loadConfigFile(dir.file("absent.cfg")));
  EXPECT_EQ(log.count("cannot read config"), 1);
  // A file that cannot be read leaves the answers as the previous file set them.
  EXPECT_EQ(host_->get("online"), "false");
}

TEST_F(DesktopHostTest, SetChangesAnswersAtRunTime) {
  EXPECT_TRUE(host_->set("consent", "NO"));
  EXPECT_FALSE(BridgeClass::Get_Consent());
  EXPECT_TRUE(host_->set("consent", "YES"));
  EXPECT_TRUE(BridgeClass::Get_Consent());
  mew::test::LogCapture log;
  // An unknown name and a value outside the allowed ones are both refused, with one log line each.
  // Values are case-sensitive, so "TRUE" does not pass for "true".
  EXPECT_FALSE(host_->set("volume", "3"));
  EXPECT_FALSE(host_->set("online", "TRUE"));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(DesktopHostTest, EveryCallIsObservedByItsJavaName) {
  mew::NullView view("test", {1080, 2340});
  mew::AppView::setCurrent(&view);
  // These three globals let the banner and the full-screen ad through; with other values the
  // bridge would send different calls and the list below would not match.
  Selected_Level = 3;
  BANNER_AD_HIDE = true;
  IS_FULL_AD = true;
  BridgeClass::Screen_Name("Care_View");
  BridgeClass::Show_Top_Banner_Ad();
  BridgeClass::Show_Icon_Ad(92, 640, 105, 120);
  BridgeClass::Vibrate(25);
  BridgeClass::Show_Admob_FullAd();
  BridgeClass::Show_Box_Ad();
  Advorix::setFirebaseEvent("Above60");
  BridgeClass::Show_Level_No(0);
  BridgeClass::Get_Consent();
  BridgeClass::Is_Connected_To_Internet();
  // A trace line holds the method name and its arguments, without class or signature. One bridge
  // operation can leave several lines: Show_Box_Ad accounts for showRectangleBanner, hideBanner
  // and the empty showIconAd at 0 2340 0 0.
  EXPECT_EQ(lines_, (std::vector<std::string>{"Screen_View_Name Care_View", "rectangleBannerHide",
                                              "bannerAdTop", "showIconAd 66 898 177 247", "vibrate 25",
                                              "interstitialAd", "showRectangleBanner 5", "hideBanner",
                                              "showIconAd 0 2340 0 0", "firebaseEvent Above60",
                                              "Show_Level_call 0", "CheckConsent", "isConnectedToInternet"}));
}

TEST_F(DesktopHostTest, RemembersTheAdsAskedFor) {
  mew::NullView view("test", {1080, 2340});
  mew::AppView::setCurrent(&view);
  Selected_Level = 2;
  BANNER_AD_HIDE = true;
  BridgeClass::Show_Top_Banner_Ad();
  EXPECT_TRUE(host_->adState().topBanner);
  BridgeClass::Show_Icon_Ad(92, 640, 105, 120);
  EXPECT_TRUE(host_->adState().icon);
  EXPECT_EQ(host_->adState().iconLeft, 66);
  EXPECT_EQ(host_->adState().iconTop, 898);
  // The host learns that banner and icon are gone from the calls the bridge sends along with the
  // box: hideBanner, and showIconAd with zero width and height, which it takes as hiding the icon.
  BridgeClass::Show_Box_Ad();
  EXPECT_TRUE(host_->adState().boxBanner);
  EXPECT_EQ(host_->adState().boxPosition, 5);
  EXPECT_FALSE(host_->adState().topBanner);
  EXPECT_FALSE(host_->adState().icon);
  BridgeClass::Hide_Box_Ad();
  EXPECT_FALSE(host_->adState().boxBanner);
  // The first call clears this flag, so the second never reaches the host and the count stays at
  // 1.
  IS_FULL_AD = true;
  BridgeClass::Show_Admob_FullAd();
  BridgeClass::Show_Admob_FullAd();  // no longer due
  EXPECT_EQ(host_->adState().interstitials, 1);
  BridgeClass::Show_Overlay_Ad();
  EXPECT_EQ(host_->adState().overlays, 1);
}

// A call is accepted only if class, method, signature, return kind and argument types all fit.
// Each of the five refused calls differs in one way: unknown method, wrong signature, a text
// answer asked of a void method, unknown class, and a string passed where the signature says int.
TEST_F(DesktopHostTest, UnknownMethodsAndWrongSignaturesAreMissing) {
  mew::test::LogCapture log;
  using mew::platform::HostCall;
  EXPECT_FALSE(host_->callVoid(HostCall{mew::platform::kSdkBridgeClass, "noSuchMethod", "()V", {}}));
  EXPECT_FALSE(host_->callVoid(
      HostCall{mew::platform::kSdkBridgeClass, "showIconAd", "(FFFF)V", {1.f, 2.f, 3.f, 4.f}}));
  EXPECT_FALSE(host_->callString(HostCall{mew::platform::kSdkBridgeClass, "interstitialAd", "()V", {}}));
  EXPECT_FALSE(host_->callVoid(HostCall{"com/other/App", "vibrate", "(I)V", {35}}));
  EXPECT_FALSE(
      host_->callVoid(HostCall{mew::platform::kMainActivityClass, "vibrate", "(I)V", {std::string("35")}}));
  // A mere query for a method logs nothing even when the answer is no, which is why the count
  // below is five and not six.
  EXPECT_FALSE(host_->hasStaticMethod(mew::platform::kConnectivityClass, "isConnectedToInternet", "()I"));
  EXPECT_TRUE(host_->hasStaticMethod(mew::platform::kConnectivityClass, "isConnectedToInternet", "()Z"));
  EXPECT_TRUE(lines_.empty());
  EXPECT_EQ(log.lines().size(), 5u);
  // A main activity under another name is missing too, so the bridge answers neutral.
  AppActivityClassName = "org/elsewhere/Main";
  EXPECT_FALSE(BridgeClass::Get_Consent());
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
}

TEST_F(DesktopHostTest, VibrateAndUrlHooks) {
  std::vector<int> shakes;
  host_->setVibrateHook([&](int ms) { shakes.push_back(ms); });
  BridgeClass::Vibrate(35);
  BridgeClass::Vibrate(15);
  EXPECT_EQ(shakes, (std::vector<int>{35, 15}));

  BridgeClass::MoreGame();
  BridgeClass::Open_Privacy_Policy();
  EXPECT_EQ(urls_, (std::vector<std::string>{DesktopHost::kMoreGamesUrl, BridgeClass::kPrivacyPolicyUrl}));

  mew::test::LogCapture log;
  // Each of these is refused with a log line before the opener is reached, so urls_ keeps its two
  // entries. They cover other schemes, a blank in the address, text that a program would read as
  // an option, a scheme with nothing after it, and empty text.
  for (const char* bad :
       {"file:///etc/passwd", "javascript:alert(1)", "https://a b", "--help", "https://", ""}) {
    host_->openUrl(bad);
  }
  EXPECT_EQ(urls_.size(), 2u);
  EXPECT_EQ(log.count("not opening"), 6);
}

// Counts callbacks and notes whether they came from another thread. The counters are atomic
// because the worker writes them while the test owns the object. The main thread's id is taken
// when the object is built, so it has to be built on the test's own thread. After several
// callbacks offMainThread tells only about the latest one.
struct RecordingListener : AdvorixRewardListener {
  std::atomic<int> loaded{0}, failed{0}, earned{0};
  std::atomic<bool> offMainThread{false};
  std::thread::id mainThread = std::this_thread::get_id();
  void note() { offMainThread = std::this_thread::get_id() != mainThread; }
  void onRewardAdLoaded() override {
    note();
    ++loaded;
  }
  void onRewardAdFailedToLoad() override {
    note();
    ++failed;
  }
  void onUserEarnedReward() override {
    note();
    ++earned;
    Unlock_Item = true;
  }
};

// Each setting leads to at most one callback: "earned" and "failed" to their own, "none" to
// neither. The loaded callback is not part of showing an ad, so its count stays at 0.
TEST_F(DesktopHostTest, RewardOutcomeArrivesFromAWorkerThread) {
  struct Case {
    const char* reward;
    int failed, earned;
  } cases[] = {{"earned", 0, 1}, {"failed", 1, 0}, {"none", 0, 0}};
  for (const Case& c : cases) {
    resetGlobals();
    RecordingListener l;
    Advorix::setAdvorixRewardListener(&l);
    ASSERT_TRUE(host_->set("reward", c.reward));
    BridgeClass::Show_Reward_Ad();
    // Has to come before the checks and before the listener is removed; a listener taken away
    // early would miss the outcome.
    host_->waitForRewards();
    EXPECT_EQ(l.failed, c.failed) << c.reward;
    EXPECT_EQ(l.earned, c.earned) << c.reward;
    EXPECT_EQ(l.loaded, 0) << c.reward;
    EXPECT_EQ(Unlock_Item.load(), c.earned == 1) << c.reward;
    if (c.failed + c.earned > 0) {
      EXPECT_TRUE(l.offMainThread) << c.reward;
    }
    // The listener lives for one pass of the loop only, so it is unregistered before it is
    // destroyed.
    Advorix::removeAdvorixRewardListener();
  }
}

TEST_F(DesktopHostTest, RewardAfterTheListenerIsRemovedDoesNothing) {
  RecordingListener l;
  Advorix::setAdvorixRewardListener(&l);
  // Long enough for the reward to be still pending when the listener is removed two lines further
  // down. The outcome must go to whoever is registered on delivery, not to the listener present
  // when the ad was asked for.
  host_->setRewardDelay(std::chrono::milliseconds(30));
  BridgeClass::Show_Reward_Ad();
  Advorix::removeAdvorixRewardListener();  // the scene is left before the ad reports back
  host_->waitForRewards();
  EXPECT_EQ(l.earned, 0);
  EXPECT_FALSE(Unlock_Item);
}

// fireReward() sends an outcome of its own choice and ignores the "reward" setting, which stays at
// "none". It accepts only outcomes that lead to a callback, so "none" and "bogus" return false and
// do not turn up among the delivered ones.
TEST_F(DesktopHostTest, FiredRewardsArriveFromAWorkerThreadWithoutAnAdCall) {
  RecordingListener l;
  Advorix::setAdvorixRewardListener(&l);
  ASSERT_TRUE(host_->set("reward", "none"));
  EXPECT_TRUE(host_->fireReward("earned"));
  EXPECT_TRUE(host_->fireReward("earned"));  // a reward that arrives twice
  EXPECT_TRUE(host_->fireReward("failed"));
  EXPECT_FALSE(host_->fireReward("none"));
  EXPECT_FALSE(host_->fireReward("bogus"));
  host_->waitForRewards();
  EXPECT_EQ(l.earned, 2);
  EXPECT_EQ(l.failed, 1);
  EXPECT_TRUE(l.offMainThread);
  EXPECT_TRUE(Unlock_Item);
  EXPECT_EQ(host_->get("reward"), "none") << "the answers stay";
  // Taking the list also empties it. It keeps the order of firing and repeats, and holds an
  // outcome even if no listener was there to get it, as the end of this test shows.
  EXPECT_EQ(host_->takeDeliveredRewards(), (std::vector<std::string>{"earned", "earned", "failed"}));
  EXPECT_TRUE(host_->takeDeliveredRewards().empty());
  // The ad call keeps answering with its own setting.
  BridgeClass::Show_Reward_Ad();
  host_->waitForRewards();
  EXPECT_EQ(l.earned, 2);
  EXPECT_EQ(l.failed, 1);
  // Nobody listening: delivered, and nothing else happens.
  Advorix::removeAdvorixRewardListener();
  // Clears Unlock_Item, which the earlier rewards set; otherwise the check that it stays false
  // would fail.
  resetGlobals();
  EXPECT_TRUE(host_->fireReward("earned"));
  host_->waitForRewards();
  EXPECT_EQ(l.earned, 2);
  EXPECT_FALSE(Unlock_Item);
  EXPECT_EQ(host_->takeDeliveredRewards(), (std::vector<std::string>{"earned"}));
}

// With an hour's delay the reward cannot arrive during the test, so the ten-second limit tells a
// cancelled wait from one that is sat out. Destroying the host also joins the worker, so nothing
// can call the listener after it leaves scope, although it is still registered until TearDown.
TEST_F(DesktopHostTest, ShutdownCancelsPendingRewards) {
  RecordingListener l;
  Advorix::setAdvorixRewardListener(&l);
  host_->setRewardDelay(std::chrono::hours(1));
  BridgeClass::Show_Reward_Ad();
  auto start = std::chrono::steady_clock::now();
  // The current-host slot is emptied first so that the reset below can release the last reference
  // and run the destructor there.
  mew::platform::Host::setCurrent(nullptr);
  host_.reset();  // joins the worker without waiting out its delay
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(l.earned, 0);
}

TEST(DesktopBrowser, OpensTheAddressAsOneArgumentWithoutAShell) {
  // A stand-in xdg-open that writes its arguments, one a line, to a file.
  mew::test::TempDir dir;
  const std::string out = dir.file("args.txt");
  // The script writes to a temporary name and renames it when done, so the waiting loop below
  // finds either no file or the complete one.
  ASSERT_TRUE(mew::test::writeTextFile(
      dir.file("xdg-open"), "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out +
                                ".tmp\"\nmv \"" + out + ".tmp\" \"" + out + "\"\n"));
  ASSERT_EQ(chmod(dir.file("xdg-open").c_str(), 0755), 0);
  const char* oldPath = std::getenv("PATH");
  std::string saved = oldPath ? oldPath : "";
  setenv("PATH", (dir.path() + ":" + saved).c_str(), 1);

  // A shell would split this at the ampersand and the semicolon and run the touch command. Passed
  // as one plain argument it arrives whole, as a single line, and no file named pwned appears in
  // either directory checked below.
  const std::string url = "https://mewlington.example/a?b=1&c=$(touch pwned);d";
  DesktopHost::openWithDesktopBrowser(url);
  setenv("PATH", saved.c_str(), 1);

  std::string text;
  for (int i = 0; i < 500 && text.empty(); ++i) {  // the opener runs detached: wait up to 5 s
    text = mew::test::readTextFile(out);
    if (text.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(text, url + "\n");
  EXPECT_NE(access(dir.file("pwned").c_str(), F_OK), 0);
  EXPECT_NE(access("pwned", F_OK), 0);
}

}  // namespace
