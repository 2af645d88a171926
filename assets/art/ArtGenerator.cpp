// Draws every image of every registered recipe table into the output folder and writes the
// list of files it made. Files that an earlier run made but no recipe names any more are
// removed, so the folder never keeps stale art that would hide a missing recipe.
#include "assets/common/Canvas.h"
#include "assets/common/Recipe.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using mew::art::Canvas;
using mew::art::RecipeTable;

namespace {

std::set<std::string> readManifest(const fs::path& file) {
  std::set<std::string> names;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.insert(line);
  return names;
}

bool plainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out, manifest;
  std::string only;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--out") == 0) out = argv[i + 1];
    else if (std::strcmp(argv[i], "--manifest") == 0) manifest = argv[i + 1];
    else if (std::strcmp(argv[i], "--only") == 0) only = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: %s --out DIR [--manifest FILE] [--only NAME_PREFIX]\n", argv[0]);
    return 2;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  if (!manifest.empty()) fs::create_directories(manifest.parent_path(), ec);

  auto start = std::chrono::steady_clock::now();
  std::set<std::string> made;
  int failures = 0;
  for (const RecipeTable* table : RecipeTable::all()) {
    for (const auto& recipe : table->recipes()) {
      if (!plainFileName(recipe.file) || recipe.width <= 0 || recipe.height <= 0 || !recipe.draw) {
        std::fprintf(stderr, "%s: bad recipe '%s'\n", table->screen().c_str(), recipe.file.c_str());
        ++failures;
        continue;
      }
      if (!made.insert(recipe.file).second) {
        std::fprintf(stderr, "%s: '%s' is made by two recipes\n", table->screen().c_str(),
                     recipe.file.c_str());
        ++failures;
        continue;
      }
      if (!only.empty() && recipe.file.rfind(only, 0) != 0) continue;
      Canvas canvas(recipe.width, recipe.height);
      recipe.draw(canvas, recipe.params);
      if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: drawing failed: %s\n", recipe.file.c_str(),
                     cairo_status_to_string(cairo_status(canvas.cr())));
        ++failures;
        continue;
      }
      if (!canvas.writePng((out / recipe.file).string())) ++failures;
    }
  }

  if (!manifest.empty() && only.empty()) {
    for (const auto& stale : readManifest(manifest))
      if (!made.count(stale) && plainFileName(stale)) fs::remove(out / stale, ec);
    std::ofstream list(manifest, std::ios::trunc);
    for (const auto& name : made) list << name << '\n';
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("art: %zu images in %.0f ms%s\n", made.size(), ms, failures ? " (with failures)" : "");
  return failures ? 1 : 0;
}
