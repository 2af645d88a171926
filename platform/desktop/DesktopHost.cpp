/*
 * Plays the Java side on a desktop from a table of lambdas keyed by class, method and signature,
 * which the constructor fills. A call passes through find(), which checks the return kind and
 * arguments and tells the observer; then the lambda runs and reads answers_ or updates ads_.
 * Reward requests go to startReward(), which starts a worker thread. The workers share
 * workersMutex_, workersWake_ and stopping_ with the destructor and deliver in ticket order.
 * Config text reaches answers_ through set(), so a value from a file is checked like one given
 * directly.
 */
#include "platform/desktop/DesktopHost.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "platform/AdvorixRewardListener.h"

namespace mew::platform {
namespace {

// Whitespace-only input gives "". Once a first kept character is found, find_last_not_of cannot
// fail, so e needs no check. The set includes '\r', which getline leaves at the end of CRLF lines.
// For " a b\r", b is 1 and e is 3, so substr(1, 3) gives "a b".
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Registration and lookup both build their keys here, so the format can change only in this one
// place. The signature is part of the key, which keeps overloads of one name apart.
std::string methodKey(const std::string& cls, const std::string& name, const std::string& sig) {
  return cls + "." + name + " " + sig;
}

// at() and std::get throw on a missing or differently typed argument. find() runs argumentsMatch()
// before a lambda gets here, so the signature registered with the method must have an int at index
// i.
int intArg(const HostCall& call, size_t i) { return std::get<int>(call.args.at(i)); }

constexpr const char* kTextResult = "()Ljava/lang/String;";

}  // namespace

DesktopHost::DesktopHost()
    : answers_{{"consent", "YES"},   {"interstitial", "YES"}, {"icon", "YES"},
               {"online", "true"},   {"banner_height", "50"}, {"levels", "1,2,3,4,5,6,7,8,9,10"},
               {"reward", "earned"}, {"show_ads", "false"}},
      urlOpener_(&DesktopHost::openWithDesktopBrowser) {
  // The lambda looks the answer up when it is called, not when it is registered, so a later set()
  // shows in the next call. It keeps the pointer k, so k has to outlive the table, as the string
  // literals below do.
  auto answer = [this](const char* k) { return [this, k](const HostCall&) { return answers_[k]; }; };
  auto nothing = [](const HostCall&) { return std::string(); };

  const char* activity = kMainActivityClass;
  addMethod(activity, "AppOpenMethod", "()V", Returns::Void, nothing);
  addMethod(activity, "Review_Popup", "()V", Returns::Void, nothing);
  addMethod(activity, "Show_Level_call", "(I)Ljava/lang/String;", Returns::String, answer("levels"));
  addMethod(activity, "Screen_View_Name", "(Ljava/lang/String;)V", Returns::Void, nothing);
  addMethod(activity, "vibrate", "(I)V", Returns::Void, [this](const HostCall& call) {
    if (vibrate_) vibrate_(intArg(call, 0));
    return std::string();
  });
  addMethod(activity, "CheckConsent", kTextResult, Returns::String, answer("consent"));
  addMethod(activity, "firebaseEvent", "(Ljava/lang/String;)V", Returns::Void, nothing);

  addMethod(kConnectivityClass, "isConnectedToInternet", "()Z", Returns::Bool, answer("online"));

  const char* sdk = kSdkBridgeClass;
  addMethod(sdk, "interstitialAd", "()V", Returns::Void, [this](const HostCall&) {
    ++ads_.interstitials;
    return std::string();
  });
  addMethod(sdk, "isLoadinterstitialAd", kTextResult, Returns::String, answer("interstitial"));
  addMethod(sdk, "RewardVideoAD", "()V", Returns::Void, [this](const HostCall&) {
    // The outcome is read at the moment of the call; with "none" no worker starts and the game
    // hears nothing back.
    startReward(answers_["reward"]);
    return std::string();
  });
  addMethod(sdk, "bannerAdTop", "()V", Returns::Void, [this](const HostCall&) {
    ads_.topBanner = true;
    return std::string();
  });
  addMethod(sdk, "hideBanner", "()V", Returns::Void, [this](const HostCall&) {
    ads_.topBanner = false;
    return std::string();
  });
  addMethod(sdk, "bannerHeight", kTextResult, Returns::String, answer("banner_height"));
  addMethod(sdk, "showRectangleBanner", "(I)V", Returns::Void, [this](const HostCall& call) {
    ads_.boxBanner = true;
    ads_.boxPosition = intArg(call, 0);
    return std::string();
  });
  addMethod(sdk, "rectangleBannerHide", "()V", Returns::Void, [this](const HostCall&) {
    ads_.boxBanner = false;
    return std::string();
  });
  addMethod(sdk, "showIconAd", "(IIII)V", Returns::Void, [this](const HostCall& call) {
    ads_.iconLeft = intArg(call, 0);
    ads_.iconTop = intArg(call, 1);
    ads_.iconWidth = intArg(call, 2);
    ads_.iconHeight = intArg(call, 3);
    // An empty rectangle hides the icon: sizes 0, 0 leave the flag false, while 96, 96 set it.
    ads_.icon = ads_.iconWidth > 0 && ads_.iconHeight > 0;
    return std::string();
  });
  addMethod(sdk, "isIconLoaded", kTextResult, Returns::String, answer("icon"));
  addMethod(sdk, "moreApps", "()V", Returns::Void, [this](const HostCall&) {
    openUrl(kMoreGamesUrl);
    return std::string();
  });
  addMethod(sdk, "ShowAlertAD", "()V", Returns::Void, [this](const HostCall&) {
    ++ads_.overlays;
    return std::string();
  });
}

// The flag is set under the mutex that the workers' wait conditions use; without it a worker could
// test stopping_, miss the notify and sleep on. The lock is released before joining, since a
// worker needs the mutex to leave its wait. A callback that is already running is finished, not
// cut off.
DesktopHost::~DesktopHost() {
  {
    std::lock_guard<std::mutex> lock(workersMutex_);
    stopping_ = true;
  }
  workersWake_.notify_all();
  waitForRewards();
}

void DesktopHost::addMethod(const char* cls, const char* name, const char* sig, Returns r,
                            std::function<std::string(const HostCall&)> run) {
  methods_[methodKey(cls, name, sig)] = Method{r, std::move(run)};
}

// The constructor seeds the accepted keys, so a misspelled key is refused instead of being stored
// unseen. The fixed words matter for online because callBool() takes any text but "true" as false.
// Answers without a check are free text.
bool DesktopHost::set(const std::string& key, const std::string& value) {
  auto it = answers_.find(key);
  if (it == answers_.end()) {
    mew::log(
        "host: unknown answer \"%s\" (keys: consent, interstitial, icon, online, banner_height, levels, "
        "reward, "
        "show_ads)",
        key.c_str());
    return false;
  }
  if ((key == "online" || key == "show_ads") && value != "true" && value != "false") {
    mew::log("host: %s must be true or false, not \"%s\"", key.c_str(), value.c_str());
    return false;
  }
  if (key == "reward" && value != "earned" && value != "failed" && value != "none") {
    mew::log("host: reward must be earned, failed or none, not \"%s\"", value.c_str());
    return false;
  }
  it->second = value;
  return true;
}

std::string DesktopHost::get(const std::string& key) const {
  auto it = answers_.find(key);
  return it == answers_.end() ? std::string() : it->second;
}

// True means that the file was read, not that each line was accepted.
bool DesktopHost::loadConfigFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    mew::log("host: cannot read config %s: %s", path.c_str(), std::strerror(errno));
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  loadConfigText(text.str(), path);
  return true;
}

void DesktopHost::loadConfigText(const std::string& text, const std::string& origin) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::string content = trim(line);
    if (content.empty() || content[0] == '#') continue;
    // The first '=' splits the line, so a value may contain '=' itself. Without one the key
    // becomes empty, which shares the skip below with "=value" and keeps substr(eq + 1) from
    // running with npos.
    size_t eq = content.find('=');
    std::string key = eq == std::string::npos ? "" : trim(content.substr(0, eq));
    if (key.empty()) {
      mew::log("host: %s:%d: expected key=value, skipped", origin.c_str(), number);
      continue;
    }
    if (!set(key, trim(content.substr(eq + 1)))) {
      mew::log("host: %s:%d: line skipped", origin.c_str(), number);
    }
  }
}

// The threads are moved out under the lock but joined without it: a worker needs workersMutex_ to
// finish, so joining while holding it would deadlock. A reward started during the join lands in
// the emptied list and is left for the next call.
void DesktopHost::waitForRewards() {
  std::vector<std::thread> done;
  {
    std::lock_guard<std::mutex> lock(workersMutex_);
    done.swap(workers_);
  }
  for (std::thread& t : done) t.join();
}

// "none" is a valid reward answer but not an outcome that can be fired, so it gives false here.
bool DesktopHost::fireReward(const std::string& outcome) {
  if (outcome != "earned" && outcome != "failed") return false;
  startReward(outcome);
  return true;
}

// Reading and emptying happen in one locked step, so an outcome that a worker records meanwhile is
// neither lost nor returned twice.
std::vector<std::string> DesktopHost::takeDeliveredRewards() {
  std::lock_guard<std::mutex> lock(workersMutex_);
  std::vector<std::string> out;
  out.swap(delivered_);
  return out;
}

void DesktopHost::startReward(const std::string& outcome) {
  using Native = void (*)(JNIEnv*, jclass);
  Native native = nullptr;
  if (outcome == "earned") {
    native = &Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnUserEarnedReward;
  } else if (outcome == "failed") {
    native = &Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardAdFailedToLoad;
  } else {
    return;
  }
  // Delay and ticket are fixed under the lock, so tickets follow the order of the calls and a
  // later setRewardDelay() does not touch this reward. The new thread waits at its first lock
  // until this method has released the mutex.
  std::lock_guard<std::mutex> lock(workersMutex_);
  if (stopping_) return;
  const std::chrono::milliseconds delay = rewardDelay_;
  const unsigned long long ticket = ticketsIssued_++;
  workers_.emplace_back([this, native, delay, outcome, ticket] {
    {
      std::unique_lock<std::mutex> wait(workersMutex_);
      // wait_for returns the predicate's value: true means the host is stopping, false that the
      // delay has passed. If ticket 0 has a delay of 300 ms and ticket 1 one of 0 ms, the second
      // worker wakes first but waits below until nextTicket_ is 1.
      if (workersWake_.wait_for(wait, delay, [this] { return stopping_; })) return;
      // Callbacks arrive in the order they were started, as one SDK thread reports them.
      workersWake_.wait(wait, [this, ticket] { return stopping_ || nextTicket_ == ticket; });
      if (stopping_) return;
    }
    // The mutex is free during the callback, so a callback that starts another reward does not
    // deadlock. Environment and class are null here, so the callbacks must not use them.
    native(nullptr, nullptr);
    {
      // The ticket advances after the callback has returned, which keeps two callbacks from
      // overlapping.
      std::lock_guard<std::mutex> note(workersMutex_);
      delivered_.push_back(outcome);
      ++nextTicket_;
    }
    // All waiting workers share one condition variable and just one holds the next ticket;
    // notify_one could wake the wrong thread and leave the right one asleep.
    workersWake_.notify_all();
  });
}

// A method asked for with the wrong return kind is reported as missing. The observer hears of an
// accepted call before it runs, and of a refused one not at all. The returned pointer stays valid
// because methods_ is a std::map that does not change after the constructor.
const DesktopHost::Method* DesktopHost::find(const HostCall& call, Returns returns) {
  auto it = methods_.find(methodKey(call.classPath, call.method, call.signature));
  if (it == methods_.end() || it->second.returns != returns) {
    mew::log("host: no static method %s %s in %s", call.method.c_str(), call.signature.c_str(),
             call.classPath.c_str());
    return nullptr;
  }
  if (!argumentsMatch(call)) {
    mew::log("host: arguments of %s do not fit %s", call.method.c_str(), call.signature.c_str());
    return nullptr;
  }
  if (observer_) observer_(call.describe());
  return &it->second;
}

bool DesktopHost::hasStaticMethod(const std::string& classPath, const std::string& method,
                                  const std::string& signature) {
  return methods_.count(methodKey(classPath, method, signature)) > 0;
}

bool DesktopHost::callVoid(const HostCall& call) {
  const Method* m = find(call, Returns::Void);
  if (!m) return false;
  m->run(call);
  return true;
}

// An empty optional means that the call could not be made, which callers can tell from a method
// that ran and answered false.
std::optional<bool> DesktopHost::callBool(const HostCall& call) {
  const Method* m = find(call, Returns::Bool);
  if (!m) return std::nullopt;
  return m->run(call) == "true";
}

std::optional<int> DesktopHost::callInt(const HostCall& call) {
  const Method* m = find(call, Returns::Int);
  if (!m) return std::nullopt;
  return std::atoi(m->run(call).c_str());
}

std::optional<std::string> DesktopHost::callString(const HostCall& call) {
  const Method* m = find(call, Returns::String);
  if (!m) return std::nullopt;
  return m->run(call);
}

void DesktopHost::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    mew::log("host: not opening \"%s\": only http and https addresses are opened", url.c_str());
    return;
  }
  if (urlOpener_) urlOpener_(url);
}

void DesktopHost::openWithDesktopBrowser(const std::string& url) {
  // Everything the children need is prepared before forking.
  std::string program = "xdg-open";
  // execvp wants pointers to writable characters, so both strings are copied into locals.
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t child = fork();
  if (child < 0) {
    mew::log("host: cannot start xdg-open: %s", std::strerror(errno));
    return;
  }
  if (child == 0) {
    // The intermediate child exits at once, so the browser opener is never left a zombie of ours.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      // execvp returns only on failure. _exit then ends the child without running the parent's
      // exit handlers or flushing its copied output buffers a second time.
      execvp(argv[0], argv);
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, so EINTR repeats it. The wait is short, as the child exits
  // right after its own fork.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace mew::platform
