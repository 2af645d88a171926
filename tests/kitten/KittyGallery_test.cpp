// The kitten drawn by the engine on the software renderer, the way the scenes show it: at the
// care scene's placement it must fill a sensible part of the screen, and poses must look
// different from each other. The frames are also written to <build>/kitty_gallery/ for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/sdl/SdlView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/kitten/KittyNames.h"

using namespace mew;

namespace {

constexpr int kW = 640, kH = 1136;
const Color4B kBackground{200, 230, 255, 255};

struct Kitten {
  Vec2 at;
  float scale;
  std::string animation;
  float time;
  std::vector<std::string> wear;  // slots shown (all state and wardrobe slots start hidden)
  float rotation = 0;
  bool defaultBottom = true;  // the bottom the kitten wears when none is put on
};

class KittyGallery : public ::testing::Test {
 protected:
  void SetUp() override {
    Director::instance().reset();
    FileUtils::shared().addSearchPath(MEW_ASSET_DIR);
    SdlView::Options o;
    o.headless = true;
    o.size = Size(kW, kH);
    o.renderer = "software";
    std::string error;
    view_ = SdlView::open("kitty", o, error);
    ASSERT_TRUE(view_) << error;
    std::filesystem::create_directories(outDir());
  }
  void TearDown() override {
    Director::instance().reset();
    view_.reset();
  }
  static std::string outDir() { return std::string(MEW_BINARY_DIR) + "/kitty_gallery"; }

  // Shows the kittens, advances their animations, reads the frame back and saves it.
  void render(const std::vector<Kitten>& kittens, const std::string& file) {
    Director::instance().reset();
    SkeletonCache::shared().clear();  // its atlases hold textures of the cache just reset
    auto scene = Scene::create();
    scene->addChild(LayerColor::create(kBackground).get(), -100);
    std::vector<SkeletonAnimation*> nodes;
    for (const Kitten& k : kittens) {
      auto node = SkeletonAnimation::createWithJsonFile("Kitty.json", "Kitty.atlas", 1);
      ASSERT_TRUE(node->isValid());
      node->setPosition(k.at);
      node->setScale(k.scale);
      node->setRotation(k.rotation);
      std::vector<std::string> hidden = kitty_test::stateSlots();
      for (const std::string& w : kitty_test::wardrobeSlots()) hidden.push_back(w);
      for (const std::string& s : hidden) node->setSlotAlpha(s, 0);
      node->setSlotAlpha("Default_Bottom", k.defaultBottom ? 1 : 0);
      for (const std::string& s : k.wear) node->setSlotAlpha(s, 1);
      node->setAnimation(0, k.animation, true);
      scene->addChild(node.get());
      nodes.push_back(node.get());
    }
    Director::instance().runWithScene(scene);
    Director::instance().tick(0);
    // Each node advances its own animation to its time.
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i]->update(kittens[i].time);
    ASSERT_TRUE(view_->readPixels(pixels_, w_, h_));
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_ARGB8888);
    IMG_SavePNG(s, (outDir() + "/" + file).c_str());
    SDL_FreeSurface(s);
  }

  // The rows (in design y, up) that differ from the background.
  std::pair<int, int> coveredRows() const {
    int top = -1, bottom = -1;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x)
        if ((pixels_[size_t(y) * w_ + x] & 0xFFFFFF) != 0xC8E6FF) {
          if (top < 0) top = y;
          bottom = y;
          break;
        }
    return {kH - bottom, kH - top};
  }
  size_t differingPixels(const std::vector<uint32_t>& other) const {
    size_t n = 0;
    for (size_t i = 0; i < pixels_.size() && i < other.size(); ++i) n += pixels_[i] != other[i];
    return n;
  }

  std::unique_ptr<SdlView> view_;
  std::vector<uint32_t> pixels_;
  int w_ = 0, h_ = 0;
};

// At the care scene's placement, (309, 160) at scale 0.6, the kitten stands on the floor and
// reaches about two thirds of the way up the screen.
TEST_F(KittyGallery, FillsASensiblePartOfTheScreen) {
  render({{{309, 160},
           0.6f,
           "idle_Normal",
           0.2f,
           {"Top_1", "L_Sleeve_1", "R_Sleeve_1", "Bottom_1", "L_Shoes_1", "R_Shoes_1"}}},
         "care_placement.png");
  const auto [low, high] = coveredRows();
  EXPECT_NEAR(low, 160, 30);
  EXPECT_GT(high, 800);
  EXPECT_LT(high, 1000);
}

TEST_F(KittyGallery, PosesLookDifferent) {
  std::vector<std::vector<uint32_t>> frames;
  for (const std::string& a : kitty_test::animations()) {
    render({{{320, 160}, 0.6f, a, 0.5f, {}}}, "pose_" + a + ".png");
    frames.push_back(pixels_);
  }
  for (size_t i = 0; i < frames.size(); ++i)
    for (size_t j = i + 1; j < frames.size(); ++j) {
      pixels_ = frames[i];
      EXPECT_GT(differingPixels(frames[j]), 800u)
          << kitty_test::animations()[i] << " vs " << kitty_test::animations()[j];
    }
}

// The dizzy stars over a hit rat: shown at the rat's position less 120 at Item_Scale, they
// circle above it.
TEST_F(KittyGallery, DizzyStarsCircleAboveTheOrigin) {
  Director::instance().reset();
  SkeletonCache::shared().clear();
  auto scene = Scene::create();
  scene->addChild(LayerColor::create(kBackground).get(), -100);
  auto stars = SkeletonAnimation::createWithJsonFile("Circle_animation.json", "Circle_animation.atlas", 1);
  ASSERT_TRUE(stars->isValid());
  stars->setPosition(320, 400);
  stars->setScale(0.6f);
  stars->setTimeScale(2);
  ASSERT_TRUE(stars->setAnimation(0, "smash_hammer_Animation", true));
  scene->addChild(stars.get());
  Director::instance().runWithScene(scene);
  Director::instance().tick(0);
  stars->update(0.3f);
  ASSERT_TRUE(view_->readPixels(pixels_, w_, h_));
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_ARGB8888);
  IMG_SavePNG(s, (outDir() + "/dizzy_stars.png").c_str());
  SDL_FreeSurface(s);
  const auto [low, high] = coveredRows();
  EXPECT_GT(low, 400 + 100);  // all of it above the origin: over the rat's head
  EXPECT_LT(high, 400 + 300);
}

// Contact sheets for a look: every pose, and every item of each family.
TEST_F(KittyGallery, ContactSheets) {
  std::vector<Kitten> poses;
  const auto names = kitty_test::animations();
  for (size_t i = 0; i < names.size(); ++i)
    poses.push_back({{75.0f + 122.0f * (i % 5), 640.0f - 500.0f * (i / 5)}, 0.2f, names[i], 0.5f, {}});
  render(poses, "sheet_poses.png");
  for (const char* family : {"Top_", "Bottom_", "L_Shoes_", "Specs_", "Cap_", "Necklace_"}) {
    std::vector<Kitten> items;
    for (int n = 1; n <= 10; ++n) {
      std::vector<std::string> wear = {family + std::to_string(n)};
      const std::string f = family;
      if (f == "Top_")
        wear = {"Top_" + std::to_string(n), "L_Sleeve_" + std::to_string(n), "R_Sleeve_" + std::to_string(n)};
      if (f == "L_Shoes_") wear.push_back("R_Shoes_" + std::to_string(n));
      items.push_back({{75.0f + 122.0f * ((n - 1) % 5), 640.0f - 500.0f * ((n - 1) / 5)},
                       0.2f,
                       "idle_Normal",
                       0.2f,
                       wear});
    }
    render(items, std::string("sheet_") + family + ".png");
  }
  // Whole outfits as the dress-up scene puts them on: item n of every family (a top with its
  // sleeves, both shoes), then mixed ones, so that items can be seen together.
  const int mixes[12][6] = {{1, 1, 1, 1, 1, 1},       {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3},
                            {4, 4, 4, 4, 4, 4},       {5, 5, 5, 5, 5, 5}, {6, 6, 6, 6, 6, 6},
                            {7, 7, 7, 7, 7, 7},       {8, 8, 8, 8, 8, 8}, {9, 9, 9, 9, 9, 9},
                            {10, 10, 10, 10, 10, 10}, {4, 9, 2, 5, 7, 3}, {10, 8, 6, 9, 1, 5}};
  std::vector<Kitten> outfits;
  for (int k = 0; k < 12; ++k) {
    const int* m = mixes[k];
    std::vector<std::string> wear;
    for (const char* slot : {"Top_", "L_Sleeve_", "R_Sleeve_"}) wear.push_back(slot + std::to_string(m[0]));
    wear.push_back("Bottom_" + std::to_string(m[1]));
    for (const char* slot : {"L_Shoes_", "R_Shoes_"}) wear.push_back(slot + std::to_string(m[2]));
    wear.push_back("Specs_" + std::to_string(m[3]));
    wear.push_back("Cap_" + std::to_string(m[4]));
    wear.push_back("Necklace_" + std::to_string(m[5]));
    Kitten kitten{{85.0f + 157.0f * (k % 4), 760.0f - 370.0f * (k / 4)}, 0.25f, "idle_Normal", 0.2f, wear};
    kitten.defaultBottom = false;
    outfits.push_back(kitten);
  }
  render(outfits, "sheet_outfits.png");
  // Four of them at the dress-up scene's size.
  std::vector<Kitten> close;
  for (int k : {7, 10, 3, 11}) {
    Kitten kitten = outfits[k];
    kitten.at = {165.0f + 315.0f * (close.size() % 2), 600.0f - 560.0f * (close.size() / 2)};
    kitten.scale = 0.45f;
    close.push_back(kitten);
  }
  render(close, "sheet_outfits_close.png");
  // One outfit through the dress-up scene's idle animations, at three moments each: the items
  // must move with the body.
  std::vector<Kitten> motion;
  const char* idles[4] = {"idle_Happy", "Ear_Move", "idle_jump", "idle_Normal"};
  for (int k = 0; k < 12; ++k) {
    Kitten kitten = outfits[11];
    kitten.at = {85.0f + 157.0f * (k % 4), 760.0f - 370.0f * (k / 4)};
    kitten.animation = idles[k % 4];
    kitten.time = 0.15f + 0.35f * (k / 4);
    motion.push_back(kitten);
  }
  render(motion, "sheet_outfit_motion.png");
  SUCCEED();
}

// Every animation at twelve moments of its length, one sheet each ("sheet_anim_<name>.png",
// read left to right, top to bottom) with four of them close up ("sheet_close_<name>.png"), and an outfit
// through every animation at three moments: joints, idle life and clothes are judged on these frame by frame.
TEST_F(KittyGallery, AnimationSheets) {
  for (const std::string& name : kitty_test::animations()) {
    auto probe = SkeletonAnimation::createWithJsonFile("Kitty.json", "Kitty.atlas", 1);
    ASSERT_TRUE(probe->isValid());
    const float length = probe->findAnimationDuration(name);
    ASSERT_GT(length, 0) << name;
    std::vector<Kitten> frames;
    for (int i = 0; i < 12; ++i)
      frames.push_back(
          {{80.0f + 160.0f * (i % 4), 800.0f - 370.0f * (i / 4)}, 0.22f, name, length * i / 12.0f, {}});
    render(frames, "sheet_anim_" + name + ".png");
    // Four of those moments large enough to see the joints.
    std::vector<Kitten> close;
    for (int i = 0; i < 4; ++i)
      close.push_back({{160.0f + 320.0f * (i % 2), 610.0f - 560.0f * (i / 2)},
                       0.4f,
                       name,
                       length * (0.5f + 3 * i) / 12.0f,
                       {}});
    render(close, "sheet_close_" + name + ".png");
  }
  std::vector<Kitten> dressed;
  const auto names = kitty_test::animations();
  for (size_t i = 0; i < names.size() * 2; ++i) {
    const std::string& name = names[i / 2];
    Kitten k{{64.0f + 128.0f * (i % 5), 860.0f - 260.0f * (i / 5)}, 0.18f, name, 0.35f + 0.8f * (i % 2), {}};
    for (const char* slot : {"Top_", "L_Sleeve_", "R_Sleeve_"}) k.wear.push_back(slot + std::string("3"));
    for (const char* slot : {"Bottom_6", "L_Shoes_2", "R_Shoes_2", "Specs_4", "Cap_7", "Necklace_3"})
      k.wear.push_back(slot);
    k.defaultBottom = false;
    dressed.push_back(k);
  }
  render(dressed, "sheet_outfit_every_animation.png");
  SUCCEED();
}

}  // namespace
