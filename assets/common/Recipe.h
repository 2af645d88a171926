// Recipes: every generated image is one row of a table {file, width, height, drawer, params,
// reason}. Each screen keeps its table in its own source file and registers it with a static
// RecipeTable, so adding a screen's art means adding one file under assets/art/recipes/.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assets/common/Canvas.h"
#include "assets/common/Icons.h"
#include "assets/common/Palette.h"

namespace mew::art {

// Parameters a drawer reads; set with the chainable setters: Params().text("Yes").base(pal::Mint)
struct Params {
  std::string label;             // words drawn on the image
  std::vector<char32_t> glyphs;  // emoji code points, in drawing order
  Rgba colour = pal::Pink;       // main colour
  Rgba accent = pal::Lemon;      // second colour
  int number = 0;                // a number (level, frame, ...)
  double value = 0;              // a free scalar (angle, fraction, ...)
  double scale = kItemScale;     // the scale the image is shown at in the game
  Icon symbol = Icon::None;      // a drawn symbol (used instead of an emoji where set)

  Params& text(std::string t) {
    label = std::move(t);
    return *this;
  }
  Params& emoji(std::vector<char32_t> e) {
    glyphs = std::move(e);
    return *this;
  }
  Params& base(Rgba c) {
    colour = c;
    return *this;
  }
  Params& second(Rgba c) {
    accent = c;
    return *this;
  }
  Params& n(int v) {
    number = v;
    return *this;
  }
  Params& v(double x) {
    value = x;
    return *this;
  }
  Params& shownAt(double s) {
    scale = s;
    return *this;
  }
  Params& icon(Icon i) {
    symbol = i;
    return *this;
  }
  // Outline width in image pixels for this image's display scale.
  double outline() const { return outlineFor(scale); }
};

using Drawer = std::function<void(Canvas&, const Params&)>;

struct Recipe {
  std::string file;  // exact file name the game asks for
  int width = 0;
  int height = 0;
  Drawer draw;
  Params params;
  std::string reason;  // why this size (positions of children, hit boxes, display scale)
};

// A screen's table. Construct one at namespace scope in the screen's recipe file.
class RecipeTable {
 public:
  RecipeTable(std::string screen, std::vector<Recipe> recipes);
  const std::string& screen() const { return screen_; }
  const std::vector<Recipe>& recipes() const { return recipes_; }
  // Every registered table, in screen-name order (independent of link order).
  static std::vector<const RecipeTable*> all();

 private:
  std::string screen_;
  std::vector<Recipe> recipes_;
};

}  // namespace mew::art
