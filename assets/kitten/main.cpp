// Draws the kitten and the dizzy-stars effect from their parts and writes each as a skeleton
// (JSON, text atlas, page images) into the asset directory, with this part's manifest.
#include <chrono>
#include <cstdio>
#include <string>

#include "assets/common/OutputFolder.h"
#include "assets/kitten/DizzyStars.h"
#include "assets/kitten/KittenAnimations.h"
#include "assets/kitten/KittenRig.h"
#include "assets/kitten/SkeletonWriter.h"

int main(int argc, char** argv) {
  std::string dir, manifest;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i];
    if (key == "--out")
      dir = argv[i + 1];
    else if (key == "--manifest")
      manifest = argv[i + 1];
  }
  if (dir.empty() || argc != 5) {
    std::fprintf(stderr, "usage: %s --out DIR --manifest FILE\n", argv[0]);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  mew::art::OutputFolder out(dir, manifest);
  const bool ok = mew::kitten::SkeletonWriter::write(mew::kitten::KittenRig::build(),
                                                     mew::kitten::KittenAnimations::build(), out) &&
                  mew::kitten::SkeletonWriter::write(mew::kitten::DizzyStars::build(),
                                                     mew::kitten::DizzyStars::animations(), out);
  const size_t made = out.finish();
  if (!ok || out.failures() > 0) return 1;
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("kitten: %zu files in %.2f s\n", made, took);
  return 0;
}
