#pragma once
// The rewarded-ad listener and the three native callbacks through which the SDK's rewarded-ad
// class (com.sdk.advorix.AdvorixRewardedAdmob) reports back, possibly from a thread other than
// the main one.
//
// There is at most one current listener (not owned). The pointer is read and written atomically,
// and a callback runs under a lock that setting or removing the listener also takes: once
// `removeRewardListener` returns, no callback is running on the old listener and none will
// reach it, so a scene may remove itself and then be freed. Handlers must therefore be short
// (set a flag that the main thread reads) and must not wait for the main thread.
#include <jni.h>

#include <atomic>

class AdvorixRewardListener {
 public:
  virtual void onRewardAdLoaded() = 0;
  virtual void onRewardAdFailedToLoad() = 0;
  virtual void onUserEarnedReward() = 0;
  virtual ~AdvorixRewardListener() = default;
};

// The one current listener; null when none is set.
extern std::atomic<AdvorixRewardListener*> advorixRewardListener;

namespace mew::platform {

// Makes `listener` the current one (null: none), after any callback running now has finished.
void setRewardListener(AdvorixRewardListener* listener);
inline void removeRewardListener() { setRewardListener(nullptr); }

}  // namespace mew::platform

// Called by the Java side (any thread). Each calls the current listener's handler, if any.
extern "C" {
JNIEXPORT void JNICALL Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardADLoaded(JNIEnv* env,
                                                                                         jclass cls);
JNIEXPORT void JNICALL Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnRewardAdFailedToLoad(JNIEnv* env,
                                                                                               jclass cls);
JNIEXPORT void JNICALL Java_com_sdk_advorix_AdvorixRewardedAdmob_AdvorixOnUserEarnedReward(JNIEnv* env,
                                                                                           jclass cls);
}
