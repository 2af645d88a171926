// The JNI host against a real JVM started in this process, with stand-in Java classes under the
// class paths the game calls (compiled by the build). The Java side records every call, so each
// operation of the bridge is checked by the method and arguments that reached Java; the rewarded
// ad class calls the game's natives from a Java thread.
#include "platform/jni/JniHost.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/NullView.h"
#include "platform/Advorix.h"
#include "platform/BridgeClass.h"
#include "state/Globals.h"
#include "tests/platform/CountingListener.h"
#include "tests/support/LogCapture.h"

namespace {

using mew::platform::HostCall;
using mew::platform::JniHost;

JavaVM* gVm = nullptr;

// Everything the VM prints (its -Xcheck:jni warnings among it), kept so that tests can fail on
// a JNI misuse instead of merely printing it.
std::mutex gJvmOutputMutex;
std::string gJvmOutput;
extern "C" jint JNICALL captureJvmOutput(FILE* stream, const char* format, va_list args) {
  char buf[4096];
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(buf, sizeof buf, format, copy);
  va_end(copy);
  std::fputs(buf, stderr);
  std::lock_guard<std::mutex> lock(gJvmOutputMutex);
  gJvmOutput += buf;
  return n;
}
size_t jvmOutputSize() {
  std::lock_guard<std::mutex> lock(gJvmOutputMutex);
  return gJvmOutput.size();
}
std::string jvmOutputSince(size_t from) {
  std::lock_guard<std::mutex> lock(gJvmOutputMutex);
  return gJvmOutput.substr(std::min(from, gJvmOutput.size()));
}

// Starts the one JVM of the process before the tests and ends it after them.
class JvmEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string classPath = std::string("-Djava.class.path=") + MEW_JNI_CLASSES;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr},
                              {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureJvmOutput)}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&env), &args), JNI_OK);
  }
  void TearDown() override {
    if (gVm) gVm->DestroyJavaVM();
    gVm = nullptr;
  }
};
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

JNIEnv* mainEnv() {
  JNIEnv* env = nullptr;
  gVm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  return env;
}

// Calls a static method of the Java call log directly (not through the host under test), checking
// for exceptions after every JNI call as -Xcheck:jni wants.
std::string callLog(const char* method, const char* sig, const char* a = nullptr, const char* b = nullptr) {
  JNIEnv* env = mainEnv();
  jclass cls = env->FindClass("com/mewlington/test/CallLog");
  if (env->ExceptionCheck() || !cls) {
    env->ExceptionClear();
    ADD_FAILURE() << "no CallLog class";
    return "";
  }
  jmethodID m = env->GetStaticMethodID(cls, method, sig);
  if (env->ExceptionCheck() || !m) {
    env->ExceptionClear();
    env->DeleteLocalRef(cls);
    ADD_FAILURE() << "no CallLog." << method;
    return "";
  }
  std::string out;
  const std::string signature = sig;
  if (signature == "()Ljava/lang/String;") {
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(cls, m));
    if (!env->ExceptionCheck() && s) {
      const char* chars = env->GetStringUTFChars(s, nullptr);
      out = chars;  // the log is ASCII only (it escapes the rest)
      env->ReleaseStringUTFChars(s, chars);
    }
    if (s) env->DeleteLocalRef(s);
  } else if (signature == "()V") {
    env->CallStaticVoidMethod(cls, m);
  } else {
    jstring ja = env->NewStringUTF(a);
    jstring jb = nullptr;
    if (b && !env->ExceptionCheck()) jb = env->NewStringUTF(b);
    if (!env->ExceptionCheck()) env->CallStaticVoidMethod(cls, m, ja, jb);
    if (ja) env->DeleteLocalRef(ja);
    if (jb) env->DeleteLocalRef(jb);
  }
  if (env->ExceptionCheck()) {
    env->ExceptionClear();
    ADD_FAILURE() << "CallLog." << method << " threw";
  }
  env->DeleteLocalRef(cls);
  return out;
}
std::string takeCalls() { return callLog("take", "()Ljava/lang/String;"); }
void setAnswer(const char* method, const char* value) {
  callLog("setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", method, value);
}

class JniHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(gVm, nullptr);
    outputMark_ = jvmOutputSize();
    resetGlobals();
    callLog("reset", "()V");
    host_ = std::make_shared<JniHost>(gVm);
    mew::platform::Host::setCurrent(host_);
  }
  void TearDown() override {
    EXPECT_FALSE(mainEnv()->ExceptionCheck()) << "an exception was left pending";
    EXPECT_EQ(jvmOutputSince(outputMark_).find("WARNING"), std::string::npos)
        << "the VM's JNI checks complained:\n"
        << jvmOutputSince(outputMark_);
    Advorix::removeAdvorixRewardListener();
    mew::platform::Host::setCurrent(nullptr);
    mew::AppView::setCurrent(nullptr);
    resetGlobals();
  }
  std::shared_ptr<JniHost> host_;
  size_t outputMark_ = 0;
};

TEST_F(JniHostTest, EveryOperationReachesItsJavaMethod) {
  mew::NullView view("test", {1080, 2340});
  mew::AppView::setCurrent(&view);
  struct Case {
    std::function<void()> run;
    const char* java;  // what the Java side recorded, one call a line
  } cases[] = {
      {[] { BridgeClass::AppOpenMethod(); }, "AppOpenMethod"},
      {[] { BridgeClass::RateGame(); }, "Review_Popup"},
      {[] { BridgeClass::Show_Level_No(0); }, "Show_Level_call 0"},
      {[] { BridgeClass::Screen_Name("FishCatching_View"); }, "Screen_View_Name FishCatching_View"},
      {[] { BridgeClass::Vibrate(35); }, "vibrate 35"},
      {[] { BridgeClass::Get_Consent(); }, "CheckConsent"},
      {[] { Advorix::setFirebaseEvent("Below60"); }, "firebaseEvent Below60"},
      {[] { BridgeClass::Is_Connected_To_Internet(); }, "isConnectedToInternet"},
      {[] {
         IS_FULL_AD = true;
         BridgeClass::Show_Admob_FullAd();
       },
       "interstitialAd"},
      {[] { Advorix::isInterstitalADLoaded(); }, "isLoadinterstitialAd"},
      {[] { BridgeClass::Show_Reward_Ad(); }, "RewardVideoAD"},
      {[] {
         Selected_Level = 5;
         BANNER_AD_HIDE = true;
         BridgeClass::Show_Top_Banner_Ad();
       },
       "rectangleBannerHide\nbannerAdTop"},
      {[] { BridgeClass::Hide_Banner_Ad(); }, "hideBanner"},
      {[] { Advorix::getBannerHeight(); }, "bannerHeight"},
      {[] { BridgeClass::Show_Box_Ad(); }, "showRectangleBanner 5\nhideBanner\nshowIconAd 0 2340 0 0"},
      {[] { BridgeClass::Hide_Box_Ad(); }, "rectangleBannerHide"},
      {[] { BridgeClass::Hide_Banner_Box_Ad(); }, "rectangleBannerHide\nhideBanner"},
      {[] { BridgeClass::Show_Icon_Ad(92, 640, 105, 120); }, "showIconAd 66 898 177 247"},
      {[] { BridgeClass::Hide_Icon_Ad(); }, "showIconAd 0 2340 0 0"},
      {[] { Advorix::isIconADLoaded(); }, "isIconLoaded"},
      {[] { BridgeClass::MoreGame(); }, "moreApps"},
      {[] { BridgeClass::Show_Overlay_Ad(); }, "ShowAlertAD"},
      {[] { BridgeClass::Open_Privacy_Policy(); }, "openURL https://mewlington.example/privacy-policy"},
  };
  for (const Case& c : cases) {
    c.run();
    EXPECT_EQ(takeCalls(), c.java);
  }
}

TEST_F(JniHostTest, AnswersFromJava) {
  EXPECT_TRUE(BridgeClass::Get_Consent());
  EXPECT_TRUE(Advorix::isInterstitalADLoaded());
  EXPECT_EQ(Advorix::getBannerHeight(), 50);
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "1,2,3,4,5,6,7,8,9,10");
  EXPECT_EQ(BridgeClass::Is_Connected_To_Internet(), std::optional<bool>(true));

  setAnswer("CheckConsent", "NO");
  setAnswer("isIconLoaded", "yes");
  setAnswer("bannerHeight", "20");
  setAnswer("isConnectedToInternet", "false");
  setAnswer("isLoadinterstitialAd", "<null>");
  setAnswer("Show_Level_call", "<null>");
  EXPECT_FALSE(BridgeClass::Get_Consent());
  EXPECT_FALSE(Advorix::isIconADLoaded());
  EXPECT_EQ(Advorix::getBannerHeight(), 20);
  EXPECT_EQ(BridgeClass::Is_Connected_To_Internet(), std::optional<bool>(false));
  EXPECT_FALSE(Advorix::isInterstitalADLoaded());  // a null String is empty text
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
  setAnswer("bannerHeight", "abc");
  EXPECT_EQ(Advorix::getBannerHeight(), 0);
}

TEST_F(JniHostTest, TextCrossesInBothDirectionsIntact) {
  // U+1F431 needs a surrogate pair in Java; é is one UTF-16 unit but two UTF-8 bytes.
  BridgeClass::Screen_Name("Care_\xF0\x9F\x90\xB1_\xC3\xA9");
  EXPECT_EQ(takeCalls(), "Screen_View_Name Care_\\ud83d\\udc31_\\u00e9");
  setAnswer("Show_Level_call", "<cat>");
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "1,2,\xF0\x9F\x90\xB1,\xC3\xA9");
  EXPECT_EQ(takeCalls(), "Show_Level_call 0");
  // Broken UTF-8 goes across as replacement characters rather than failing.
  BridgeClass::Screen_Name(
      "a\xFF"
      "b\xC3");
  EXPECT_EQ(takeCalls(), "Screen_View_Name a\\ufffdb\\ufffd");
}

TEST_F(JniHostTest, MissingClassOrMethodIsANeutralNoOp) {
  mew::test::LogCapture log;
  AppActivityClassName = "com/mewlington/app/NoSuchActivity";
  EXPECT_FALSE(BridgeClass::Get_Consent());
  EXPECT_EQ(BridgeClass::Show_Level_No(0), "");
  BridgeClass::RateGame();
  BridgeClass::Vibrate(35);
  EXPECT_EQ(takeCalls(), "");
  EXPECT_EQ(log.count("no class com/mewlington/app/NoSuchActivity"), 4);
  AppActivityClassName = "com/mewlington/app/AppActivity";

  const std::string activity = mew::platform::kMainActivityClass;
  // Wrong signatures of existing names, an instance method, and an unknown name.
  EXPECT_FALSE(host_->callVoid(HostCall{activity, "vibrate", "(Ljava/lang/String;)V", {std::string("35")}}));
  EXPECT_FALSE(host_->callVoid(HostCall{activity, "AppOpenMethod", "(I)V", {1}}));
  EXPECT_FALSE(host_->callVoid(HostCall{activity, "noSuchMethod", "()V", {}}));
  EXPECT_FALSE(
      host_->callBool(HostCall{mew::platform::kConnectivityClass, "isConnectedToInternet", "()I", {}}));
  EXPECT_FALSE(host_->hasStaticMethod(activity, "AppOpenMethod", "(I)V"));
  EXPECT_FALSE(host_->hasStaticMethod("com/nowhere/Nothing", "x", "()V"));
  EXPECT_TRUE(host_->hasStaticMethod(mew::platform::kConnectivityClass, "isConnectedToInternet", "()Z"));
  // Arguments that do not fit the signature are refused before Java is asked.
  EXPECT_FALSE(host_->callVoid(HostCall{activity, "vibrate", "(I)V", {std::string("35")}}));
  EXPECT_FALSE(host_->callVoid(HostCall{activity, "vibrate", "(I)V", {}}));
  EXPECT_EQ(takeCalls(), "");
  // The overload with the exact signature is the one called.
  EXPECT_TRUE(host_->callVoid(HostCall{activity, "vibrate", "(I)V", {25}}));
  EXPECT_EQ(takeCalls(), "vibrate 25");
}

TEST_F(JniHostTest, AJavaExceptionIsClearedAndCountsAsMissing) {
  mew::test::LogCapture log;
  setAnswer("CheckConsent", "<throw>");
  setAnswer("vibrate", "<throw>");
  EXPECT_FALSE(BridgeClass::Get_Consent());
  EXPECT_FALSE(host_->callVoid(HostCall{mew::platform::kMainActivityClass, "vibrate", "(I)V", {35}}));
  EXPECT_FALSE(mainEnv()->ExceptionCheck());
  EXPECT_EQ(log.count("CheckConsent threw java.lang.IllegalStateException: CheckConsent failed"), 1);
  EXPECT_EQ(takeCalls(), "CheckConsent\nvibrate 35");
  // The host goes on working afterwards.
  setAnswer("CheckConsent", nullptr);
  EXPECT_TRUE(BridgeClass::Get_Consent());
}

TEST_F(JniHostTest, ThreadsUnknownToTheVmAreAttachedAndDetached) {
  std::atomic<bool> consent{false};
  std::thread other([&] {
    for (int i = 0; i < 2000; ++i)
      host_->callVoid(HostCall{mew::platform::kMainActivityClass, "Review_Popup", "()V", {}});
    consent =
        Advorix::isYes(host_
                           ->callString(HostCall{
                               mew::platform::kMainActivityClass, "CheckConsent", "()Ljava/lang/String;", {}})
                           .value_or(""));
  });
  other.join();
  EXPECT_TRUE(consent);
  std::string calls = takeCalls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), '\n'), 2000);
}

TEST_F(JniHostTest, OnLoadInstallsTheHost) {
  mew::platform::Host::setCurrent(nullptr);
  EXPECT_EQ(JNI_OnLoad(gVm, nullptr), JNI_VERSION_1_6);
  EXPECT_EQ(JniHost::loadedVm(), gVm);
  BridgeClass::RateGame();
  EXPECT_EQ(takeCalls(), "Review_Popup");
}

// The JNI names of the natives as the JVM derives them from the Java class and method names.
std::string jniName(const char* method) {
  return std::string("Java_com_sdk_advorix_AdvorixRewardedAdmob_") + method;
}
const char* const kNatives[] = {"AdvorixOnRewardADLoaded", "AdvorixOnRewardAdFailedToLoad",
                                "AdvorixOnUserEarnedReward"};

TEST(JniNatives, ExportedUnderTheirJniNames) {
  void* expected[] = {
      reinterpret_cast<void*>(&Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardADLoaded),
      reinterpret_cast<void*>(&Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardAdFailedToLoad),
      reinterpret_cast<void*>(&Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnUserEarnedReward)};
  for (int i = 0; i < 3; ++i) {
    void* symbol = dlsym(RTLD_DEFAULT, jniName(kNatives[i]).c_str());
    EXPECT_NE(symbol, nullptr) << jniName(kNatives[i]) << " is not exported";
    EXPECT_EQ(symbol, expected[i]);
  }
}

using mew::test::CountingListener;

TEST_F(JniHostTest, NativesCalledFromAJavaThread) {
  // Bind the Java natives to the exported symbols found by their JNI names, as the VM does for a
  // loaded library.
  JNIEnv* env = mainEnv();
  jclass rewarded = env->FindClass("com/sdk/advorix/AdvorixRewardedAdmob");
  ASSERT_NE(rewarded, nullptr);
  std::vector<JNINativeMethod> methods;
  for (const char* name : kNatives) {
    void* fn = dlsym(RTLD_DEFAULT, jniName(name).c_str());
    ASSERT_NE(fn, nullptr);
    methods.push_back({const_cast<char*>(name), const_cast<char*>("()V"), fn});
  }
  ASSERT_EQ(env->RegisterNatives(rewarded, methods.data(), static_cast<jint>(methods.size())), 0);

  CountingListener listener;
  Advorix::setAdvorixRewardListener(&listener);
  jmethodID start = env->GetStaticMethodID(rewarded, "startReporting", "(I)V");
  ASSERT_FALSE(env->ExceptionCheck());
  jmethodID await = env->GetStaticMethodID(rewarded, "awaitReporting", "()V");
  ASSERT_FALSE(env->ExceptionCheck());
  env->CallStaticVoidMethod(rewarded, start, 500);
  ASSERT_FALSE(env->ExceptionCheck());
  // The main thread reads the flag as the dress-up scene's update does; bounded wait.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!Unlock_Item.load() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_TRUE(Unlock_Item);
  env->CallStaticVoidMethod(rewarded, await);
  ASSERT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(listener.loaded, 500);
  EXPECT_EQ(listener.failed, 500);
  EXPECT_EQ(listener.earned, 500);

  // After the listener is removed the same callbacks reach nobody.
  Advorix::removeAdvorixRewardListener();
  Unlock_Item = false;
  env->CallStaticVoidMethod(rewarded, start, 10);
  ASSERT_FALSE(env->ExceptionCheck());
  env->CallStaticVoidMethod(rewarded, await);
  ASSERT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(listener.earned, 500);
  EXPECT_FALSE(Unlock_Item);
  env->UnregisterNatives(rewarded);
  env->DeleteLocalRef(rewarded);
}

}  // namespace
