/*
 * Maps a Params onto the shared widget and emoji painters, deriving positions and margins from the
 * canvas size and outline width.
 */
#include "assets/common/Drawers.h"

#include <algorithm>

#include "assets/common/Emoji.h"
#include "assets/common/Widgets.h"

namespace mew::art::drawers {

namespace {
char32_t firstGlyph(const Params& p) { return p.glyphs.empty() ? 0 : p.glyphs.front(); }
}  // namespace

void roundIcon(Canvas& canvas, const Params& p) {
  Box b = safeBox(canvas.width(), canvas.height(), p.outline());
  double side = std::min(b.w, b.h);
  // The largest centred square: a 200 by 120 box gives side 120, inset 40 left and right.
  Box face{b.cx() - side / 2, b.cy() - side / 2, side, side};
  // A symbol takes precedence: the glyph is then passed as 0, so the two don't overlap.
  roundIconButton(canvas.cr(), face, p.colour, p.symbol == Icon::None ? firstGlyph(p) : 0, p.outline(),
                  p.label);
  if (p.symbol != Icon::None) {
    double r = side / 2, lip = r * 0.12;
    double cy = face.cy() - lip / 2 - (p.label.empty() ? 0 : r * 0.2);
    drawIcon(canvas.cr(), p.symbol, face.cx(), cy, r * (p.label.empty() ? 1.05 : 0.8), p.outline());
  }
}

void pillLabel(Canvas& canvas, const Params& p) {
  pillLabelButton(canvas.cr(), safeBox(canvas.width(), canvas.height(), p.outline()), p.colour, p.label,
                  p.outline(), firstGlyph(p));
}

void solid(Canvas& canvas, const Params& p) {
  setColour(canvas.cr(), p.colour);
  cairo_paint(canvas.cr());
}

void emojiSticker(Canvas& canvas, const Params& p) {
  double border = p.outline() * 1.6;
  // The sticker grows outward from its box, so the margin holds border, outline and 2 spare
  // pixels: outline 5 gives 8 + 5 + 2 = 15.
  double m = border + p.outline() + 2;
  drawEmojiSticker(canvas.cr(), firstGlyph(p), Box{m, m, canvas.width() - 2 * m, canvas.height() - 2 * m},
                   border, p.outline(), p.value);
}

}  // namespace mew::art::drawers
