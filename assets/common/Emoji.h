// Recognisable objects from colour emoji glyphs (Noto Color Emoji), drawn scaled onto the
// image. One code point per glyph (a trailing variation selector is not needed).
#pragma once

#include <cairo.h>

#include "assets/common/Shapes.h"

namespace mew::art {

// Draws the emoji so that its ink (the opaque part of the glyph) fits inside `box`, keeping
// proportions, centred; rotationDeg turns it about the box centre (clockwise on screen).
// Returns false when the font or the glyph is missing (nothing drawn).
bool drawEmoji(cairo_t* cr, char32_t codepoint, const Box& box, double rotationDeg = 0, double alpha = 1.0);
// The same with a square box of side `size` centred at (cx, cy).
bool drawEmoji(cairo_t* cr, char32_t codepoint, double cx, double cy, double size, double rotationDeg = 0,
               double alpha = 1.0);
// Draws the emoji as a flat silhouette in `colour` (for outlines behind the glyph or shadows).
bool drawEmojiSilhouette(cairo_t* cr, char32_t codepoint, const Box& box, Rgba colour,
                         double rotationDeg = 0);
// Draws the emoji as a sticker: a white border `border` px wide around its ink, the outline
// colour around that, then the glyph. Reads well on any background.
bool drawEmojiSticker(cairo_t* cr, char32_t codepoint, const Box& box, double border, double outline,
                      double rotationDeg = 0);
// Ink box of the emoji as fractions of its glyph image (x, y, w, h in 0..1); false if missing.
bool emojiInk(char32_t codepoint, Box& ink);

}  // namespace mew::art
