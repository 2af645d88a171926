/*
 * Collects recipe tables as they are constructed and hands them out sorted by screen name.
 */
#include "assets/common/Recipe.h"

#include <algorithm>

namespace mew::art {

namespace {
std::vector<const RecipeTable*>& registry() {
  // A function-local static is built on first use, so tables in other source files can register in
  // whatever order they initialise.
  static std::vector<const RecipeTable*> tables;
  return tables;
}
}  // namespace

RecipeTable::RecipeTable(std::string screen, std::vector<Recipe> recipes)
    : screen_(std::move(screen)), recipes_(std::move(recipes)) {
  registry().push_back(this);
}

std::vector<const RecipeTable*> RecipeTable::all() {
  std::vector<const RecipeTable*> tables = registry();
  std::sort(tables.begin(), tables.end(),
            [](const RecipeTable* a, const RecipeTable* b) { return a->screen() < b->screen(); });
  return tables;
}

}  // namespace mew::art
