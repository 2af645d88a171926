// Ready-made drawers for recipe tables: each fills the whole canvas from its Params, so a
// recipe row is just {file, width, height, drawer, params, reason}.
#pragma once

#include "assets/common/Recipe.h"

namespace mew::art::drawers {

// A round button with params.glyphs[0] on its face (params.label: a small caption under it),
// in params.colour.
void roundIcon(Canvas& canvas, const Params& p);
// A pill button with params.label (and params.glyphs[0] before it, if any), in params.colour.
void pillLabel(Canvas& canvas, const Params& p);
// The whole canvas in params.colour (opaque dims and plain fills).
void solid(Canvas& canvas, const Params& p);
// params.glyphs[0] as a sticker (white border and outline) filling the canvas.
void emojiSticker(Canvas& canvas, const Params& p);

}  // namespace mew::art::drawers
