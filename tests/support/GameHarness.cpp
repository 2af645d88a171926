/*
 * Drives one game session in-process: the harness options become session options, the session
 * starts, and later calls step or query it. The data directory is settled once at construction, so
 * a stop and a new start use the same one. Single touches are posted and then stepped by one tick,
 * whereas drags and script text go through the script parser. Opening a scene also changes state
 * outside the harness: the Director, Random and Selected_Level.
 */
#include "tests/support/GameHarness.h"

#include <cstdio>

#include "automation/Script.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "state/Globals.h"

namespace mew::test {

GameHarness::GameHarness() : GameHarness(Options()) {}

GameHarness::GameHarness(Options options) : options_(std::move(options)) {
  if (options_.dataDir.empty()) {
    scratch_ = std::make_unique<TempDir>("game");
    dataDir_ = scratch_->path();
  } else {
    dataDir_ = options_.dataDir;
    if (dataDir_.back() != '/') dataDir_ += '/';
  }
  if (options_.start) start();
}

GameHarness::~GameHarness() {
  stop();
  // start() turns stderr logging off, so it is turned back on for whatever runs after this
  // harness.
  setLogToStderr(true);
}

bool GameHarness::start() {
  automation::SessionOptions o;
  o.display = options_.render ? automation::SessionOptions::Display::Offscreen
                              : automation::SessionOptions::Display::None;
  o.size = options_.size;
  o.renderer = "software";
  o.seed = options_.seed;
  o.dataDir = dataDir_;
  o.assetsDir = MEW_ASSET_DIR;
  o.hostConfig = options_.hostConfig;
  o.traceInMemory = true;
  o.silentAudio = true;
  setLogToStderr(false);  // the trace keeps the log
  started_ = session_.start(o, error_);
  return started_;
}

bool GameHarness::restart() {
  stop();
  return start();
}

void GameHarness::stop() {
  session_.stop();
  started_ = false;
}

void GameHarness::advance(float seconds) { session_.advance(seconds); }

// Selected_Level is set before make() runs, so code building the scene already sees it. Seeding
// comes after the settle, so random draws made during those 0.05 s cannot shift the scene's
// sequence; seed 0 leaves the generator where it is.
void GameHarness::openSceneOf(int level, uint32_t seed, const std::function<RefPtr<Scene>()>& make) {
  if (!started_) return;
  advance(0.05f);
  if (seed) Random::shared().seed(seed);
  Selected_Level = level;
  Director::instance().replaceScene(make());
  advance(1.0f / 60);
}

void GameHarness::tap(Vec2 p) { session_.tap(p); }

void GameHarness::down(Vec2 p) {
  session_.postTouch(automation::ScriptTarget::TouchPhase::Began, p);
  session_.step();
}

void GameHarness::move(Vec2 p) {
  session_.postTouch(automation::ScriptTarget::TouchPhase::Moved, p);
  session_.step();
}

void GameHarness::up(Vec2 p) {
  session_.postTouch(automation::ScriptTarget::TouchPhase::Ended, p);
  session_.step();
}

void GameHarness::drag(Vec2 from, Vec2 to, float seconds) {
  char line[160];
  std::snprintf(line, sizeof line, "drag %g %g %g %g %g\n", from.x, from.y, to.x, to.y, seconds);
  runScript(line);
}

void GameHarness::backKey() {
  session_.postBackKey(true);
  session_.step();
  session_.postBackKey(false);
  session_.step();
}

bool GameHarness::runScript(const std::string& text) {
  automation::Script script;
  // The text is parsed whole before running, so a malformed script sends no input.
  if (!automation::Script::parse(text, script, error_)) return false;
  return session_.runScript(script, error_);
}

std::vector<std::string> GameHarness::traceLines() const { return session_.traceLines(); }

std::vector<std::string> GameHarness::traceOf(const std::string& kind) const {
  std::vector<std::string> out;
  for (const std::string& line : session_.traceLines()) {
    size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    if (line.compare(space + 1, kind.size(), kind) != 0) continue;
    size_t end = space + 1 + kind.size();
    // The kind must end at a space or the line's end: "sound" rejects "0.5 sounds x", while "0.5
    // sound play a" yields "play a".
    if (end == line.size())
      out.push_back("");
    else if (line[end] == ' ')
      out.push_back(line.substr(end + 1));
  }
  return out;
}

std::string GameHarness::sceneClass() { return session_.sceneClass(); }

Layer* GameHarness::layer() const { return session_.runningLayer(); }

}  // namespace mew::test
