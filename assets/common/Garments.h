#pragma once
// Garment outlines for the laundry scenes, each in a 200 x 170 box (scale the context to draw
// them larger or smaller): the washing, the clothes line and the ironing board share them.
#include <cairo.h>

namespace mew::art {

enum class Garment { TShirt = 1, Trousers, Sock, Dress, Shorts, Blouse, Shirt, Coat, Kimono, Swimsuit };

constexpr double kGarmentW = 200, kGarmentH = 170;

// Builds the garment's closed outline (replacing the current path).
void garmentPath(cairo_t* cr, Garment kind);

}  // namespace mew::art
