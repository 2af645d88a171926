/*
 * Turns the command line into one game session or one asset check, and the outcome into an exit
 * status. Arguments are parsed first, then named files and combinations of options are checked,
 * and the script is loaded, all before a session exists, so a mistyped command opens no window. A
 * session then runs a script, runs the window loop, or, when headless without a script, goes
 * straight to its end. Small parsers above the entry point return false or a reason in words, and
 * the entry point turns that into a usage message.
 */
#include "app/Game_Main.h"

#include <dlfcn.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>

#include "app/GameSession.h"
#include "automation/FrameRecorder.h"
#include "automation/Script.h"
#include "automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/FileUtils.h"

#if __has_include("automation/AssetCheck.h")
#include "automation/AssetCheck.h"
// Defined only when the header is found, so a build without the asset checker still compiles and
// answers --check-asset with a message.
#define MEW_HAVE_ASSET_CHECK 1
#endif

namespace {

// Any function of this library: its address tells dladdr which file the library is.
void defaultAssetsDirAnchor() {}

// Goes to standard output for --help, and to standard error after a usage mistake.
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
    "  --frame-stats FILE   per-frame timings as CSV, with the first frame's time and peak memory\n"
    "  --texture-scales FILE\n"
    "                       at quit, the largest scale each image was drawn at (name scale lines)\n"
    "  --renderer NAME      pin the SDL renderer (software, opengl, opengles2)\n"
    "  --record DIR         with --script: a screenshot every 0.1 s of simulated time into DIR\n"
    "  --show-ads           draw the desktop host's ad placeholders (off by default)\n"
    "  --check-asset FILE [--atlas FILE] [--pose ANIMATION --at SECONDS]\n"
    "                       load one asset file with the engine's loader and describe it; a\n"
    "                       skeleton with the atlas named, or the one beside it, or none\n"
    "  --help, --version\n";

// Has five digits, which the length test in parseSize relies on; a larger limit with more digits
// needs that test changed too.
constexpr unsigned long kMaxViewSide = 16384;

// "WxH" with each side a whole number from 1 to kMaxViewSide; nothing else on either side.
bool parseSize(const std::string& text, mew::Size& out) {
  // Splits at the first x: "1080x2340" gives "1080" and "2340". In "10x20x30" the second part is
  // "20x30", which fails the digit test.
  size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  auto side = [](const std::string& digits, unsigned long& v) {
    // With at most five digits, and nothing but digits, std::stoul can neither throw nor overflow.
    // Signs, spaces and empty sides are refused here too.
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
      return false;
    v = std::stoul(digits);
    // Refuses 0, so a size that was asked for is never mistaken for the 0 x 0 that means "default"
    // in the options.
    return v >= 1 && v <= kMaxViewSide;
  };
  unsigned long w = 0, h = 0;
  if (!side(text.substr(0, x), w) || !side(text.substr(x + 1), h)) return false;
  out = mew::Size(float(w), float(h));
  return true;
}

bool parseSeed(const std::string& text, uint32_t& out) {
  // Empty text has to be caught here: strtoull would return 0 for it and leave `end` on the final
  // zero byte, which looks like success.
  if (text.empty() || text[0] == '-') return false;
  // strtoull sets errno on overflow but does not clear it, so an old error would otherwise be
  // taken for a new one.
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  // The whole text must be used up: "12abc" stops at "a" and fails. 4294967295 is the highest
  // value taken, and 4294967296 is refused rather than cut to 0.
  if (errno != 0 || *end != '\0' || v > UINT32_MAX) return false;
  out = uint32_t(v);
  return true;
}

bool parseSeconds(const std::string& text, float& out) {
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(text.c_str(), &end);
  // Written as !(v >= 0) so that "nan" fails as well, since a comparison with NaN is false. The
  // upper limit also shuts out "inf", and `end` at the start means no number was found.
  if (errno != 0 || end == text.c_str() || *end != '\0' || !(v >= 0) || v > 1e6f) return false;
  out = v;
  return true;
}

// The directory of the game library itself (whoever loaded it: the executable or a Java
// process), ending with '/'; "" when unknown.
std::string libraryDir() {
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&defaultAssetsDirAnchor), &info) == 0 || !info.dli_fname) return "";
  char buf[PATH_MAX];
  // Links are resolved first, so the assets are looked for beside the real library and not beside
  // a link to it.
  if (!realpath(info.dli_fname, buf)) return "";
  std::string p(buf);
  size_t slash = p.rfind('/');
  // The slash is kept: "/opt/game/lib/x.so" gives "/opt/game/lib/", and callers can append a name
  // directly.
  return slash == std::string::npos ? "" : p.substr(0, slash + 1);
}

// The generated assets: beside the library in a build tree, or in the prefix's
// share/mewlington when installed (lib/ and share/ side by side).
std::string defaultAssetsDir() {
  std::string dir = libraryDir();
  if (dir.empty()) return "";
  struct stat st;
  // The folder beside the library is tried first, so a build tree uses its own assets even when an
  // installed set is also there.
  for (const std::string& candidate : {dir + "assets", dir + "../share/mewlington/assets"})
    if (stat(candidate.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return candidate;
  // With neither folder present the first choice is returned without having been found. Only an
  // unknown library folder gives "".
  return dir + "assets";
}

bool isDirectory(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a folder counts as a folder.
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "" when `path` is a regular file that can be read, else why not.
std::string unreadableFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  // Tested before the general case to give a clearer reason; a folder is also "not a regular
  // file".
  if (S_ISDIR(st.st_mode)) return "a directory, not a file";
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  // Existing is not enough: the file may belong to someone else, and this finds that out before
  // the session starts.
  if (::access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  return "";
}

int usageError(const std::string& message) {
  std::cerr << "mewlington: " << message << "\n" << kUsage;
  // Returns the exit status, so a caller can report and leave in one statement.
  return 2;
}

}  // namespace

// Returns 0 on success, 1 when the session cannot start or its script fails, and 2 for a bad
// command line or a script that cannot be loaded; an asset check returns its own status. A null
// `host` makes the session build the desktop host.
int Mewlington_Main(int argc, char** argv, std::shared_ptr<mew::platform::Host> host) {
#if defined(__GLIBC__)
  // Decoded images and their textures are blocks of megabytes that live as long as a scene.
  // glibc raises its mmap threshold each time such a block is freed, and the next ones then come
  // from the heap (or from the decoding workers' arenas), where freed space mostly stays with the
  // process: with a fixed threshold each block of 1 MiB or more has its own mapping, given back
  // to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // Every thread that allocates (the image and sound decoders, the renderer's own) would get an
  // arena of its own, each keeping the space its thread freed; two are shared instead.
  mallopt(M_ARENA_MAX, 2);
#endif
  using mew::automation::SessionOptions;
  SessionOptions options;
  // Starts from a window and no trace in memory, unlike the defaults of SessionOptions, which are
  // offscreen with the trace kept.
  options.display = SessionOptions::Display::Window;
  options.traceInMemory = false;
  std::string script, checkAsset, pose, record, atlas;
  float at = 0;
  bool havePose = false, haveAt = false;

  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the next argument as the option's value and moves `i` past it, so the loop does not
    // read it as an option. It returns false when the option is the last argument.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    // Acts as soon as it is met, so arguments to its right are not looked at, while a mistake to
    // its left is reported first.
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "mewlington " << MEW_VERSION << "\n";
      return 0;
    } else if (a == "--headless") {
      options.display = SessionOptions::Display::Offscreen;
    } else if (a == "--size") {
      if (!value(v) || !parseSize(v, options.size))
        return usageError("--size takes WxH, each side a whole number from 1 to " +
                          std::to_string(kMaxViewSide) + ", e.g. 1080x2340");
    } else if (a == "--seed") {
      uint32_t seed;
      if (!value(v) || !parseSeed(v, seed)) return usageError("--seed takes a number from 0 to 4294967295");
      options.seed = seed;
    } else if (a == "--data-dir") {
      if (!value(options.dataDir) || options.dataDir.empty())
        return usageError("--data-dir takes a directory");
    } else if (a == "--assets") {
      if (!value(options.assetsDir) || options.assetsDir.empty())
        return usageError("--assets takes a directory");
    } else if (a == "--host-config") {
      if (!value(options.hostConfig) || options.hostConfig.empty())
        return usageError("--host-config takes a file");
    } else if (a == "--script") {
      if (!value(script) || script.empty()) return usageError("--script takes a file");
    } else if (a == "--trace") {
      if (!value(options.traceFile) || options.traceFile.empty()) return usageError("--trace takes a file");
    } else if (a == "--frame-stats") {
      if (!value(options.frameStatsFile) || options.frameStatsFile.empty())
        return usageError("--frame-stats takes a file");
    } else if (a == "--texture-scales") {
      if (!value(options.textureScalesFile) || options.textureScalesFile.empty())
        return usageError("--texture-scales takes a file");
    } else if (a == "--renderer") {
      if (!value(options.renderer) || options.renderer.empty()) return usageError("--renderer takes a name");
    } else if (a == "--record") {
      if (!value(record) || record.empty()) return usageError("--record takes a directory");
      // The folder ends in a slash from here on, so file names can be appended to it.
      if (record.back() != '/') record += '/';
    } else if (a == "--check-asset") {
      if (!value(checkAsset) || checkAsset.empty()) return usageError("--check-asset takes a file");
    } else if (a == "--show-ads") {
      options.showAds = true;
    } else if (a == "--atlas") {
      if (!value(atlas) || atlas.empty()) return usageError("--atlas takes a file");
    } else if (a == "--pose") {
      if (!value(pose) || pose.empty()) return usageError("--pose takes an animation name");
      // A flag of its own, so the pairing test below does not depend on the value; for --at that
      // matters, as 0 is a valid time and also the default.
      havePose = true;
    } else if (a == "--at") {
      if (!value(v) || !parseSeconds(v, at)) return usageError("--at takes a time in seconds");
      haveAt = true;
    } else {
      return usageError("unknown option " + a);
    }
  }

  // Files and folders named on the command line are checked before anything starts.
  if (!options.assetsDir.empty() && !isDirectory(options.assetsDir))
    return usageError("--assets " + options.assetsDir + ": no such folder");
  if (!options.hostConfig.empty()) {
    std::string why = unreadableFile(options.hostConfig);
    if (!why.empty()) return usageError("--host-config " + options.hostConfig + ": " + why);
  }
  // Comes after the folder check, so only a folder named by the user is refused as missing.
  if (options.assetsDir.empty()) options.assetsDir = defaultAssetsDir();

  if ((havePose || haveAt) && checkAsset.empty()) return usageError("--pose and --at go with --check-asset");
  // A pose needs both an animation and a time, so one without the other is refused.
  if (havePose != haveAt) return usageError("--pose and --at go together");
  if (!atlas.empty() && checkAsset.empty()) return usageError("--atlas goes with --check-asset");
  if (!record.empty() && script.empty()) return usageError("--record goes with --script");
  if (!record.empty()) {
    std::error_code ec;
    // A folder that already exists is no error here, so recording into the same one again works.
    std::filesystem::create_directories(record, ec);
    if (ec) return usageError("--record: cannot make " + record + ": " + ec.message());
  }
  if (!checkAsset.empty()) {
#ifdef MEW_HAVE_ASSET_CHECK
    if (!options.assetsDir.empty()) mew::FileUtils::shared().setAssetPath(options.assetsDir);
    // The check runs without a session: no view, sound or game start-up. An empty pose name stands
    // for no pose.
    return mew::runAssetCheck(checkAsset, havePose ? pose : std::string(), at, std::cout, atlas);
#else
    std::cerr << "mewlington: --check-asset is not available in this build\n";
    return 2;
#endif
  }

  mew::automation::Script parsed;
  std::string error;
  // Loaded before the session starts, so a script with a mistake ends the run with status 2 and
  // the game never launches.
  if (!script.empty() && !mew::automation::Script::load(script, parsed, error)) {
    std::cerr << "mewlington: " << error << "\n";
    return 2;
  }
  // Only free play in a window gets a random seed. Headless and scripted runs leave it empty, the
  // session falls back on its fixed default, and the run can be repeated.
  if (!options.seed && options.display == SessionOptions::Display::Window && script.empty())
    options.seed = uint32_t(std::random_device{}());

  options.host = std::move(host);
  mew::automation::GameSession session;
  // The session cleans up after a failed start itself, at the latest in its destructor, so
  // returning is enough here.
  if (!session.start(options, error)) {
    std::cerr << "mewlington: " << error << "\n";
    if (options.display == SessionOptions::Display::Window)
      std::cerr << "mewlington: to run without a window, use --headless (with --script for a scripted run)\n";
    return 1;
  }
  int status = 0;
  if (!script.empty()) {
    bool ran = true;
    if (record.empty()) {
      ran = session.runScript(parsed, error);
    } else {
      // The recorder stands between the script and the session, so the script's ticks pass through
      // it. Six ticks of 1/60 s make the 0.1 s between pictures.
      mew::automation::FrameRecorder recorder(session, record, 6);
      ran = mew::automation::ScriptRunner(recorder).run(parsed, error);
      // The script can succeed while a picture could not be written, so the recorder's own error
      // also makes the run fail.
      if (ran && !recorder.error().empty()) {
        error = "--record: " + recorder.error();
        ran = false;
      }
    }
    if (!ran) {
      std::cerr << "mewlington: " << script << ": " << error << "\n";
      status = 1;
    }
  } else if (options.display == SessionOptions::Display::Window) {
    session.runWindowed();
  }
  // Called before the return so that the end of the run, with its "quit" line, frame timings and
  // scale file, is complete when the status goes back. The destructor's later call then finds
  // nothing to do.
  session.stop();
  return status;
}
