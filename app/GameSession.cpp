/*
 * Builds the process-wide surroundings of one game run, drives the run tick by tick and takes it
 * all down again. Starting goes in a fixed order: shared state is reset, then come seeds and
 * paths, the trace, the view, the storage rule for images, audio, the host and last the game
 * itself. After that, input is posted to the Director's dispatcher and time moves through `step`
 * or the window loop. The Director, the audio engine, the texture cache and the current view and
 * host are shared by the process, so `stop` must undo what `start` put into them.
 */
#include "app/GameSession.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/AppDelegate.h"
#include "automation/Dump.h"
#include "automation/SceneInfo.h"
#include "engine/app/AppView.h"
#include "engine/app/FrameStats.h"
#include "engine/app/NullView.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureScaleRecorder.h"
#include "engine/render/TextureScales.h"
#include "engine/render/sdl/SdlView.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "platform/TracingHost.h"
#include "platform/desktop/AdPlaceholders.h"
#include "platform/desktop/DesktopHost.h"
#include "state/Globals.h"

namespace mew::automation {

GameSession::GameSession() = default;

GameSession::~GameSession() { stop(); }

bool GameSession::start(const SessionOptions& options, std::string& error) {
  // A session that is still up is closed first, so the same object can be started again. On a
  // fresh object this returns at once.
  stop();
  options_ = options;

  // The process start state.
  resetGlobals();
  Director::instance().reset();
  AudioEngine::shared().reset();
  TextureCache::shared().clear();

  // One number feeds both random sources, so a run with the same seed draws the same values from
  // each.
  uint32_t seed = options.seed.value_or(Random::kDefaultSeed);
  Random::shared().seed(seed);
  seedArc4random(seed);

  FileUtils& files = FileUtils::shared();
  if (!options.dataDir.empty()) files.setWritablePath(options.dataDir);
  if (!options.assetsDir.empty()) files.setAssetPath(options.assetsDir);
  // The store's path is built from the writable path, so this has to follow setWritablePath;
  // earlier it would name a file in the previous folder.
  UserDefault::shared().setFile(files.getWritablePath() + "UserDefault.xml");

  trace_.clear();
  trace_.keepInMemory(options.traceInMemory);
  if (!options.traceFile.empty() && !trace_.openFile(options.traceFile, error)) return false;
  trace_.install();

  // The view.
  using D = SessionOptions::Display;
  if (options.display == D::None) {
    Size size = options.size.width > 0 && options.size.height > 0 ? options.size : Size(640, 1136);
    ownedView_ = std::make_unique<NullView>("Mewlington", size);
  } else {
    SdlView::Options o;
    o.headless = options.display == D::Offscreen;
    o.size = options.size;
    o.renderer = options.renderer;
    auto sdl = SdlView::open("Mewlington", o, error);
    if (!sdl) {
      // Undone by hand, because `stop` returns at its first test while there is no view, no host
      // and no started game.
      trace_.uninstall();
      return false;
    }
    if (!options.frameStatsFile.empty()) {
      frameStats_ = std::make_unique<FrameStats>();
      if (!frameStats_->open(options.frameStatsFile, error)) {
        frameStats_.reset();
        trace_.uninstall();
        return false;
      }
      frameStats_->setSceneNamer([] { return layerClassName(Director::instance().getRunningScene()); });
      // The view gets a plain pointer while the session keeps ownership, which is why `stop`
      // detaches the stats before it frees them.
      sdl->setFrameStats(frameStats_.get());
    }
    ownedView_ = std::move(sdl);
  }
  view_ = ownedView_.get();
  AppView::setCurrent(view_);
  installStorageScales();
  if (!options.textureScalesFile.empty()) {
    // The file is made now, so that a path that cannot be written fails before the run.
    std::FILE* out = std::fopen(options.textureScalesFile.c_str(), "w");
    if (!out) {
      error = "--texture-scales " + options.textureScalesFile + ": " + std::strerror(errno);
      stop();
      return false;
    }
    std::fclose(out);
    scaleRecorder_ = std::make_unique<TextureScaleRecorder>();
  }

  if (options.display != D::None && !options.silentAudio) {
    // Headless runs go faster than real time: they mix into SDL's dummy driver, not a device.
    if (options.display == D::Offscreen) setenv("SDL_AUDIODRIVER", "dummy", 0);
    AudioEngine::shared().openDefaultBackend();
  }

  const bool window = options.display == D::Window;
  if (options.host) {
    // The given host is wrapped, so its calls reach the trace before the game sees any host. host_
    // stays null on this path, and later code tells the two kinds of run apart by that.
    outerHost_ = std::make_shared<platform::TracingHost>(
        options.host, [this](const std::string& line) { trace_.add("host", line); });
    platform::Host::setCurrent(outerHost_);
    return startApp(error);
  }

  // The desktop host.
  host_ = std::make_shared<platform::DesktopHost>();
  host_->setCallObserver([this](const std::string& line) { trace_.add("host", line); });
  host_->setUrlOpener([this, window](const std::string& url) {
    trace_.add("url", url);
    if (window) platform::DesktopHost::openWithDesktopBrowser(url);
  });
  // Milliseconds become seconds for the view: a vibration of 250 ms shakes it for 0.25. The view
  // is tested because `stop` sets it to null.
  host_->setVibrateHook([this](int ms) {
    if (view_) view_->shake(float(ms) / 1000.0f);
  });
  // Without a window nobody waits in real time, so a reward needs no delay before it comes back.
  if (!window) host_->setRewardDelay(std::chrono::milliseconds(0));
  if (!options.hostConfig.empty() && !host_->loadConfigFile(options.hostConfig)) {
    error = options.hostConfig + ": cannot read the host config";
    stop();
    return false;
  }
  // Set after the config file has been read, so the command-line choice comes last.
  if (options.showAds) host_->set("show_ads", "true");
  platform::Host::setCurrent(host_);
  Director::instance().setNotificationNode(platform::AdPlaceholders::create(host_));
  return startApp(error);
}

bool GameSession::startApp(std::string& error) {
  app_ = std::make_unique<AppDelegate>();
  // Set before the launch, so that a launch that fails still gets its "quit" line when `stop`
  // runs.
  started_ = true;
  if (!app_->applicationDidFinishLaunching()) {
    error = "the game did not start";
    stop();
    return false;
  }
  return true;
}

namespace {
// View pixels per design point on the larger axis (the exact fit may scale the two apart); 1
// before the view has a size.
float viewPixelsPerPoint() {
  Size view = Director::instance().getViewSize(), design = Director::instance().getWinSize();
  if (!(view.width > 0 && view.height > 0 && design.width > 0 && design.height > 0)) return 1.0f;
  // A 1080 x 2340 view over a 640 x 1136 design gives 1.69 across and 2.06 down, and the result is
  // 2.06. Taking the larger keeps images sharp on the axis that is stretched more.
  return std::max(view.width / design.width, view.height / design.height);
}
}  // namespace

void GameSession::installStorageScales() {
  // The number is shared between the session and the rule below. The rule holds its own reference,
  // so a call that is still running stays valid after the session drops its pointer, and the
  // atomic lets it read while the main thread stores a new size.
  pixelsPerPoint_ = std::make_shared<std::atomic<float>>(viewPixelsPerPoint());
  auto scales = std::make_shared<TextureScales>();
  const std::string file = FileUtils::shared().fullPathForFilename("texture_scales.txt");
  if (file.empty()) {
    mew::log("texture scales: no texture_scales.txt among the assets; every image is kept at full size");
    return;
  }
  // A table that does not load leaves the cache without a rule from this session.
  if (!scales->load(file)) return;
  // Each image at what the scenes alive (and the one being made) need: the Director tells the
  // cache which scenes those are, by the names the recorder writes them under.
  Director::instance().setSceneNamer([](const Scene* scene) { return layerClassName(scene); });
  // An image that none of those scenes draws (one held for later) keeps the storage it has, or
  // is stored at the largest scale the game draws it at.
  TextureCache::shared().setStorageScale([scales, ppp = pixelsPerPoint_](const std::string& name) {
    TextureCache& cache = TextureCache::shared();
    const float pixelsPerPoint = ppp->load(std::memory_order_relaxed);
    // Three answers are tried in order, and 0 or less means "no answer" for the first two: what
    // the known scenes need, then the scale the image is already stored at, then the table's
    // figure for the whole game.
    if (float f = scales->sceneFraction(name, pixelsPerPoint, cache.scenes()); f > 0) return f;
    if (float stored = cache.storedScale(name); stored > 0) return stored;
    return scales->fraction(name, pixelsPerPoint);
  });
}

void GameSession::recordSceneScales(TextureScaleRecorder& recorder) {
  Director& director = Director::instance();
  AffineTransform identity;
  auto draw = [&](Node* node, const std::string& scene) {
    if (!node) return;
    // Holds a reference for the length of the visit, so the node cannot be freed in the middle of
    // being drawn.
    RefPtr<Node> hold(node);
    recorder.setScene(scene);
    hold->visit(recorder, identity, 255);
  };
  Scene* running = director.getRunningScene();
  // During a transition the running scene is only a wrapper. Its two scenes are drawn apart, so
  // each image's scale is noted under the scene that uses it and not under the transition.
  if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
    draw(transition->getOutScene(), layerClassName(transition->getOutScene()));
    draw(transition->getInScene(), layerClassName(transition->getInScene()));
  } else {
    draw(running, layerClassName(running));
  }
  draw(director.getNotificationNode(), "");
  // Clears the name, so nothing drawn later is counted for the last scene.
  recorder.setScene("");
}

void GameSession::recordScales() {
  // A window may have been resized: images loaded from now on follow its size.
  if (pixelsPerPoint_) pixelsPerPoint_->store(viewPixelsPerPoint(), std::memory_order_relaxed);
  if (scaleRecorder_) recordSceneScales(*scaleRecorder_);
}

void GameSession::stop() {
  // Makes a second call harmless, which matters because `start`, the error paths and the
  // destructor all call this.
  if (!started_ && !ownedView_ && !host_ && !outerHost_) return;
  // Pending rewards are let finish while the host and the trace still exist, since the host's
  // observers write into this session's trace.
  if (host_) host_->waitForRewards();
  if (outerHost_) outerHost_->settle();
  if (scaleRecorder_) {
    std::string error;
    if (!scaleRecorder_->write(options_.textureScalesFile, error))
      mew::log("texture scales: cannot write %s", error.c_str());
    scaleRecorder_.reset();
  }
  if (frameStats_) {
    // The view must let go of the stats before they are finished and freed, as it holds only a
    // plain pointer to them.
    if (auto* sdl = dynamic_cast<SdlView*>(view_)) sdl->setFrameStats(nullptr);
    frameStats_->finish();
    frameStats_.reset();
  }
  if (started_) trace_.add("quit", "");
  started_ = false;
  // Tearing down is not part of the run: nothing after "quit" is traced.
  trace_.uninstall();
  // Scenes go first, while the host, the cache and the view they may use are still there.
  Director::instance().reset();
  AudioEngine::shared().reset();
  platform::Host::setCurrent(nullptr);
  host_.reset();
  outerHost_.reset();
  app_.reset();
  TextureCache::shared().clear();
  // The empty rule and namer replace the ones this session installed, so neither shared object
  // goes on calling them.
  TextureCache::shared().setStorageScale({});
  TextureCache::shared().setScenes({});
  Director::instance().setSceneNamer({});
  pixelsPerPoint_.reset();
  // Cleared only if the current view is still this session's own, and before the view is freed, so
  // no one is left with a dangling current view.
  if (AppView::current() == view_) AppView::setCurrent(nullptr);
  view_ = nullptr;
  ownedView_.reset();
}

void GameSession::step() {
  if (host_) {
    // Waiting here ties a reward to the next tick, however long its worker thread takes. In a
    // window the loop must not block, so only rewards that are already in are taken.
    if (isHeadless()) host_->waitForRewards();
    for (const std::string& outcome : host_->takeDeliveredRewards())
      mew::log("host: reward callback \"%s\" delivered", outcome.c_str());
  }
  if (outerHost_ && isHeadless()) outerHost_->settle();
  // An SDL view runs the tick itself. Without pixels the Director is ticked directly, and a paused
  // one is skipped along with its scale recording.
  if (auto* sdl = dynamic_cast<SdlView*>(view_)) {
    sdl->tick(tickSeconds());
    recordScales();
    // Only a window is drawn on each step; headless ticks do without it, which helps them run
    // faster than real time.
    if (!isHeadless()) sdl->drawFrame();
  } else if (!Director::instance().isPaused()) {
    Director::instance().tick(tickSeconds());
    recordScales();
  }
}

void GameSession::advance(float seconds) {
  // Rounds to the nearest tick: 0.1 s is 6 ticks of 1/60 s, and 0.02 s, or 1.2 ticks, is 1. The
  // loop ends early when the game does.
  long long n = std::llround(double(seconds) / double(tickSeconds()));
  for (long long i = 0; i < n && !finished(); ++i) step();
}

void GameSession::tap(Vec2 design) {
  postTouch(TouchPhase::Began, design);
  // The tick between press and release lets the game handle the press on its own before the
  // release arrives.
  step();
  postTouch(TouchPhase::Ended, design);
  step();
}

void GameSession::postTouch(TouchPhase phase, Vec2 design) {
  using Ph = EventDispatcher::Phase;
  // Any phase other than Began or Moved is sent as Ended.
  Director::instance().getEventDispatcher()->postTouch(phase == TouchPhase::Began   ? Ph::Began
                                                       : phase == TouchPhase::Moved ? Ph::Moved
                                                                                    : Ph::Ended,
                                                       0, design);
}

void GameSession::postBackKey(bool pressed) {
  Director::instance().getEventDispatcher()->postKey(KeyCode::Back, pressed);
}

bool GameSession::setHostAnswer(const std::string& key, const std::string& value, std::string& error) {
  // Reads as a choice between two hosts: the desktop host when there is one, else the wrapped one.
  // With neither, the answer is false and the caller gets the error.
  const bool taken = host_ ? host_->set(key, value) : outerHost_ && outerHost_->setAnswer(key, value);
  if (!taken) {
    error = "host " + key + " " + value + ": unknown key or bad value";
    return false;
  }
  // A reward outcome set from a script also arrives now, as the SDK reports one back: from a
  // worker thread, delivered before the next tick in headless runs. (The Java stand-in fires
  // its own from a Java thread when told the answer.)
  if (key == "reward" && host_) host_->fireReward(value);
  return true;
}

bool GameSession::screenshot(const std::string& file, std::string& error) {
  return view_ && view_->saveScreenshot(file, error);
}

bool GameSession::dump(const std::string& file, std::string& error) { return Dump::write(file, error); }

std::string GameSession::sceneClass() { return layerClassName(Director::instance().getRunningScene()); }

bool GameSession::finished() { return Director::instance().isEnded(); }

Layer* GameSession::runningLayer() const {
  Scene* scene = Director::instance().getRunningScene();
  if (!scene) return nullptr;
  // The first child that is a Layer wins; a scene without one gives null.
  for (const auto& c : scene->getChildren())
    if (auto* l = dynamic_cast<Layer*>(&*c)) return l;
  return nullptr;
}

bool GameSession::runScript(const Script& script, std::string& error) {
  ScriptRunner runner(*this);
  return runner.run(script, error);
}

void GameSession::runWindowed() {
  // The loop calls back for the scale work that `step` does in headless runs. Without an SDL view
  // this returns at once.
  if (auto* sdl = dynamic_cast<SdlView*>(view_)) sdl->runLoop([this] { recordScales(); });
}

}  // namespace mew::automation
