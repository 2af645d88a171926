#pragma once
// The Android host: calls static Java methods through JNI. Each call finds the class by its JNI
// path and the static method by name and exact signature, converts the arguments (Java strings
// from UTF-8 through UTF-16, so every character survives), calls, converts a String result back
// to UTF-8 (a null String is empty text) and releases every local reference it made. A missing
// class or method, or an exception thrown on the Java side, is cleared, logged and answered as
// missing, so the bridge goes on with the neutral answer.
//
// Any thread may call: a thread that the VM does not know yet is attached on its first call and
// detached when it ends. JNI_OnLoad (in this library) remembers the VM and installs a JniHost as
// the current host.
#include <jni.h>

#include <optional>

#include "platform/Host.h"

namespace mew::platform {

class JniHost : public Host {
 public:
  explicit JniHost(JavaVM* vm) : vm_(vm) {}

  // The VM this library was loaded into (set by JNI_OnLoad), or null.
  static JavaVM* loadedVm();

  bool hasStaticMethod(const std::string& classPath, const std::string& method,
                       const std::string& signature) override;
  bool callVoid(const HostCall& call) override;
  std::optional<bool> callBool(const HostCall& call) override;
  std::optional<int> callInt(const HostCall& call) override;
  std::optional<std::string> callString(const HostCall& call) override;
  // The main activity's "openURL" "(Ljava/lang/String;)V", for http and https addresses only.
  void openUrl(const std::string& url) override;
  // The desktop's Java stand-in takes answers and settles its reward threads through
  // "com/mewlington/desktop/HostAnswers" ("set" "(Ljava/lang/String;Ljava/lang/String;)Z",
  // "settle" "()V"); on a device that class does not exist: false, and nothing to wait for.
  bool setAnswer(const std::string& key, const std::string& value) override;
  void settle() override;

 private:
  JNIEnv* env();
  template <class Result, class Call>
  std::optional<Result> invoke(const HostCall& call, char returns, Call&& callMethod);

  JavaVM* vm_;
  std::optional<bool> canSettle_;  // the stand-in's "settle" exists (looked up once)
};

}  // namespace mew::platform
