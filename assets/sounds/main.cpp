// Writes every sound of the game as MP3 into the asset directory, then this part's manifest (one
// file name a line), removing files that the previous run listed and this one no longer makes.
// Sounds are synthesised and encoded on all cores.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "assets/sounds/Mp3Encoder.h"
#include "assets/sounds/SoundRecipes.h"

using mew::sound::Mp3Encoder;
using mew::sound::SoundRecipe;
using mew::sound::SoundRecipes;

// Renders and encodes the recipes on a pool of threads that draw indices from one shared atomic
// counter, and only then touches the file list. Any failed recipe ends the run with 1 once all
// workers have joined, before old files are removed or the manifest is replaced. The old manifest
// has to be read before the new one takes its place, since it is the only record of what the
// previous run made. Wrong arguments end with 2.
int main(int argc, char** argv) {
  std::string dir, manifest;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--out")
      dir = argv[i + 1];
    else if (key == "--manifest")
      manifest = argv[i + 1];
  }
  // With argc fixed at 5 there are exactly two pairs, so an unknown key, or the same key twice,
  // leaves one of the strings empty and ends here.
  if (dir.empty() || manifest.empty() || argc != 5) {
    std::fprintf(stderr, "usage: %s --out DIR --manifest FILE\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::filesystem::create_directories(std::filesystem::path(manifest).parent_path(), ec);
  const auto started = std::chrono::steady_clock::now();
  const std::vector<SoundRecipe>& recipes = SoundRecipes::all();

  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex report;
  std::vector<double> seconds(recipes.size(), 0.0);
  auto work = [&]() {
    // next++ hands each index to one worker; a worker leaves when the index it draws is past the
    // end.
    for (size_t i = next++; i < recipes.size(); i = next++) {
      const SoundRecipe& recipe = recipes[i];
      const mew::sound::SoundBuffer sound = SoundRecipes::render(recipe);
      // Needs no lock: the vector has its full size beforehand and each index belongs to one
      // worker.
      seconds[i] = sound.duration();
      std::string error;
      const int kbps = recipe.file == "MainBgSound.mp3" ? 128 : 96;
      if (!Mp3Encoder::write(sound, dir + "/" + recipe.file, kbps, error)) {
        std::lock_guard<std::mutex> lock(report);
        std::fprintf(stderr, "%s: %s\n", recipe.file.c_str(), error.c_str());
        failed = true;
      }
    }
  };
  // hardware_concurrency() may return 0, which would start no worker at all.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < std::min<size_t>(cores, recipes.size()); ++i) workers.emplace_back(work);
  for (std::thread& t : workers) t.join();
  if (failed) return 1;

  std::set<std::string> made;
  for (const SoundRecipe& r : recipes) made.insert(r.file);
  {
    std::ifstream old(manifest);
    for (std::string line; std::getline(old, line);)
      if (!line.empty() && line.find('/') == std::string::npos && !made.count(line))
        std::filesystem::remove(std::filesystem::path(dir) / line, ec);
  }
  {
    std::ofstream out(manifest + ".part", std::ios::trunc);
    for (const SoundRecipe& r : recipes) out << r.file << '\n';
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", manifest.c_str());
      return 1;
    }
  }
  // The stream has closed with its block, so the whole list is in the .part file before it takes
  // the manifest's name.
  if (std::rename((manifest + ".part").c_str(), manifest.c_str()) != 0) {
    std::fprintf(stderr, "cannot write %s\n", manifest.c_str());
    return 1;
  }
  double total = 0.0;
  for (double s : seconds) total += s;
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("sounds: %zu files, %.1f s of audio, in %.2f s\n", recipes.size(), total, took);
  return 0;
}
