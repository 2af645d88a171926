// Every generated sound file decodes through SDL2_mixer (the engine's audio path), is audible at
// the one common loudness, and has a length that suits what it accompanies; the music loops
// without a click once decoded.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "assets/sounds/SoundRecipes.h"
#include "assets/sounds/Synth.h"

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
  double peak = 0;               // 0..1 of full scale
  mew::sound::SoundBuffer mono;  // left and right averaged, as the synthesiser made it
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
    d.mono = mew::sound::SoundBuffer(static_cast<double>(count / channels) / mew::sound::kSampleRate);
    for (size_t i = 0; i < d.mono.size(); ++i) {
      double sum = 0;
      for (int c = 0; c < channels; ++c) sum += s[i * channels + c];
      d.mono[i] = static_cast<float>(sum / channels / 32768.0);
    }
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
    // One loudness for all: no effect that makes a child reach for the volume, none lost under
    // the others. The band allows for what MP3 coding changes.
    EXPECT_NEAR(mew::sound::loudness(d.mono), mew::sound::kLoudnessDb, 1.0);
    EXPECT_LT(d.peak, 0.999) << "clipped";
    EXPECT_GE(d.seconds, 0.05);
    EXPECT_LE(d.seconds, 60.0);
    if (name != "MainBgSound.mp3") {
      EXPECT_LE(d.seconds, 5.0) << "an effect should be short";
    }
  }
}

// The music restarts from its first sample as soon as its last has played. Decoded as the game
// decodes it, it must be the synthesised loop sample for sample: the same length (the encoder's
// delay and padding removed, no gap of silence at the seam) and, over its first and last 50 ms,
// no further from the synthesised samples than MP3 coding is anywhere else in the loop.
TEST_F(SoundFiles, MusicLoopsWithoutAClick) {
  const Decoded d = decode("MainBgSound.mp3");
  ASSERT_TRUE(d.ok) << Mix_GetError();
  const auto* recipe = mew::sound::SoundRecipes::find("MainBgSound.mp3");
  ASSERT_NE(recipe, nullptr);
  const mew::sound::SoundBuffer source = mew::sound::SoundRecipes::render(*recipe);
  const mew::sound::SoundBuffer& x = d.mono;
  ASSERT_EQ(x.size(), source.size()) << "the loop's length changed in coding";
  // Coding error against the local signal, in dB (higher is closer).
  auto snr = [&](size_t from, size_t len) {
    double sig = 0, err = 0;
    for (size_t i = from; i < from + len; ++i) {
      sig += static_cast<double>(source[i]) * source[i];
      err += (static_cast<double>(x[i]) - source[i]) * (x[i] - source[i]);
    }
    return 10 * std::log10(sig / std::max(err, 1e-20));
  };
  const size_t ms50 = mew::sound::kSampleRate / 20;
  std::vector<double> inside;
  for (size_t from = mew::sound::kSampleRate; from + 2 * ms50 < x.size(); from += mew::sound::kSampleRate / 2)
    inside.push_back(snr(from, ms50));
  const double worstInside = *std::min_element(inside.begin(), inside.end());
  EXPECT_GT(worstInside, 12.0) << "the coding itself is poor";
  EXPECT_GE(snr(0, ms50), worstInside - 1.0) << "the start differs from the loop as synthesised";
  EXPECT_GE(snr(x.size() - ms50, ms50), worstInside - 1.0) << "the end differs from the loop as synthesised";
}

// The music is bright and has a beat: real energy above 2 kHz, and its top end (the hi-hats and
// the brushed snare) pulsing on the eighth notes at 96 beats a minute.
TEST_F(SoundFiles, MusicHasBrightnessAndALightBeat) {
  const Decoded d = decode("MainBgSound.mp3");
  ASSERT_TRUE(d.ok) << Mix_GetError();
  mew::sound::SoundBuffer high = d.mono;
  mew::sound::highpass(high, mew::sound::constant(2000), 0.707);
  double all = 0, top = 0;
  for (size_t i = 0; i < d.mono.size(); ++i) all += d.mono[i] * d.mono[i], top += high[i] * high[i];
  EXPECT_GT(top / all, 0.06) << "little above 2 kHz";

  mew::sound::SoundBuffer hats = d.mono;
  mew::sound::highpass(hats, mew::sound::constant(6000), 0.707);
  // Envelope in 5 ms steps, then its autocorrelation at one eighth note against half of it.
  const size_t step = mew::sound::kSampleRate / 200;
  std::vector<double> env;
  for (size_t at = 0; at + step <= hats.size(); at += step) {
    double e = 0;
    for (size_t i = at; i < at + step; ++i) e += hats[i] * hats[i];
    env.push_back(e);
  }
  double mean = 0;
  for (double e : env) mean += e;
  mean /= static_cast<double>(env.size());
  auto corr = [&](size_t lag) {
    double c = 0, z = 0;
    for (size_t i = 0; i + lag < env.size(); ++i)
      c += (env[i] - mean) * (env[i + lag] - mean), z += (env[i] - mean) * (env[i] - mean);
    return c / z;
  };
  const size_t eighth = static_cast<size_t>(std::lround(60.0 / 96.0 / 2.0 * 200.0));  // in envelope steps
  EXPECT_GT(corr(eighth), 0.3);
  EXPECT_GT(corr(eighth), corr(eighth / 2) + 0.2) << "the top end does not pulse on the eighths";
}

// Sounds restarted by a timer (the rub throttles, the alarm, the radio) must last about as long
// as that timer, so that they neither stop early nor pile up on themselves.
TEST_F(SoundFiles, ThrottledRubSoundsLastAsLongAsTheirTimers) {
  const struct {
    const char* name;
    double seconds;
  } cases[] = {{"soap rub.mp3", 1.28},       {"Teeth brush.mp3", 1.26},
               {"Towel_RUB.mp3", 0.79},      {"Scretch_remove_Machine.mp3", 3.73},
               {"Brush_Particle.mp3", 0.86}, {"steam machine.mp3", 1.97},
               {"Cotton_rub.mp3", 0.63},     {"tOUNGE_cLEAN.mp3", 3.37},
               {"iron_move.mp3", 3.12},      {"WaterClean.mp3", 2.5},
               {"AlarmSound.mp3", 1.8},      {"DvdSound.mp3", 4.4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Decoded d = decode(c.name);
    ASSERT_TRUE(d.ok) << Mix_GetError();
    // The decoder may add up to about two MP3 frames of encoder delay and padding.
    EXPECT_NEAR(d.seconds, c.seconds, 0.08);
  }
}

}  // namespace
