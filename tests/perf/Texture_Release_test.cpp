// The texture cache at scene changes, and frame animations that load their frames up front.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestImages.h"

namespace mew {
namespace {

struct TextureRelease : ::testing::Test {
  test::Harness h;
  test::TempDir assets{"release-assets"};
  std::vector<std::string> savedPaths = FileUtils::shared().getSearchPaths();
  TextureCache& cache = TextureCache::shared();
  void SetUp() override {
    for (const char* name : {"a.png", "b.png", "shared.png", "f1.png", "f2.png", "f3.png"})
      ASSERT_TRUE(test::writeTextFile(assets.file(name), test::solidPng(4, 4)));
    FileUtils::shared().setAssetPath(assets.path());
  }
  void TearDown() override {
    FileUtils::shared().clearSearchPaths();
    for (auto& p : savedPaths) FileUtils::shared().addSearchPath(p);
  }
  RefPtr<Scene> sceneOf(std::vector<std::string> files) {
    auto scene = Scene::create();
    for (const auto& f : files) scene->addChild(Sprite::create(f).get());
    return scene;
  }
};

TEST_F(TextureRelease, AnEndedScenesImagesGoAPushedOverSceneKeepsItsAndAGoneImageLoadsAgain) {
  // A generated image has no file to come back from: it stays, held by nothing else.
  cache.add("generated", make<Texture>("generated", 8, 8));
  h.run(sceneOf({"a.png", "shared.png"}));
  EXPECT_TRUE(cache.contains("a.png"));

  // Pushed over: the scene below still holds its images.
  Director::instance().pushScene(sceneOf({"b.png", "shared.png"}));
  h.ticks(1);
  EXPECT_TRUE(cache.contains("a.png"));
  EXPECT_TRUE(cache.contains("b.png"));

  // Popped: the pushed scene ended, its own image goes, the shared one stays.
  Director::instance().popScene();
  h.ticks(1);
  EXPECT_FALSE(cache.contains("b.png"));
  EXPECT_TRUE(cache.contains("a.png"));
  EXPECT_TRUE(cache.contains("shared.png"));

  // Replaced through a transition: both scenes' images stay while both are shown, then the
  // old scene's go.
  Director::instance().replaceScene(sceneOf({"b.png"}), Transition::Fade, 0.5f);
  h.ticks(2);
  EXPECT_TRUE(cache.contains("a.png"));
  EXPECT_TRUE(cache.contains("b.png"));
  h.advance(0.6f);
  EXPECT_FALSE(cache.contains("a.png"));
  EXPECT_FALSE(cache.contains("shared.png"));
  EXPECT_TRUE(cache.contains("b.png"));
  EXPECT_TRUE(cache.contains("generated"));

  // An image that went is loaded again, from its file, when a later scene shows it.
  const long long loads = cache.loadCount();
  auto again = Sprite::create("a.png");
  ASSERT_NE(again->getTexture(), nullptr);
  EXPECT_EQ(again->getContentSize(), Size(4, 4));
  EXPECT_EQ(cache.loadCount(), loads + 1);
}

TEST_F(TextureRelease, AFrameAnimationLoadsItsFramesWhenMadeAndKeepsThemThroughASceneChange) {
  auto scene = sceneOf({"a.png"});
  auto sprite = Sprite::create("a.png");
  scene->addChild(sprite.get());
  const long long before = cache.loadCount();
  // Two loops over three frames and a missing one (skipped, the previous image stays).
  RefPtr<Action> animation = Animate({"f1.png", "missing.png", "f2.png", "f3.png"}, 0.1f, 2);
  EXPECT_EQ(cache.loadCount(), before + 3);
  h.run(scene);
  sprite->runAction(animation);

  // A scene pushed over and popped again in the middle of play: the sweeps keep the frames.
  Director::instance().pushScene(sceneOf({"b.png"}));
  h.ticks(1);
  Director::instance().popScene();
  h.ticks(1);
  const long long running = cache.loadCount();
  std::vector<std::string> shown;
  for (int i = 0; i < 60; ++i) {
    h.ticks(1);
    if (shown.empty() || shown.back() != sprite->getTextureFile()) shown.push_back(sprite->getTextureFile());
  }
  EXPECT_EQ(cache.loadCount(), running) << "no frame is opened or decoded while it plays";
  EXPECT_EQ(shown, (std::vector<std::string>{"f1.png", "f2.png", "f3.png", "f1.png", "f2.png", "f3.png"}));
  EXPECT_EQ(sprite->getTexture(), cache.get("f3.png").get());
}

}  // namespace
TEST_F(TextureRelease, ImagesAKeptListLoadsWhenTheSceneIsMadeStayUntilItEndsAndAreNotLoadedAgain) {
  auto first = sceneOf({});
  first->keepTextures({"a.png", "b.png", "nowhere.png"});
  EXPECT_EQ(first->getKeptTextures().size(), 2u);
  h.run(first);
  h.ticks(2);
  EXPECT_TRUE(cache.contains("a.png"));
  EXPECT_TRUE(cache.contains("b.png"));

  // Shown later in play: found in the cache, no file read.
  const long long loads = cache.loadCount();
  first->addChild(Sprite::create("b.png").get());
  EXPECT_EQ(cache.loadCount(), loads);

  // The scene ended: what it kept goes with it.
  Director::instance().replaceScene(sceneOf({"shared.png"}));
  first = nullptr;
  h.ticks(2);
  EXPECT_FALSE(cache.contains("a.png"));
  EXPECT_FALSE(cache.contains("b.png"));
}

}  // namespace mew
