// The native entry that a Java activity calls once the library is loaded (JNI_OnLoad has
// installed the JNI host): runs the game loop on the calling Java thread with the executable's
// options and returns its exit status.
//   static native int runGame(String[] args) of com.mewlington.app.GameLauncher
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Game_Main.h"
#include "engine/core/Log.h"
#include "platform/jni/JniHost.h"

namespace {

std::string javaString(JNIEnv* env, jstring text) {
  if (!text) return "";
  const char* utf = env->GetStringUTFChars(text, nullptr);
  if (!utf) return "";
  std::string out(utf);
  env->ReleaseStringUTFChars(text, utf);
  return out;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL Java_com_mewlington_app_GameLauncher_runGame(JNIEnv* env, jclass,
                                                                               jobjectArray args) {
  JavaVM* vm = mew::platform::JniHost::loadedVm();
  if (!vm && env->GetJavaVM(&vm) != JNI_OK) {
    mew::log("native entry: no Java VM");
    return 1;
  }
  std::vector<std::string> words{"mewlington"};
  const jsize n = args ? env->GetArrayLength(args) : 0;
  for (jsize i = 0; i < n; ++i) {
    auto element = static_cast<jstring>(env->GetObjectArrayElement(args, i));
    words.push_back(javaString(env, element));
    env->DeleteLocalRef(element);
  }
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  return Mewlington_Main(int(words.size()), argv.data(), std::make_shared<mew::platform::JniHost>(vm));
}
