// The synthesiser's guarantees: the same sound every run, loops without a seam, a clear failure
// when a file cannot be written, one loudness without clipping, and voices that are voices (a
// meow has harmonics shaped by moving formants, a purr is a low pulsed rumble).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "assets/sounds/Mp3Encoder.h"
#include "assets/sounds/SoundRecipes.h"
#include "assets/sounds/Synth.h"

namespace {

using mew::sound::kSampleRate;
using mew::sound::Mp3Encoder;
using mew::sound::SoundBuffer;
using mew::sound::SoundRecipes;

// Power spectrum of `len` samples (a power of two) from `from`, Hann-windowed; bin k is k * rate / len Hz.
std::vector<double> spectrum(const SoundBuffer& s, size_t from, size_t len) {
  std::vector<std::complex<double>> a(len);
  for (size_t i = 0; i < len && from + i < s.size(); ++i)
    a[i] = s[from + i] * (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(len)));
  for (size_t i = 1, j = 0; i < len; ++i) {
    size_t bit = len >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t n = 2; n <= len; n <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * M_PI / static_cast<double>(n));
    for (size_t i = 0; i < len; i += n) {
      std::complex<double> wk(1.0);
      for (size_t k = 0; k < n / 2; ++k, wk *= w) {
        const auto u = a[i + k], v = a[i + k + n / 2] * wk;
        a[i + k] = u + v;
        a[i + k + n / 2] = u - v;
      }
    }
  }
  std::vector<double> p(len / 2);
  for (size_t k = 0; k < len / 2; ++k) p[k] = std::norm(a[k]);
  return p;
}

double binHz(size_t len) { return static_cast<double>(kSampleRate) / static_cast<double>(len); }

// Share of the spectrum's power between two frequencies.
double bandShare(const std::vector<double>& p, size_t len, double lo, double hi) {
  double in = 0, all = 0;
  for (size_t k = 1; k < p.size(); ++k) {
    all += p[k];
    if (k * binHz(len) >= lo && k * binHz(len) < hi) in += p[k];
  }
  return in / all;
}

// Strongest power within `halfWidth` Hz of `hz`.
double around(const std::vector<double>& p, size_t len, double hz, double halfWidth) {
  double best = 0;
  for (size_t k = static_cast<size_t>((hz - halfWidth) / binHz(len));
       k <= (hz + halfWidth) / binHz(len) && k < p.size(); ++k)
    best = std::max(best, p[k]);
  return best;
}

std::vector<char> bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundSynth, RenderingIsDeterministic) {
  for (const char* name : {"New_Cat_Happ_2.mp3", "soap rub.mp3", "Sparkle.mp3", "WKP_Eat1.mp3"}) {
    SCOPED_TRACE(name);
    const auto* recipe = SoundRecipes::find(name);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(SoundRecipes::render(*recipe).samples(), SoundRecipes::render(*recipe).samples());
  }
}

TEST(SoundSynth, EncodingIsDeterministicAndAtomic) {
  const auto dir = std::filesystem::temp_directory_path() / ("mew_sound_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const SoundBuffer s = SoundRecipes::render(*SoundRecipes::find("Tap_Button.mp3"));
  std::string error;
  ASSERT_TRUE(Mp3Encoder::write(s, (dir / "a.mp3").string(), 96, error)) << error;
  ASSERT_TRUE(Mp3Encoder::write(s, (dir / "b.mp3").string(), 96, error)) << error;
  EXPECT_EQ(bytesOf(dir / "a.mp3"), bytesOf(dir / "b.mp3"));
  EXPECT_GT(bytesOf(dir / "a.mp3").size(), 400u);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.mp3.part"));
  std::filesystem::remove_all(dir);
}

TEST(SoundSynth, WritingIntoAMissingFolderFailsWithAMessage) {
  const SoundBuffer s(0.1);
  std::string error;
  EXPECT_FALSE(Mp3Encoder::write(s, "/nonexistent-folder/x.mp3", 96, error));
  EXPECT_NE(error.find("/nonexistent-folder/x.mp3"), std::string::npos) << error;
}

// A loop's last sample must run into its first as smoothly as neighbouring samples do inside it:
// continuous in value (the step across the seam) and in slope (the change of step across it).
TEST(SoundSynth, LoopsHaveNoSeam) {
  int loops = 0;
  for (const auto& recipe : SoundRecipes::all()) {
    if (!recipe.loop) continue;
    ++loops;
    SCOPED_TRACE(recipe.file);
    const SoundBuffer s = SoundRecipes::render(recipe);
    const size_t n = s.size();
    ASSERT_GT(n, 1000u);
    auto at = [&](size_t i) { return static_cast<double>(s[i % n]); };
    std::vector<double> steps, bends;
    for (size_t i = 1; i + 1 < n; ++i) {
      steps.push_back(std::fabs(at(i) - at(i - 1)));
      bends.push_back(std::fabs(at(i + 1) - 2 * at(i) + at(i - 1)));
    }
    auto p99 = [](std::vector<double>& v) {
      std::nth_element(v.begin(), v.begin() + v.size() * 99 / 100, v.end());
      return v[v.size() * 99 / 100];
    };
    EXPECT_LE(std::fabs(at(0) - at(n - 1)), p99(steps) * 1.5);
    EXPECT_LE(std::fabs(at(0) - 2 * at(n - 1) + at(n - 2)), p99(bends) * 1.5);
    EXPECT_LE(std::fabs(at(1) - 2 * at(0) + at(n - 1)), p99(bends) * 1.5);
  }
  EXPECT_GE(loops, 5);
}

// A meow on a held pitch: the spectrum is a row of harmonics of that pitch standing well clear of
// the gaps between them (a voice, not noise), with real energy from 1 to 4 kHz (not a lone sine),
// and its vowel moves: the "ee" early on is brighter than the rounded "ow" at the end.
TEST(SoundSynth, MeowHasHarmonicsAndMovingFormants) {
  mew::sound::Rng rng(7);
  const double f0 = 600;
  const SoundBuffer m = mew::sound::meow(1.0, {{0, f0}, {1, f0}}, rng, 0.06, true, 0.0);
  const size_t len = 4096;
  const auto mid = spectrum(m, static_cast<size_t>(0.4 * kSampleRate), len);
  const double strongest = *std::max_element(mid.begin(), mid.end());
  int harmonics = 0;
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const double on = around(mid, len, k * f0, 25);
    const double between = around(mid, len, (k + 0.5) * f0, 40);
    EXPECT_GT(on, between * 30) << "harmonic " << k << " does not stand out";
    if (on > strongest * 1e-3) ++harmonics;
  }
  EXPECT_GE(harmonics, 5) << "too few harmonics within 30 dB of the strongest";
  EXPECT_GT(bandShare(mid, len, 1000, 4000), 0.3);

  const auto ee = spectrum(m, static_cast<size_t>(0.12 * kSampleRate), len);
  const auto ow = spectrum(m, static_cast<size_t>(0.86 * kSampleRate), len);
  // "ee" has its second formant high, "ow" both low: the 2-4 kHz share falls as the mouth rounds.
  EXPECT_GT(bandShare(ee, len, 2000, 4000), bandShare(ow, len, 2000, 4000) * 2)
      << "the vowel does not move from ee to ow";
}

// Every kitten voice the game plays is a voice: no single tone holding most of its power, and a
// good share of it in the 1-4 kHz band where a cat's formants lie.
TEST(SoundSynth, KittenVoicesAreNotWhistles) {
  for (const char* name :
       {"New_Cat_Happ_1.mp3", "New_Cat_Happ_3.mp3", "New_Cat_Sad.mp3", "Cat_Expression_meow1.mp3",
        "Cat_Expression_meow2.mp3", "WKP_Chracter_Hungry.mp3", "WKP_Eat_Laugh.mp3"}) {
    SCOPED_TRACE(name);
    const auto* recipe = SoundRecipes::find(name);
    ASSERT_NE(recipe, nullptr);
    const SoundBuffer s = SoundRecipes::render(*recipe);
    const size_t len = 4096;
    const auto p = spectrum(s, std::min(s.size() / 3, s.size() - len), len);
    const size_t top = static_cast<size_t>(std::max_element(p.begin(), p.end()) - p.begin());
    EXPECT_LT(bandShare(p, len, (top - 3.0) * binHz(len), (top + 4.0) * binHz(len)), 0.7)
        << "one tone holds the sound";
    EXPECT_GT(bandShare(p, len, 1000, 4000), 0.25);
  }
}

// A purr: its power below 1 kHz, and its loudness pulsing at the purr's rate.
TEST(SoundSynth, PurrIsALowPulsedRumble) {
  mew::sound::Rng rng(3);
  const double rate = 25;
  const SoundBuffer p = mew::sound::purr(1.0, rate, rng);
  const size_t len = 32768;
  EXPECT_GT(bandShare(spectrum(p, 0, len), len, 40, 1000), 0.85);
  // Envelope in 1 ms steps: correlated with itself one pulse later, anti-correlated half a pulse later.
  std::vector<double> env;
  for (size_t at = 0; at + 44 <= p.size(); at += 44) {
    double e = 0;
    for (size_t i = at; i < at + 44; ++i) e += p[i] * p[i];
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
  const size_t pulse = static_cast<size_t>(1000.0 / rate / 1.0023 + 0.5);  // 1 ms steps are 44 samples
  EXPECT_GT(corr(pulse), 0.3);
  EXPECT_LT(corr(pulse / 2), 0.0);
}

// levelTo: a quiet tone and a train of sharp taps come out at the same loudness, neither beyond
// the ceiling; a loop keeps its seam smooth when its peaks are limited; a lone one-sample click,
// which no gain could make that loud, stops at the ceiling instead of clipping.
TEST(SoundSynth, LevellingGivesOneLoudnessWithinTheCeiling) {
  SoundBuffer tone = mew::sound::sine(0.5, mew::sound::constant(440), mew::sound::constant(0.01));
  SoundBuffer taps(0.5);
  for (int i = 0; i < 10; ++i)
    taps.mix(mew::sound::sine(0.02, mew::sound::constant(2000), mew::sound::pluckEnvelope(0.0002, 0.002)),
             i * 0.05);
  taps.resize(0.5);
  SoundBuffer loop = mew::sound::sine(0.5, mew::sound::constant(100), mew::sound::constant(0.3));
  loop.mix(taps, 0.0, 0.7);
  for (SoundBuffer* s : {&tone, &taps, &loop}) {
    mew::sound::levelTo(*s, -16.0, 0.89, s == &loop);
    EXPECT_NEAR(mew::sound::loudness(*s), -16.0, 0.5);
    EXPECT_LE(s->peak(), 0.89);
  }
  EXPECT_LT(std::fabs(loop[0] - loop[loop.size() - 1]), 0.05);

  SoundBuffer click(0.5);
  click[1000] = 0.1f;
  mew::sound::levelTo(click, -16.0, 0.89, false);
  EXPECT_LE(click.peak(), 0.89);
  EXPECT_GT(click.peak(), 0.8);
  EXPECT_LT(mew::sound::loudness(SoundBuffer(0.2)), -100.0) << "silence is silent, not an error";
}

TEST(SoundSynth, WrapFoldsTheTailOntoTheStart) {
  SoundBuffer b(0.0);
  b.mix(SoundBuffer(1.0), 0.0);
  SoundBuffer tail(0.5);
  for (size_t i = 0; i < tail.size(); ++i) tail[i] = 0.25f;
  b.mix(tail, 0.75);  // runs 0.25 s past the end
  b.wrapInto(mew::sound::kSampleRate);
  EXPECT_EQ(b.size(), static_cast<size_t>(mew::sound::kSampleRate));
  EXPECT_FLOAT_EQ(b[0], 0.25f);                            // the folded tail
  EXPECT_FLOAT_EQ(b[mew::sound::kSampleRate / 2], 0.0f);   // untouched middle
  EXPECT_FLOAT_EQ(b[mew::sound::kSampleRate - 1], 0.25f);  // the tail itself
}

}  // namespace
