/*
 * Turns recipes and text into files in one folder, keeping the set of names claimed in this run.
 * Drawing and text writing both go through claim() before they touch the disk, and a failure in
 * either raises failures_ and returns false. finish() belongs last, because it compares the whole
 * set with the previous manifest.
 */
#include "assets/common/OutputFolder.h"

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace mew::art {

namespace {
// Turns down `a/b.png` and `..`, which would point away from the folder's own files; finish() puts
// manifest lines through the same test before deleting.
bool plainFileName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != "..";
}
}  // namespace

OutputFolder::OutputFolder(fs::path dir, fs::path manifest)
    : dir_(std::move(dir)), manifest_(std::move(manifest)) {
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (!manifest_.empty()) fs::create_directories(manifest_.parent_path(), ec);
}

bool OutputFolder::claim(const std::string& name) {
  if (!plainFileName(name)) {
    std::fprintf(stderr, "not a plain file name: '%s'\n", name.c_str());
    ++failures_;
    return false;
  }
  if (!made_.insert(name).second) {
    std::fprintf(stderr, "'%s' is made twice\n", name.c_str());
    ++failures_;
    return false;
  }
  return true;
}

bool OutputFolder::render(const Recipe& recipe) {
  if (!claim(recipe.file)) return false;
  if (recipe.width <= 0 || recipe.height <= 0 || !recipe.draw) {
    std::fprintf(stderr, "%s: recipe has no size or drawer\n", recipe.file.c_str());
    ++failures_;
    return false;
  }
  Canvas canvas(recipe.width, recipe.height);
  recipe.draw(canvas, recipe.params);
  // Cairo keeps the first error in the context, so one check after drawing covers every call the
  // drawer made on it.
  if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "%s: drawing failed: %s\n", recipe.file.c_str(),
                 cairo_status_to_string(cairo_status(canvas.cr())));
    ++failures_;
    return false;
  }
  if (!canvas.writePng((dir_ / recipe.file).string())) {
    ++failures_;
    return false;
  }
  return true;
}

bool OutputFolder::writeText(const std::string& name, const std::string& text) {
  if (!claim(name)) return false;
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", (dir_ / name).string().c_str());
    ++failures_;
    return false;
  }
  return true;
}

size_t OutputFolder::finish() {
  if (manifest_.empty()) return made_.size();
  std::error_code ec;
  {
    // The inner block closes the old manifest before it is reopened below, where truncation
    // empties it.
    std::ifstream old(manifest_);
    for (std::string line; std::getline(old, line);)
      if (plainFileName(line) && !made_.count(line)) fs::remove(dir_ / line, ec);
  }
  std::ofstream list(manifest_, std::ios::trunc);
  for (const auto& name : made_) list << name << '\n';
  return made_.size();
}

}  // namespace mew::art
