// The table of every sound file the game plays, each with the recipe that synthesises it.
// A recipe is chosen for what the sound accompanies (a tap, a rub, a kitten's voice, a machine…);
// render() gives the finished, levelled sound, identical on every run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/sounds/Rng.h"
#include "assets/sounds/SoundBuffer.h"

namespace mew::sound {

// Every sound comes out at this one loudness (see loudness() in Synth.h), no sample beyond the
// ceiling (kept under full scale so that the MP3 decoder's small overshoots do not clip).
constexpr double kLoudnessDb = -16.0;
constexpr double kPeakCeiling = 0.89;

struct SoundRecipe {
  std::string file;                       // exact file name, spaces and case kept
  std::function<SoundBuffer(Rng&)> make;  // raw synthesis
  bool loop = false;                      // made to repeat seamlessly (no edge fades)
  double loopFade = 0.06;                 // seconds of the end blended into the start of a loop
};

class SoundRecipes {
 public:
  static const std::vector<SoundRecipe>& all();
  static const SoundRecipe* find(const std::string& file);
  // Synthesises one sound: raw recipe, then edge fades (one-shots), then the common loudness.
  static SoundBuffer render(const SoundRecipe& recipe);
};

}  // namespace mew::sound
