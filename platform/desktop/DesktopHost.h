#pragma once
// The desktop stand-in for the Java side. It answers the game's calls as a configurable host
// would, by class path, method name and exact signature (anything else is missing, as over
// JNI), and remembers which ads the game has asked for so that AdPlaceholders can draw them.
//
// Answers (keys of `set`, of `key=value` config lines and of the script's `host` command):
//   consent        text of "CheckConsent"          (default "YES")
//   interstitial   text of "isLoadinterstitialAd"  (default "YES")
//   icon           text of "isIconLoaded"          (default "YES")
//   online         "true"/"false", "isConnectedToInternet" (default true)
//   banner_height  text of "bannerHeight"          (default "50")
//   levels         text of "Show_Level_call"       (default "1,2,3,4,5,6,7,8,9,10")
//   reward         earned | failed | none: what "RewardVideoAD" reports back (default earned)
//   show_ads       "true"/"false": AdPlaceholders draws the ads asked for (default false, so a
//                  child playing on a desktop sees no ad boxes; --show-ads sets it)
//
// Every call is reported to the call observer as "<JavaMethodName> <arguments…>". "RewardVideoAD"
// fires the chosen native callback from a worker thread after a short delay, as the SDK does;
// fireReward() does the same at any time, without an ad call (a reward that arrives late, or
// twice); callbacks arrive one at a time in the order they were started; workers are joined by
// waitForRewards() and by the destructor. "vibrate" calls the vibrate hook;
// "moreApps" and openUrl() go to the URL opener (default: xdg-open, run without a shell).
// Main thread only, apart from the workers, which touch nothing but the reward callbacks.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Host.h"

namespace mew::platform {

class DesktopHost : public Host {
 public:
  static constexpr const char* kMoreGamesUrl = "https://mewlington.example/more-games";

  // Which ads the game has asked for, as last told.
  struct AdState {
    bool topBanner = false;
    bool boxBanner = false;
    int boxPosition = 0;
    bool icon = false;  // an icon rectangle of non-zero size is shown
    int iconLeft = 0, iconTop = 0, iconWidth = 0, iconHeight = 0;  // view pixels
    int interstitials = 0;                                         // interstitials asked for so far
    int overlays = 0;                                              // overlay ads asked for so far
  };

  DesktopHost();
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  // Changes one answer. An unknown key or a bad value is logged and changes nothing (false).
  bool set(const std::string& key, const std::string& value);
  std::string get(const std::string& key) const;
  // `key=value` lines; blank lines and lines starting with '#' are skipped; spaces around key and
  // value are trimmed. Bad lines are logged with their line number and skipped. False when the
  // file cannot be read (nothing changes then).
  bool loadConfigFile(const std::string& path);
  void loadConfigText(const std::string& text, const std::string& origin);

  using CallObserver = std::function<void(const std::string& line)>;
  void setCallObserver(CallObserver observer) { observer_ = std::move(observer); }
  void setVibrateHook(std::function<void(int milliseconds)> hook) { vibrate_ = std::move(hook); }
  void setUrlOpener(std::function<void(const std::string& url)> opener) { urlOpener_ = std::move(opener); }
  // Real time between "RewardVideoAD" and its callback (default 300 ms).
  void setRewardDelay(std::chrono::milliseconds delay) { rewardDelay_ = delay; }
  // Waits until every reward callback started so far has been delivered.
  void waitForRewards();
  // Fires the native callback of `outcome` ("earned": user earned the reward, "failed": the ad
  // failed to load) from a worker thread after the reward delay, as the SDK reports back; the
  // answers do not change. Anything else fires nothing (false).
  bool fireReward(const std::string& outcome);
  // The outcomes whose callbacks were delivered since the last call, in order of delivery.
  std::vector<std::string> takeDeliveredRewards();

  const AdState& adState() const { return ads_; }

  // Runs `xdg-open URL` in a child process (the address is one argument, no shell involved).
  static void openWithDesktopBrowser(const std::string& url);

  bool hasStaticMethod(const std::string& classPath, const std::string& method,
                       const std::string& signature) override;
  bool callVoid(const HostCall& call) override;
  std::optional<bool> callBool(const HostCall& call) override;
  std::optional<int> callInt(const HostCall& call) override;
  std::optional<std::string> callString(const HostCall& call) override;
  void openUrl(const std::string& url) override;

 private:
  enum class Returns { Void, Bool, Int, String };
  struct Method {
    Returns returns;
    std::function<std::string(const HostCall&)> run;  // the answer as text ("true"/"false" for Z)
  };
  const Method* find(const HostCall& call, Returns returns);
  void startReward(const std::string& outcome);
  void addMethod(const char* cls, const char* name, const char* sig, Returns r,
                 std::function<std::string(const HostCall&)> run);

  std::map<std::string, std::string> answers_;
  std::map<std::string, Method> methods_;  // by "class.name signature"
  AdState ads_;
  CallObserver observer_;
  std::function<void(int)> vibrate_;
  std::function<void(const std::string&)> urlOpener_;
  std::chrono::milliseconds rewardDelay_{300};
  std::mutex workersMutex_;  // guards workers_ and stopping_
  std::condition_variable workersWake_;
  bool stopping_ = false;  // the destructor cuts pending delays short
  std::vector<std::thread> workers_;
  std::vector<std::string> delivered_;                     // guarded by workersMutex_
  unsigned long long ticketsIssued_ = 0, nextTicket_ = 0;  // delivery order; guarded likewise
};

}  // namespace mew::platform
