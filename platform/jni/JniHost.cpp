/*
 * Carries HostCall values to static Java methods and brings the results back. The typed calls go
 * through invoke(), which checks the signature before touching the VM, gets the thread's
 * environment from env(), resolves class and method, converts the arguments, makes the call and
 * turns a Java exception into an empty optional. The helpers in front of it convert text, clear
 * exceptions and hold local references. JNI_OnLoad starts it all by storing the VM and installing
 * a host built on it.
 */
#include "platform/jni/JniHost.h"

#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/Log.h"

namespace mew::platform {
namespace {

// Atomic because JNI_OnLoad writes it while other threads may read it through loadedVm().
std::atomic<JavaVM*> gLoadedVm{nullptr};

// Detaches a thread that this host attached, when the thread ends.
struct ThreadAttachment {
  // Stays null on threads that the VM already knew, because env() sets it only after its own
  // attach succeeded. That way a thread owned by Java is not detached here.
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment tAttachment;

// JNI's NewStringUTF expects modified UTF-8, which encodes characters above U+FFFF differently, so
// text is decoded to real UTF-16 instead. Malformed input does not fail: a byte that starts no
// valid sequence becomes U+FFFD and decoding goes on at the next byte. The result has at most one
// unit per input byte, so the reserve is enough.
std::u16string utf8ToUtf16(const std::string& s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  // True if byte k exists and has the form 10xxxxxx. The range check keeps a sequence cut off at
  // the end of the text from being read past it.
  auto cont = [&](size_t k) { return k < n && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80; };
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if (c >= 0xC2 && c < 0xE0 && cont(i + 1)) {
      // Lead bytes C0 and C1 are left out above because they could only encode values that fit in
      // one byte. The 0x3F mask also drops the sign bits where char is signed.
      cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      len = 2;
    } else if (c >= 0xE0 && c < 0xF0 && cont(i + 1) && cont(i + 2)) {
      cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      len = 3;
      // Refuses values that fit in fewer bytes, and encoded surrogates; len is already 3, so the
      // whole sequence becomes one U+FFFD. A valid case: E2 82 AC gives 0x2000 + 0x80 + 0x2C =
      // 0x20AC.
      if (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000)) cp = 0xFFFD;
    } else if (c >= 0xF0 && c < 0xF5 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      len = 4;
      if (cp < 0x10000 || cp > 0x10FFFF) cp = 0xFFFD;
    }
    i += len;
    if (cp >= 0x10000) {
      // Splits the code point into a surrogate pair. U+1F600 leaves 0xF600: the upper bits 0x3D
      // give 0xD83D and the lower ten bits 0x200 give 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// Works by length, not up to a terminator, so zero characters inside the text are kept. The
// reserve is a lower bound; text beyond ASCII makes the string grow.
std::string utf16ToUtf8(const jchar* s, size_t n) {
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    char32_t cp = s[i];
    // Joins a high surrogate with the low one after it: D83D DE00 gives 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600. The extra ++i skips the low half, which would otherwise come out again as a
    // lone surrogate.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// GetStringRegion copies into our own buffer, so nothing has to be released afterwards; s itself
// still belongs to the caller.
std::string javaString(JNIEnv* env, jstring s) {
  if (!s) return "";
  jsize n = env->GetStringLength(s);
  std::vector<jchar> chars(static_cast<size_t>(n));
  if (n > 0) env->GetStringRegion(s, 0, n, chars.data());
  return utf16ToUtf8(chars.data(), chars.size());
}

// Returns a local reference that the caller must release, or null with a Java exception pending
// when the string cannot be created.
jstring newJavaString(JNIEnv* env, const std::string& s) {
  std::u16string wide = utf8ToUtf16(s);
  return env->NewString(reinterpret_cast<const jchar*>(wide.data()), static_cast<jsize>(wide.size()));
}

// Clears a pending exception; returns its description ("" when none was pending).
std::string takeException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return "";
  jthrowable thrown = env->ExceptionOccurred();
  // Cleared before anything else, since FindClass and the calls below must not run with an
  // exception pending. The reference in thrown keeps the object usable.
  env->ExceptionClear();
  std::string text = "exception";
  if (thrown) {
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    if (toString) {
      auto description = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
      // toString() is Java code and may throw as well; the text then stays "exception" and the
      // second exception is cleared too.
      if (!env->ExceptionCheck() && description) text = javaString(env, description);
      env->ExceptionClear();
      if (description) env->DeleteLocalRef(description);
    }
    env->ExceptionClear();
    if (objectClass) env->DeleteLocalRef(objectClass);
    env->DeleteLocalRef(thrown);
  }
  return text;
}

// A local reference released when the holder goes.
struct LocalRef {
  // A thread attached from native code has no return to Java that would free its local references,
  // so they are deleted by hand. Copying is disabled because two holders would delete the same
  // reference twice.
  JNIEnv* env;
  jobject ref;
  LocalRef(JNIEnv* e, jobject r) : env(e), ref(r) {}
  ~LocalRef() {
    if (ref) env->DeleteLocalRef(ref);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
};

// The class, or null (exception cleared) when it cannot be found.
jclass findClass(JNIEnv* env, const std::string& classPath) {
  jclass cls = env->FindClass(classPath.c_str());
  if (env->ExceptionCheck() || !cls) {
    takeException(env);
    if (cls) env->DeleteLocalRef(cls);
    return nullptr;
  }
  return cls;
}

// A method id is not a reference and needs no release. A failed lookup leaves an exception
// pending, which has to be cleared before the next JNI call.
jmethodID findStaticMethod(JNIEnv* env, jclass cls, const std::string& method, const std::string& signature) {
  jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
  if (env->ExceptionCheck() || !id) {
    takeException(env);
    return nullptr;
  }
  return id;
}

}  // namespace

JavaVM* JniHost::loadedVm() { return gLoadedVm.load(); }

JNIEnv* JniHost::env() {
  if (!vm_) return nullptr;
  JNIEnv* env = nullptr;
  // Three cases: the thread is attached already and its environment is used, it is detached and
  // gets attached below, or GetEnv failed for another reason and the call is given up.
  jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (got == JNI_OK) return env;
  if (got != JNI_EDETACHED) {
    mew::log("host: no JNI environment (error %d)", static_cast<int>(got));
    return nullptr;
  }
  if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
    mew::log("host: cannot attach this thread to the Java VM");
    return nullptr;
  }
  tAttachment.vm = vm_;
  return env;
}

bool JniHost::hasStaticMethod(const std::string& classPath, const std::string& method,
                              const std::string& signature) {
  // A missing class or method is not logged here, unlike in invoke(), so this suits probing for
  // something optional.
  JNIEnv* e = env();
  if (!e) return false;
  jclass cls = findClass(e, classPath);
  if (!cls) return false;
  LocalRef hold(e, cls);
  return findStaticMethod(e, cls, method, signature) != nullptr;
}

// The returns argument is the code that parseSignature() must report for the return type, and
// callMethod makes the JNI call of the matching kind. As a template defined in this source file,
// it is instantiated by the typed calls below.
template <class Result, class Call>
std::optional<Result> JniHost::invoke(const HostCall& call, char returns, Call&& callMethod) {
  auto types = parseSignature(call.signature);
  // Checked before any JNI work because the VM does not check a jvalue array against the
  // signature; a wrong type there is undefined behaviour.
  if (!types || types->returns != returns || !argumentsMatch(call)) {
    mew::log("host: call of %s does not fit its signature %s", call.method.c_str(), call.signature.c_str());
    return std::nullopt;
  }
  JNIEnv* e = env();
  if (!e) return std::nullopt;
  jclass cls = findClass(e, call.classPath);
  if (!cls) {
    mew::log("host: no class %s for %s", call.classPath.c_str(), call.method.c_str());
    return std::nullopt;
  }
  LocalRef holdClass(e, cls);
  jmethodID method = findStaticMethod(e, cls, call.method, call.signature);
  if (!method) {
    mew::log("host: no static method %s %s in %s", call.method.c_str(), call.signature.c_str(),
             call.classPath.c_str());
    return std::nullopt;
  }

  std::vector<jvalue> args(call.args.size());
  // Keeps the Java strings alive through the call and releases them on each way out, including the
  // return inside the loop. LocalRef can be neither copied nor moved, which a growing vector
  // needs, hence the unique_ptr.
  std::vector<std::unique_ptr<LocalRef>> strings;
  for (size_t i = 0; i < call.args.size(); ++i) {
    const HostArg& arg = call.args[i];
    if (auto* v = std::get_if<int>(&arg)) {
      args[i].i = *v;
    } else if (auto* b = std::get_if<bool>(&arg)) {
      args[i].z = *b ? JNI_TRUE : JNI_FALSE;
    } else if (auto* f = std::get_if<float>(&arg)) {
      args[i].f = *f;
    } else {
      jstring s = newJavaString(e, std::get<std::string>(arg));
      if (!s) {
        mew::log("host: cannot pass text to %s: %s", call.method.c_str(), takeException(e).c_str());
        return std::nullopt;
      }
      strings.push_back(std::make_unique<LocalRef>(e, s));
      args[i].l = s;
    }
  }

  Result result = callMethod(e, cls, method, args.data());
  // After an exception the result means nothing and is dropped. Clearing the exception lets the
  // thread make further JNI calls.
  std::string thrown = takeException(e);
  if (!thrown.empty()) {
    mew::log("host: %s threw %s", call.method.c_str(), thrown.c_str());
    return std::nullopt;
  }
  return result;
}

bool JniHost::callVoid(const HostCall& call) {
  // invoke() needs a value to carry, so true stands in for void and has_value() tells whether the
  // call went through.
  return invoke<bool>(call, 'V',
                      [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
                        e->CallStaticVoidMethodA(c, m, a);
                        return true;
                      })
      .has_value();
}

std::optional<bool> JniHost::callBool(const HostCall& call) {
  return invoke<bool>(call, 'Z', [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
    return e->CallStaticBooleanMethodA(c, m, a) == JNI_TRUE;
  });
}

std::optional<int> JniHost::callInt(const HostCall& call) {
  return invoke<int>(call, 'I', [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
    return static_cast<int>(e->CallStaticIntMethodA(c, m, a));
  });
}

std::optional<std::string> JniHost::callString(const HostCall& call) {
  return invoke<std::string>(call, 'S', [](JNIEnv* e, jclass c, jmethodID m, const jvalue* a) {
    auto s = static_cast<jstring>(e->CallStaticObjectMethodA(c, m, a));
    if (e->ExceptionCheck()) return std::string();  // the caller reports it
    // A null s is fine: the holder deletes nothing and javaString() gives "". Otherwise the text
    // is copied before the holder releases the string.
    LocalRef hold(e, s);
    return javaString(e, s);
  });
}

void JniHost::openUrl(const std::string& url) {
  if (!isOpenableUrl(url)) {
    mew::log("host: not opening \"%s\": only http and https addresses are opened", url.c_str());
    return;
  }
  callVoid(HostCall{kMainActivityClass, "openURL", "(Ljava/lang/String;)V", {url}});
}

namespace {
constexpr const char* kDesktopAnswersClass = "com/mewlington/desktop/HostAnswers";
}

bool JniHost::setAnswer(const std::string& key, const std::string& value) {
  const char* signature = "(Ljava/lang/String;Ljava/lang/String;)Z";
  // Probing first avoids a logged miss for each answer on a device. False also covers a refusal or
  // an exception on the Java side.
  if (!hasStaticMethod(kDesktopAnswersClass, "set", signature)) return false;
  return callBool(HostCall{kDesktopAnswersClass, "set", signature, {key, value}}).value_or(false);
}

void JniHost::settle() {
  // Headless runs settle before every tick: look the stand-in up once, not at every tick.
  if (!canSettle_) canSettle_ = hasStaticMethod(kDesktopAnswersClass, "settle", "()V");
  // canSettle_ holds a value by now; the dereference tests the cached answer itself.
  if (*canSettle_) callVoid(HostCall{kDesktopAnswersClass, "settle", "()V", {}});
}

}  // namespace mew::platform

// The VM calls this when it loads the library. The returned version is the one the library asks
// for, and it matches the version env() passes to GetEnv.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  mew::platform::gLoadedVm.store(vm);
  mew::platform::Host::setCurrent(std::make_shared<mew::platform::JniHost>(vm));
  return JNI_VERSION_1_6;
}
