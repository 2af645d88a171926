// Simple drawn symbols for buttons where a flat shape reads better than an emoji: white with the
// common outline, centred on (cx, cy) within a square of side `size`.
#pragma once

#include <cairo.h>

#include "assets/common/Palette.h"

namespace mew::art {

enum class Icon { None, Play, Back, Next, Replay, Close, Check, Grid, Gear, Home, Pad, Lock };

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size, double outline,
              Rgba fill = pal::White);

}  // namespace mew::art
