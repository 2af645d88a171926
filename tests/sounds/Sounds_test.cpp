// Every generated sound file decodes through SDL2_mixer (the engine's audio path), is audible,
// and has a length that suits what it accompanies.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "assets/sounds/SoundRecipes.h"

namespace {

const std::string kAssets = MEW_ASSET_DIR;

std::vector<std::string> manifest() {
  std::vector<std::string> names;
  std::ifstream in(kAssets + "/manifest/sounds.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

struct Decoded {
  bool ok = false;
  double seconds = 0;
  double peak = 0;  // 0..1 of full scale
};

class SoundFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  }
  static void TearDownTestSuite() {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
  }
  static Decoded decode(const std::string& name) {
    Decoded d;
    Mix_Chunk* chunk = Mix_LoadWAV((kAssets + "/" + name).c_str());
    if (!chunk) return d;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t count = chunk->alen / sizeof(Sint16);
    int peak = 0;
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    d.ok = true;
    d.seconds = static_cast<double>(count / channels) / freq;
    d.peak = peak / 32768.0;
    Mix_FreeChunk(chunk);
    return d;
  }
};

TEST_F(SoundFiles, ManifestListsEveryRecipeOnceAsMp3) {
  const std::vector<std::string> names = manifest();
  ASSERT_FALSE(names.empty()) << "no manifest in " << kAssets;
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size()) << "a name is listed twice";
  std::set<std::string> recipes;
  for (const auto& r : mew::sound::SoundRecipes::all()) recipes.insert(r.file);
  EXPECT_EQ(unique, recipes);
  for (const std::string& n : names) EXPECT_EQ(n.substr(n.size() - 4), ".mp3") << n;
  // Names keep their spaces and case exactly as the game spells them.
  EXPECT_TRUE(unique.count("curtain Open.mp3"));
  EXPECT_TRUE(unique.count("maker_pouring_sugar 2.mp3"));
  EXPECT_TRUE(unique.count("tOUNGE_cLEAN.mp3"));
}

TEST_F(SoundFiles, EveryFileDecodesAudibleWithASensibleLength) {
  for (const std::string& name : manifest()) {
    SCOPED_TRACE(name);
    const Decoded d = decode(name);
    ASSERT_TRUE(d.ok) << Mix_GetError();
    EXPECT_GT(d.peak, 0.2) << "too quiet";
    EXPECT_LT(d.peak, 1.0) << "clipped";
    EXPECT_GE(d.seconds, 0.05);
    EXPECT_LE(d.seconds, 60.0);
    if (name != "MainBgSound.mp3") {
      EXPECT_LE(d.seconds, 5.0) << "an effect should be short";
    }
  }
}

TEST_F(SoundFiles, MusicLoopLastsAtLeastThirtySeconds) {
  const Decoded d = decode("MainBgSound.mp3");
  ASSERT_TRUE(d.ok) << Mix_GetError();
  EXPECT_GE(d.seconds, 30.0);
}

// Sounds restarted by a timer (the rub throttles, the alarm, the radio) must last about as long
// as that timer, so that they neither stop early nor pile up on themselves.
TEST_F(SoundFiles, ThrottledRubSoundsLastAsLongAsTheirTimers) {
  const struct {
    const char* name;
    double seconds;
  } cases[] = {{"soap rub.mp3", 1.28},        {"Teeth brush.mp3", 1.26}, {"Towel_RUB.mp3", 0.79},
               {"Scretch_remove_Machine.mp3", 3.73}, {"Brush_Particle.mp3", 0.86}, {"steam machine.mp3", 1.97},
               {"Cotton_rub.mp3", 0.63},      {"tOUNGE_cLEAN.mp3", 3.37}, {"iron_move.mp3", 3.12},
               {"WaterClean.mp3", 2.5},       {"AlarmSound.mp3", 1.8},    {"DvdSound.mp3", 4.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = decode(c.name);
    ASSERT_TRUE(d.ok) << Mix_GetError();
    // The decoder may add up to about two MP3 frames of encoder delay and padding.
    EXPECT_NEAR(d.seconds, c.seconds, 0.08);
  }
}

}  // namespace
