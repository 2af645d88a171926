// Text in the game's fonts, drawn with cairo through FreeType: the same font files that are
// shipped with the game (Quicksand Bold for "MilkyNice-Clean.ttf", RocknRoll One for
// "IMPACT.TTF", DSEG7 for "DS-DIGI.TTF").
#pragma once

#include <cairo.h>

#include <string>

#include "assets/common/Palette.h"

namespace mew::art {

enum class Font { Rounded, Poster, Digital };

// The system font file behind each face (what the fonts part copies under the game's names).
const char* fontFile(Font font);

struct TextStyle {
  Font font = Font::Rounded;
  double size = 48;  // pixel size (em height)
  Rgba fill = pal::White;
  Rgba outline = pal::Outline;  // drawn outside the glyphs
  double outlineWidth = 0;      // 0: no outline
  double maxWidth = 0;          // > 0: shrink the size until the text fits this width
};

// Draws one line of UTF-8 text whose ink box is centred on (cx, cy). Returns false when the
// font cannot be loaded (nothing drawn).
bool drawText(cairo_t* cr, const std::string& utf8, double cx, double cy, const TextStyle& style);

// Width and height of the text's ink box at the style's size (0, 0 when the font is missing).
void measureText(cairo_t* cr, const std::string& utf8, const TextStyle& style, double& w, double& h);

}  // namespace mew::art
