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

struct SoundRecipe {
  std::string file;                          // exact file name, spaces and case kept
  std::function<SoundBuffer(Rng&)> make;     // raw synthesis
  double level = 0.85;                       // final peak level, 0..1
  bool loop = false;                         // made to repeat seamlessly (no edge fades)
  double loopFade = 0.06;                    // seconds of the end blended into the start of a loop
};

class SoundRecipes {
 public:
  static const std::vector<SoundRecipe>& all();
  static const SoundRecipe* find(const std::string& file);
  // Synthesises one sound: raw recipe, then edge fades (one-shots) and the recipe's level.
  static SoundBuffer render(const SoundRecipe& recipe);
};

}  // namespace mew::sound
