#include "assets/common/Drawers.h"

#include "assets/common/Emoji.h"
#include "assets/common/Widgets.h"

#include <algorithm>

namespace mew::art::drawers {

namespace {
char32_t firstGlyph(const Params& p) { return p.glyphs.empty() ? 0 : p.glyphs.front(); }
}  // namespace

void roundIcon(Canvas& canvas, const Params& p) {
  Box b = safeBox(canvas.width(), canvas.height(), p.outline());
  double side = std::min(b.w, b.h);
  roundIconButton(canvas.cr(), Box{b.cx() - side / 2, b.cy() - side / 2, side, side}, p.colour,
                  firstGlyph(p), p.outline(), p.label);
}

void pillLabel(Canvas& canvas, const Params& p) {
  pillLabelButton(canvas.cr(), safeBox(canvas.width(), canvas.height(), p.outline()), p.colour,
                  p.label, p.outline(), firstGlyph(p));
}

void solid(Canvas& canvas, const Params& p) {
  setColour(canvas.cr(), p.colour);
  cairo_paint(canvas.cr());
}

void emojiSticker(Canvas& canvas, const Params& p) {
  double border = p.outline() * 1.6;
  double m = border + p.outline() + 2;
  drawEmojiSticker(canvas.cr(), firstGlyph(p),
                   Box{m, m, canvas.width() - 2 * m, canvas.height() - 2 * m}, border, p.outline(),
                   p.value);
}

}  // namespace mew::art::drawers
