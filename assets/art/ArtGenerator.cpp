// Draws every image of every registered recipe table into the output folder and writes the
// list of files it made (see OutputFolder: stale files of earlier runs are removed).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "assets/common/OutputFolder.h"
#include "assets/common/Recipe.h"

using mew::art::OutputFolder;
using mew::art::RecipeTable;

int main(int argc, char** argv) {
  std::string out, manifest, only;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0)
      out = argv[i + 1];
    else if (std::strcmp(argv[i], "--manifest") == 0)
      manifest = argv[i + 1];
    else if (std::strcmp(argv[i], "--only") == 0)
      only = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: %s --out DIR [--manifest FILE] [--only NAME_PREFIX]\n", argv[0]);
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  // --only draws a subset for quick iteration and leaves the manifest alone.
  OutputFolder folder(out, only.empty() ? manifest : std::string());
  for (const RecipeTable* table : RecipeTable::all())
    for (const auto& recipe : table->recipes())
      if (only.empty() || recipe.file.rfind(only, 0) == 0) folder.render(recipe);
  size_t count = folder.finish();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("art: %zu images in %.0f ms\n", count, ms);
  return folder.failures() ? 1 : 0;
}
