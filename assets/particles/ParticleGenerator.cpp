// Writes every registered particle list as a plist, and the small textures they use (drawn
// from the recipe tables compiled into this generator), into the output folder.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "assets/common/OutputFolder.h"
#include "assets/particles/ParticleList.h"

using namespace mew::art;

int main(int argc, char** argv) {
  std::string out, manifest;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0)
      out = argv[i + 1];
    else if (std::strcmp(argv[i], "--manifest") == 0)
      manifest = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: %s --out DIR [--manifest FILE]\n", argv[0]);
    return 2;
  }
  OutputFolder folder(out, manifest);
  std::set<std::string> textures;
  for (const RecipeTable* table : RecipeTable::all())
    for (const auto& recipe : table->recipes())
      if (folder.render(recipe)) textures.insert(recipe.file);
  int missingTextures = 0;
  for (const ParticleTable* table : ParticleTable::all())
    for (const auto& e : table->emitters()) {
      if (!textures.count(e.texture)) {
        std::fprintf(stderr, "%s: texture '%s' is not drawn by any particle texture recipe\n", e.file.c_str(),
                     e.texture.c_str());
        ++missingTextures;
      }
      folder.writeText(e.file, toPlist(e));
    }
  size_t count = folder.finish();
  std::printf("particles: %zu files\n", count);
  return folder.failures() || missingTextures ? 1 : 0;
}
