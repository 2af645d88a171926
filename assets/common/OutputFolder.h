// The folder a generator writes into, with the list of files it made. finish() writes that
// list (the part's manifest) and removes files that the previous run of the same part made but
// this run did not, so stale output never hides a missing recipe.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "assets/common/Recipe.h"

namespace mew::art {

class OutputFolder {
 public:
  // `manifest` is this part's list of made files (one name a line); empty: none kept.
  OutputFolder(std::filesystem::path dir, std::filesystem::path manifest);

  const std::filesystem::path& dir() const { return dir_; }
  // Records a file name as made by this run; false (with a message) for a name that is not a
  // plain file name or that was already made.
  bool claim(const std::string& name);
  // Draws a recipe and writes it as PNG; false (with a message) on any failure.
  bool render(const Recipe& recipe);
  // Writes text to a made file; false on failure.
  bool writeText(const std::string& name, const std::string& text);
  // Writes the manifest and removes stale files. Returns the number of files made.
  size_t finish();
  int failures() const { return failures_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path manifest_;
  std::set<std::string> made_;
  int failures_ = 0;
};

}  // namespace mew::art
