// The dump's nodes: both scenes during a transition, and what skeletons and particle systems
// carry.
#include "automation/Dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/Harness.h"

namespace mew::automation {
namespace {

using nlohmann::json;
const std::string kFixtures = std::string(MEW_SOURCE_DIR) + "/tests/fixtures/";

// Search paths and the skeleton cache are shared by the whole process, so the fixture saves and
// restores the former and clears the latter before and after each test.
class DumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FileUtils::shared().getSearchPaths();
    FileUtils::shared().addSearchPath(kFixtures + "skeleton", true);
    FileUtils::shared().addSearchPath(kFixtures + "particles", true);
    SkeletonCache::shared().clear();
    test::Harness::addTexture("a.png", 10, 10);
    test::Harness::addTexture("b.png", 10, 10);
  }
  void TearDown() override {
    FileUtils::shared().clearSearchPaths();
    for (const auto& p : saved_) FileUtils::shared().addSearchPath(p);
    SkeletonCache::shared().clear();
  }
  static RefPtr<Scene> sceneWith(const char* file) {
    auto scene = Scene::create();
    auto sprite = Sprite::create(file);
    // Named after its file so that a dump shows which scene a node came from.
    sprite->setName(file);
    scene->addChild(sprite.get());
    return scene;
  }
  // (name, part) of every named node, in order.
  static std::vector<std::pair<std::string, std::string>> named(const json& j) {
    // Unnamed nodes are left out, which leaves just the sprites to compare. A node without a part
    // gives an empty string, as the check after the transition expects.
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& n : j["nodes"])
      if (!n["name"].get<std::string>().empty()) out.push_back({n["name"], n.value("part", "")});
    return out;
  }
  test::Harness h;
  std::vector<std::string> saved_;
};

TEST_F(DumpTest, ATransitionListsBothScenesInTheOrderItDrawsThem) {
  using Names = std::vector<std::pair<std::string, std::string>>;
  // The two kinds list the scenes in opposite order: fade has the outgoing scene first, fadeTR the
  // incoming one.
  struct Case {
    Transition kind;
    const char* name;
    Names during;
  } cases[] = {{Transition::Fade, "fade", {{"a.png", "outgoing"}, {"b.png", "incoming"}}},
               {Transition::FadeTR, "fadeTR", {{"b.png", "incoming"}, {"a.png", "outgoing"}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts afresh from the a.png scene, since the previous one ended on b.png.
    h.run(sceneWith("a.png"));
    h.director().replaceScene(sceneWith("b.png"), c.kind, 1);
    h.ticks(1);
    h.advance(0.5f);
    json j = Dump::capture();
    ASSERT_FALSE(j["nodes"].empty());
    EXPECT_EQ(j["nodes"][0]["type"], "TransitionScene");
    EXPECT_EQ(j["nodes"][0]["transition"]["kind"], c.name);
    // The transition lasts 1 s, and one tick of 1/60 s plus 0.5 s have passed, so progress is
    // about 0.517.
    EXPECT_NEAR(j["nodes"][0]["transition"]["progress"].get<double>(), 0.5 + 1 / 60.0, 1e-3);
    EXPECT_EQ(named(j), c.during);
    // This brings the total to about 1.017 s, just past the end of the transition.
    h.advance(0.5f);
    EXPECT_EQ(named(Dump::capture()), (Names{{"b.png", ""}})) << "the new scene alone, unmarked";
  }
}

TEST_F(DumpTest, SkeletonsCarryTheirAnimationTrackTimeAndSlotAlphasAndParticlesTheirActiveFlag) {
  auto scene = Scene::create();
  auto rig = SkeletonAnimation::createWithJsonFile("rig.json", "rig.atlas");
  ASSERT_TRUE(rig->isValid());
  rig->setName("rig");
  scene->addChild(rig.get());
  auto idle = SkeletonAnimation::createWithJsonFile("rig.json", "rig.atlas");
  idle->setName("still");
  scene->addChild(idle.get());
  auto sparks = ParticleSystem::create("radius.plist");  // emits for 0.5 s
  sparks->setName("sparks");
  scene->addChild(sparks.get());
  h.run(scene);
  // Set after the scene is running, so the track time checked below is just the 0.15 s advanced
  // from here.
  rig->setAnimation(0, "dress", true);
  // Three sources of alpha are compared below: hat is driven by the animation, arm is set here,
  // and body keeps its full value.
  rig->setSlotAlpha("arm", 0.25f);
  h.advance(0.15f);
  // Returns a copy, so the result outlives a temporary dump passed in, as in the last check. With
  // no node of that name it returns a null value.
  auto find = [](const json& j, const std::string& name) {
    for (const auto& n : j["nodes"])
      if (n["name"] == name) return n;
    return json();
  };
  json j = Dump::capture();
  json sk = find(j, "rig")["skeleton"];
  EXPECT_EQ(sk["animation"], "dress");
  EXPECT_NEAR(sk["trackTime"].get<double>(), 0.15, 1e-4);
  EXPECT_NEAR(sk["slotAlphas"]["hat"].get<double>(), 128 / 255.0, 1e-3) << "keyed by the animation";
  EXPECT_NEAR(sk["slotAlphas"]["arm"].get<double>(), 0.25, 1e-6);
  EXPECT_NEAR(sk["slotAlphas"]["body"].get<double>(), 1, 1e-6);
  // The count also covers the slots not checked by name, so a missing or extra one shows up.
  EXPECT_EQ(sk["slotAlphas"].size(), 5u);
  EXPECT_EQ(find(j, "still")["skeleton"]["animation"], "") << "no animation on track 0";
  EXPECT_EQ(find(j, "sparks")["active"], true);
  // The key is absent on a node that is not a particle system, rather than present and false.
  EXPECT_FALSE(find(j, "rig").contains("active"));
  // 0.15 s and 0.5 s make 0.65 s, beyond the 0.5 s of emission; the first dump, at 0.15 s, fell
  // within it.
  h.advance(0.5f);
  EXPECT_EQ(find(Dump::capture(), "sparks")["active"], false) << "its 0.5 s are over";
}

}  // namespace
}  // namespace mew::automation
