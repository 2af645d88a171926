// The synthesiser's guarantees: the same sound every run, loops without a seam, and a clear
// failure when a file cannot be written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "assets/sounds/Mp3Encoder.h"
#include "assets/sounds/SoundRecipes.h"
#include "assets/sounds/Synth.h"

namespace {

using mew::sound::Mp3Encoder;
using mew::sound::SoundBuffer;
using mew::sound::SoundRecipes;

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

// A loop's last sample must run into its first as smoothly as neighbouring samples do inside it.
TEST(SoundSynth, LoopsHaveNoSeam) {
  int loops = 0;
  for (const auto& recipe : SoundRecipes::all()) {
    if (!recipe.loop) continue;
    ++loops;
    SCOPED_TRACE(recipe.file);
    const SoundBuffer s = SoundRecipes::render(recipe);
    ASSERT_GT(s.size(), 1000u);
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float typical = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s[0] - s[s.size() - 1]), typical * 1.5f);
  }
  EXPECT_GE(loops, 5);
}

TEST(SoundSynth, WrapFoldsTheTailOntoTheStart) {
  SoundBuffer b(0.0);
  b.mix(SoundBuffer(1.0), 0.0);
  SoundBuffer tail(0.5);
  for (size_t i = 0; i < tail.size(); ++i) tail[i] = 0.25f;
  b.mix(tail, 0.75);  // runs 0.25 s past the end
  b.wrapInto(mew::sound::kSampleRate);
  EXPECT_EQ(b.size(), static_cast<size_t>(mew::sound::kSampleRate));
  EXPECT_FLOAT_EQ(b[0], 0.25f);                                 // the folded tail
  EXPECT_FLOAT_EQ(b[mew::sound::kSampleRate / 2], 0.0f);        // untouched middle
  EXPECT_FLOAT_EQ(b[mew::sound::kSampleRate - 1], 0.25f);       // the tail itself
}

}  // namespace
