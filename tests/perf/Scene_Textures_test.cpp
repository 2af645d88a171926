// The texture cache across whole plays: every level script (and the shell tour) played in this
// one process through the game harness, watched tick by tick.
//  - After each change of the running scene the cache holds only images that something of the
//    running scenes shows or keeps for later: a sprite, a particle system, a running action
//    or the images a node keeps (keepTextures) of a scene on the stack (or of the transition, or the
//    notification node), or a skeleton's atlas page or a particle list's image (both stay loaded for the
//    whole run). Images of a scene that ended are gone.
//  - A steady tick (not the first of its scene) opens or decodes no image file: what a scene
//    shows later is loaded when it is made, not in the middle of play. The same for sound
//    effects, counted by the audio engine (kept disabled until the scenes preload their effects).
//  - No image is drawn larger than the table of scales among the assets allows for, so that no
//    image is stored coarser than it is shown (every tick is drawn into a scale recorder, each
//    scene under its own name: an image is stored at what the scenes alive need).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "automation/SceneInfo.h"
#include "automation/Script.h"
#include "automation/ScriptRunner.h"
#include "engine/action/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TextureScaleRecorder.h"
#include "engine/render/TextureScales.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonCache.h"
#include "tests/support/GameHarness.h"

namespace {

using mew::Director;
using mew::Node;
using mew::Texture;
using mew::TextureCache;

void collectNodeTextures(Node* node, std::set<const Texture*>& out) {
  if (!node) return;
  for (const auto& kept : node->getKeptTextures()) out.insert(kept.get());
  if (auto* sprite = dynamic_cast<mew::Sprite*>(node)) out.insert(sprite->getTexture());
  if (auto* particles = dynamic_cast<mew::ParticleSystem*>(node)) out.insert(particles->getTexture());
  if (auto* progress = dynamic_cast<mew::ProgressTimer*>(node))
    if (progress->getSprite()) out.insert(progress->getSprite()->getTexture());
  if (auto* transition = dynamic_cast<mew::TransitionScene*>(node)) {
    collectNodeTextures(transition->getOutScene(), out);
    collectNodeTextures(transition->getInScene(), out);
  }
  for (const auto& child : node->getChildren()) collectNodeTextures(child.get(), out);
}

// What the running scenes hold.
std::set<const Texture*> texturesInUse() {
  Director& director = Director::instance();
  std::set<const Texture*> used;
  for (const auto& scene : director.getSceneStack()) collectNodeTextures(scene.get(), used);
  collectNodeTextures(director.getRunningScene(), used);
  collectNodeTextures(director.getNotificationNode(), used);
  std::vector<Texture*> held;
  director.getActionManager()->collectTextures(held);
  mew::SkeletonCache::shared().collectTextures(held);
  mew::ParticleData::collectCachedTextures(held);
  used.insert(held.begin(), held.end());
  return used;
}

// Passes a script to the session and checks the cache at every tick.
class Watch : public mew::automation::ScriptTarget {
 public:
  explicit Watch(mew::automation::ScriptTarget& inner) : inner_(inner) {}

  float tickSeconds() const override { return inner_.tickSeconds(); }
  void step() override {
    mew::Scene* before = Director::instance().getRunningScene();
    mew::Scene* topBefore = top();
    TextureCache& cache = TextureCache::shared();
    const long long loads = cache.loadCount();
    const long long soundDecodes = mew::AudioEngine::shared().effectDecodeCount();
    std::vector<std::string> namesBefore = cache.names();
    inner_.step();
    mew::Scene* after = Director::instance().getRunningScene();
    const std::string scene = mew::automation::layerClassName(after);
    // Steady: the running scene stayed and no other scene was asked for (a new scene is made,
    // and loads its images, in the tick that asks for it).
    const bool steady = after == before && top() == topBefore;
    if (steady && cache.loadCount() != loads) {
      std::vector<std::string> now = cache.names();
      for (const std::string& name : now)
        if (std::find(namesBefore.begin(), namesBefore.end(), name) == namesBefore.end())
          steadyLoads.push_back(scene + " loads " + name + " at " +
                                std::to_string(Director::instance().getTotalTime()));
      if (now.size() <= namesBefore.size())
        steadyLoads.push_back(scene + " loads an image again at " +
                              std::to_string(Director::instance().getTotalTime()));
    }
    if (steady && mew::AudioEngine::shared().effectDecodeCount() != soundDecodes)
      steadySoundDecodes.push_back(scene + " decodes " + mew::AudioEngine::shared().lastDecodedEffect() +
                                   " at " + std::to_string(Director::instance().getTotalTime()));
    if (after != before) {
      ++sceneChanges;
      std::set<const Texture*> used = texturesInUse();
      for (const std::string& name : cache.names()) {
        mew::RefPtr<Texture> texture = cache.get(name);
        if (!used.count(texture.get())) lingering.push_back(name + " after the change to " + scene);
      }
    }
    mew::automation::GameSession::recordSceneScales(scales);
  }
  void postTouch(TouchPhase phase, mew::Vec2 design) override { inner_.postTouch(phase, design); }
  void postBackKey(bool pressed) override { inner_.postBackKey(pressed); }
  bool setHostAnswer(const std::string& key, const std::string& value, std::string& error) override {
    return inner_.setHostAnswer(key, value, error);
  }
  // Pictures and dumps are not what this test looks at.
  bool screenshot(const std::string&, std::string&) override { return true; }
  bool dump(const std::string&, std::string&) override { return true; }
  std::string sceneClass() override { return inner_.sceneClass(); }
  bool finished() override { return inner_.finished(); }

  int sceneChanges = 0;
  std::vector<std::string> lingering;
  std::vector<std::string> steadyLoads;
  std::vector<std::string> steadySoundDecodes;
  mew::TextureScaleRecorder scales;

 private:
  static mew::Scene* top() {
    const auto& stack = Director::instance().getSceneStack();
    return stack.empty() ? nullptr : stack.back().get();
  }
  mew::automation::ScriptTarget& inner_;
};

std::string joined(const std::vector<std::string>& lines) {
  std::ostringstream out;
  for (size_t i = 0; i < lines.size() && i < 40; ++i) out << "  " << lines[i] << "\n";
  if (lines.size() > 40) out << "  ... " << lines.size() - 40 << " more\n";
  return out.str();
}

// Every script once, in this process; what the watch saw, per script.
struct Play {
  std::string script;
  int sceneChanges = 0;
  std::vector<std::string> lingering, steadyLoads, steadySoundDecodes;
  std::map<std::string, std::map<std::string, float>> drawnScales;  // per scene ("" for none)
};

const std::vector<Play>& playEveryScript() {
  static std::vector<Play> plays;
  if (!plays.empty()) return plays;
  const std::vector<std::string> scripts = {"shell_tour", "level1", "level2", "level3", "level4", "level5",
                                            "level6",     "level7", "level8", "level9", "level10"};
  mew::test::GameHarness game;
  EXPECT_TRUE(game.started()) << game.error();
  for (const std::string& name : scripts) {
    Play play;
    play.script = name;
    EXPECT_TRUE(game.restart()) << game.error();
    mew::automation::Script script;
    std::string error;
    EXPECT_TRUE(mew::automation::Script::load(std::string(MEW_SOURCE_DIR) + "/tests/scripts/" + name + ".txt",
                                              script, error))
        << error;
    Watch watch(game.session());
    EXPECT_TRUE(mew::automation::ScriptRunner(watch).run(script, error)) << name << ": " << error;
    play.sceneChanges = watch.sceneChanges;
    play.lingering = watch.lingering;
    play.steadyLoads = watch.steadyLoads;
    play.steadySoundDecodes = watch.steadySoundDecodes;
    play.drawnScales = watch.scales.sceneMaxima();
    if (!watch.scales.unscened().empty()) play.drawnScales[""] = watch.scales.unscened();
    plays.push_back(play);
  }
  return plays;
}

}  // namespace

TEST(SceneTextures, AfterEverySceneChangeOfEveryLevelScriptTheCacheHoldsOnlyWhatTheRunningScenesUse) {
  const auto& plays = playEveryScript();
  ASSERT_EQ(plays.size(), 11u);
  for (const Play& play : plays) {
    SCOPED_TRACE(play.script);
    EXPECT_GT(play.sceneChanges, 3);
    EXPECT_TRUE(play.lingering.empty()) << "images of ended scenes still cached:\n" << joined(play.lingering);
  }
}

// Images set in the middle of play (a tool's "in use" image picked up, a fish made by a timer,
// the main screen's clouds made after its intro) are loaded when their scene is made.
TEST(SceneTextures, NoSteadyTickOfAnyLevelScriptLoadsAnImage) {
  const auto& plays = playEveryScript();
  ASSERT_EQ(plays.size(), 11u);
  for (const Play& play : plays) {
    SCOPED_TRACE(play.script);
    EXPECT_TRUE(play.steadyLoads.empty()) << "images loaded inside steady ticks:\n"
                                          << joined(play.steadyLoads);
  }
}

// Sound effects are decoded before their first play (AudioEngine::preloadEffect when a scene is
// made), so playing one in the middle of play reads no file.
TEST(SceneTextures, NoSteadyTickOfAnyLevelScriptDecodesASound) {
  const auto& plays = playEveryScript();
  ASSERT_EQ(plays.size(), 11u);
  for (const Play& play : plays) {
    SCOPED_TRACE(play.script);
    EXPECT_TRUE(play.steadySoundDecodes.empty()) << "sound effects decoded inside steady ticks:\n"
                                                 << joined(play.steadySoundDecodes);
  }
}

// The game stores each image at the scale the table names (times its margin): an image drawn
// larger than that would show coarse pixels.
TEST(SceneTextures, NoImageOfAnyLevelScriptIsDrawnLargerThanTheTableOfScalesAllowsFor) {
  mew::TextureScales table;
  ASSERT_TRUE(table.load(std::string(MEW_SOURCE_DIR) + "/assets/texture_scales.txt"));
  const auto& plays = playEveryScript();
  ASSERT_EQ(plays.size(), 11u);
  std::vector<std::string> coarse;
  size_t drawn = 0;
  for (const Play& play : plays) {
    for (const auto& [scene, scales] : play.drawnScales) {
      drawn += scales.size();
      for (const auto& [name, scale] : scales) {
        // Images the table does not name at all are stored whole.
        if (table.scale(name) == 0) continue;
        const float listed = table.scale(name, scene);
        if (scale > listed * mew::TextureScales::kMargin)
          coarse.push_back(play.script + ": " + (scene.empty() ? "no scene" : scene) + " draws " + name +
                           " at " + std::to_string(scale) + ", listed at " + std::to_string(listed));
      }
    }
  }
  EXPECT_GT(drawn, 100u) << "the plays draw the game's images";
  EXPECT_TRUE(coarse.empty()) << "images drawn larger than assets/texture_scales.txt says; run "
                                 "scripts/update-texture-scales.sh and commit the file:\n"
                              << joined(coarse);

  // The game's start-up installs the table from its assets as the cache's storage rule, for a
  // view of one pixel per design point: images of the scenes alive at what they draw them at,
  // the others (not loaded yet) at the largest the game draws them at.
  mew::test::GameHarness game;
  ASSERT_TRUE(game.started()) << game.error();
  const std::vector<std::string> alive = TextureCache::shared().scenes();
  int smaller = 0;
  for (const auto& [name, scale] : table.entries()) {
    if (TextureCache::shared().contains(name)) continue;
    const float own = table.sceneFraction(name, 1, alive);
    EXPECT_FLOAT_EQ(TextureCache::shared().storageScale(name), own > 0 ? own : table.fraction(name, 1))
        << name;
    smaller += table.fraction(name, 1) < 1;
  }
  EXPECT_GT(smaller, 0) << "some images are stored smaller than their content";
  EXPECT_EQ(TextureCache::shared().storageScale("not_in_the_table.png"), 1.0f);
}
