#pragma once
// The host the game's bridge talks to: static methods of Java classes, named by JNI class path,
// method name and exact JNI signature ("(IIII)V"). Every call reports when the class or the
// method cannot be found (false / std::nullopt); the bridge then goes on with the neutral answer
// (no action, false, empty text, 0). One host is current per process: a NullHost until the
// executable (desktop) or the Android library entry (JNI) installs another. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mew::platform {

// JNI class paths of the Java classes the game calls.
inline constexpr const char* kMainActivityClass = "com/mewlington/app/AppActivity";
inline constexpr const char* kConnectivityClass = "com/mewlington/app/Connectivity";
inline constexpr const char* kSdkBridgeClass = "com/sdk/advorix/AdvorixBridge";

// One argument of a static call: Java int, boolean, float or String.
using HostArg = std::variant<int, bool, float, std::string>;

struct HostCall {
  std::string classPath;  // "com/sdk/advorix/AdvorixBridge"
  std::string method;     // "showIconAd"
  std::string signature;  // "(IIII)V"
  std::vector<HostArg> args;

  // "<method> <arg> <arg>…" with ints and floats in decimal, booleans as true/false and strings
  // as they are: the form in which calls are traced.
  std::string describe() const;
};

class Host {
 public:
  virtual ~Host() = default;

  // True when the static method exists with exactly this signature.
  virtual bool hasStaticMethod(const std::string& classPath, const std::string& method,
                               const std::string& signature) = 0;
  // Each returns false / nullopt when the class or method is missing (or the Java side threw);
  // the signature's return type must match the variant called.
  virtual bool callVoid(const HostCall& call) = 0;
  virtual std::optional<bool> callBool(const HostCall& call) = 0;
  virtual std::optional<int> callInt(const HostCall& call) = 0;
  virtual std::optional<std::string> callString(const HostCall& call) = 0;
  // Opens a web page in the device's browser (http and https addresses only).
  virtual void openUrl(const std::string& url) = 0;

  // Stand-ins for the Java side (the desktop host, the desktop's Java classes) can be told their
  // answers while the game runs (keys as in a host config: consent, interstitial, icon, online,
  // banner_height, levels, reward); a real device cannot, and says false.
  virtual bool setAnswer(const std::string& key, const std::string& value) { return false; }
  // Waits until the callbacks this host started on its own threads (rewarded-ad results) have
  // been delivered; headless runs call it before every tick so that a seed replays exactly.
  virtual void settle() {}

  // The installed host (a NullHost when none is).
  static Host& current();
  // Installs `host` (null puts the NullHost back). Keeps it alive while installed.
  static void setCurrent(std::shared_ptr<Host> host);
};

// The Java types of a signature: parameter codes ('I' int, 'Z' boolean, 'F' float, 'S' String)
// and the return code (the same or 'V'). nullopt for any other form.
struct SignatureTypes {
  std::string params;
  char returns = 'V';
};
std::optional<SignatureTypes> parseSignature(const std::string& signature);
// True when the call's arguments have exactly the types of its signature's parameters.
bool argumentsMatch(const HostCall& call);

// True for an address that may be handed to a browser: "http://" or "https://" followed by
// printable characters without spaces.
bool isOpenableUrl(const std::string& url);

}  // namespace mew::platform
