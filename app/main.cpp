// The mewlington executable: the game in a window, or headless for scripts, with the desktop
// host standing in for the Java side.
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <random>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/GameSession.h"
#include "automation/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/FileUtils.h"

#if __has_include("automation/AssetCheck.h")
#include "automation/AssetCheck.h"
#define MEW_HAVE_ASSET_CHECK 1
#endif

namespace {

const char* kUsage =
    "usage: mewlington [options]\n"
    "  --headless           no window: offscreen rendering, fixed 1/60 s ticks, as fast as possible\n"
    "  --size WxH           view size in pixels (headless default 640x1136; a window fits the display)\n"
    "  --seed N             seed every random source\n"
    "  --data-dir DIR       writable directory (store, removable files)\n"
    "  --assets DIR         generated assets (default: the assets folder next to the executable)\n"
    "  --host-config FILE   desktop host answers, key=value lines\n"
    "  --script FILE        run these commands, then quit\n"
    "  --trace FILE         write the trace\n"
    "  --renderer NAME      pin the SDL renderer (software, opengl, opengles2)\n"
    "  --check-asset FILE [--pose ANIMATION --at SECONDS]\n"
    "                       load one asset file with the engine's loader and describe it\n"
    "  --help, --version\n";

bool parseSize(const std::string& text, mew::Size& out) {
  unsigned w = 0, h = 0;
  char x = 0, extra = 0;
  if (std::sscanf(text.c_str(), "%u%c%u%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
  out = mew::Size(float(w), float(h));
  return true;
}

bool parseSeed(const std::string& text, uint32_t& out) {
  if (text.empty() || text[0] == '-') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v > UINT32_MAX) return false;
  out = uint32_t(v);
  return true;
}

bool parseSeconds(const std::string& text, float& out) {
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  if (errno != 0 || end == text.c_str() || *end != '\0' || !(v >= 0) || v > 1e6f) return false;
  out = v;
  return true;
}

// The directory of the running executable, ending with '/'; "" when unknown.
std::string executableDir() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string p(buf, size_t(n));
  size_t slash = p.rfind('/');
  return slash == std::string::npos ? "" : p.substr(0, slash + 1);
}

int usageError(const std::string& message) {
  std::cerr << "mewlington: " << message << "\n" << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using mew::automation::SessionOptions;
  SessionOptions options;
  options.display = SessionOptions::Display::Window;
  options.traceInMemory = false;
  std::string script, checkAsset, pose;
  float at = 0;
  bool havePose = false, haveAt = false;

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "mewlington " << MEW_VERSION << "\n";
      return 0;
    } else if (a == "--headless") {
      options.display = SessionOptions::Display::Offscreen;
    } else if (a == "--size") {
      if (!value(v) || !parseSize(v, options.size)) return usageError("--size takes WxH, e.g. 1080x2340");
    } else if (a == "--seed") {
      uint32_t seed;
      if (!value(v) || !parseSeed(v, seed)) return usageError("--seed takes a number from 0 to 4294967295");
      options.seed = seed;
    } else if (a == "--data-dir") {
      if (!value(options.dataDir) || options.dataDir.empty()) return usageError("--data-dir takes a directory");
    } else if (a == "--assets") {
      if (!value(options.assetsDir) || options.assetsDir.empty()) return usageError("--assets takes a directory");
    } else if (a == "--host-config") {
      if (!value(options.hostConfig) || options.hostConfig.empty()) return usageError("--host-config takes a file");
    } else if (a == "--script") {
      if (!value(script) || script.empty()) return usageError("--script takes a file");
    } else if (a == "--trace") {
      if (!value(options.traceFile) || options.traceFile.empty()) return usageError("--trace takes a file");
    } else if (a == "--renderer") {
      if (!value(options.renderer) || options.renderer.empty()) return usageError("--renderer takes a name");
    } else if (a == "--check-asset") {
      if (!value(checkAsset) || checkAsset.empty()) return usageError("--check-asset takes a file");
    } else if (a == "--pose") {
      if (!value(pose) || pose.empty()) return usageError("--pose takes an animation name");
      havePose = true;
    } else if (a == "--at") {
      if (!value(v) || !parseSeconds(v, at)) return usageError("--at takes a time in seconds");
      haveAt = true;
    } else {
      return usageError("unknown option " + a);
    }
  }

  if (options.assetsDir.empty()) {
    std::string dir = executableDir();
    if (!dir.empty()) options.assetsDir = dir + "assets";
  }

  if ((havePose || haveAt) && checkAsset.empty()) return usageError("--pose and --at go with --check-asset");
  if (havePose != haveAt) return usageError("--pose and --at go together");
  if (!checkAsset.empty()) {
#ifdef MEW_HAVE_ASSET_CHECK
    if (!options.assetsDir.empty()) mew::FileUtils::shared().setAssetPath(options.assetsDir);
    return mew::runAssetCheck(checkAsset, havePose ? pose : std::string(), at, std::cout);
#else
    std::cerr << "mewlington: --check-asset is not available in this build\n";
    return 2;
#endif
  }

  mew::automation::Script parsed;
  std::string error;
  if (!script.empty() && !mew::automation::Script::load(script, parsed, error)) {
    std::cerr << "mewlington: " << error << "\n";
    return 2;
  }
  if (!options.seed && options.display == SessionOptions::Display::Window && script.empty())
    options.seed = uint32_t(std::random_device{}());

  mew::automation::GameSession session;
  if (!session.start(options, error)) {
    std::cerr << "mewlington: " << error << "\n";
    return 1;
  }
  int status = 0;
  if (!script.empty()) {
    if (!session.runScript(parsed, error)) {
      std::cerr << "mewlington: " << script << ": " << error << "\n";
      status = 1;
    }
  } else if (options.display == SessionOptions::Display::Window) {
    session.runWindowed();
  }
  session.stop();
  return status;
}
