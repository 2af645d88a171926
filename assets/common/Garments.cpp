/*
 * Turns a garment kind into one closed Cairo outline and leaves filling, stroking and scaling to
 * the caller. The coordinates assume a 200 by 170 box with y growing downwards, and apart from the
 * sock each shape mirrors itself about x = 100. A case only adds lines and curves; the shared
 * close at the end joins its last point to its first. Cairo transforms points as they are added,
 * so the caller must set scale and position before the call, not after it.
 */
#include "assets/common/Garments.h"

namespace mew::art {

// Only the current path changes here. A value that matches no case, such as 0 (the enum starts at
// 1), adds no points, and closing an empty path does nothing, so the caller is left with an empty
// path.
void garmentPath(cairo_t* cr, Garment kind) {
  cairo_new_path(cr);
  switch (kind) {
    case Garment::TShirt:
      cairo_move_to(cr, 70, 14);
      // Control points pull a curve without lying on it: this neckline joins two points at y 14
      // with both controls at y 32, and its lowest point is y 27.5.
      cairo_curve_to(cr, 85, 32, 115, 32, 130, 14);
      cairo_line_to(cr, 190, 44);
      cairo_line_to(cr, 170, 86);
      cairo_line_to(cr, 148, 76);
      cairo_line_to(cr, 148, 158);
      cairo_line_to(cr, 52, 158);
      cairo_line_to(cr, 52, 76);
      cairo_line_to(cr, 30, 86);
      cairo_line_to(cr, 10, 44);
      break;
    case Garment::Trousers:
      cairo_move_to(cr, 58, 10);
      cairo_line_to(cr, 142, 10);
      cairo_line_to(cr, 156, 160);
      cairo_line_to(cr, 112, 160);
      cairo_line_to(cr, 100, 62);
      cairo_line_to(cr, 88, 160);
      cairo_line_to(cr, 44, 160);
      break;
    case Garment::Sock:
      cairo_move_to(cr, 76, 10);
      cairo_line_to(cr, 126, 10);
      cairo_line_to(cr, 126, 100);
      cairo_curve_to(cr, 170, 112, 180, 160, 130, 160);
      cairo_line_to(cr, 90, 160);
      cairo_curve_to(cr, 62, 160, 70, 120, 76, 100);
      break;
    case Garment::Dress:
      cairo_move_to(cr, 76, 10);
      cairo_curve_to(cr, 90, 24, 110, 24, 124, 10);
      cairo_line_to(cr, 134, 60);
      cairo_line_to(cr, 178, 160);
      cairo_line_to(cr, 22, 160);
      cairo_line_to(cr, 66, 60);
      break;
    case Garment::Shorts:
      cairo_move_to(cr, 34, 30);
      cairo_line_to(cr, 166, 30);
      cairo_line_to(cr, 184, 140);
      cairo_line_to(cr, 112, 146);
      cairo_line_to(cr, 100, 90);
      cairo_line_to(cr, 88, 146);
      cairo_line_to(cr, 16, 140);
      break;
    case Garment::Blouse:  // short puffed sleeves, a round collar and a flared hem
      cairo_move_to(cr, 72, 14);
      cairo_curve_to(cr, 86, 36, 114, 36, 128, 14);
      cairo_curve_to(cr, 170, 20, 192, 50, 176, 76);
      cairo_line_to(cr, 146, 70);
      cairo_line_to(cr, 160, 158);
      cairo_line_to(cr, 40, 158);
      cairo_line_to(cr, 54, 70);
      cairo_line_to(cr, 24, 76);
      cairo_curve_to(cr, 8, 50, 30, 20, 72, 14);
      break;
    case Garment::Shirt:  // long sleeves and a pointed collar
      cairo_move_to(cr, 76, 10);
      cairo_line_to(cr, 100, 30);
      cairo_line_to(cr, 124, 10);
      cairo_line_to(cr, 150, 18);
      cairo_line_to(cr, 194, 130);
      cairo_line_to(cr, 172, 138);
      cairo_line_to(cr, 146, 78);
      cairo_line_to(cr, 146, 162);
      cairo_line_to(cr, 54, 162);
      cairo_line_to(cr, 54, 78);
      cairo_line_to(cr, 28, 138);
      cairo_line_to(cr, 6, 130);
      cairo_line_to(cr, 50, 18);
      break;
    case Garment::Coat:  // long, with long sleeves and a hood's rim
      cairo_move_to(cr, 70, 8);
      cairo_curve_to(cr, 84, 26, 116, 26, 130, 8);
      cairo_line_to(cr, 156, 18);
      cairo_line_to(cr, 194, 140);
      cairo_line_to(cr, 170, 146);
      cairo_line_to(cr, 150, 90);
      cairo_line_to(cr, 156, 164);
      cairo_line_to(cr, 44, 164);
      cairo_line_to(cr, 50, 90);
      cairo_line_to(cr, 30, 146);
      cairo_line_to(cr, 6, 140);
      cairo_line_to(cr, 44, 18);
      break;
    case Garment::Kimono:  // wide square sleeves and a long straight body
      cairo_move_to(cr, 80, 10);
      cairo_line_to(cr, 100, 44);
      cairo_line_to(cr, 120, 10);
      cairo_line_to(cr, 194, 24);
      cairo_line_to(cr, 194, 96);
      cairo_line_to(cr, 144, 96);
      cairo_line_to(cr, 144, 164);
      cairo_line_to(cr, 56, 164);
      cairo_line_to(cr, 56, 96);
      cairo_line_to(cr, 6, 96);
      cairo_line_to(cr, 6, 24);
      break;
    case Garment::Swimsuit:  // straps, a round body and the leg openings
      cairo_move_to(cr, 62, 10);
      cairo_line_to(cr, 78, 10);
      cairo_curve_to(cr, 84, 50, 116, 50, 122, 10);
      cairo_line_to(cr, 138, 10);
      cairo_curve_to(cr, 146, 60, 156, 90, 150, 120);
      cairo_curve_to(cr, 128, 122, 112, 140, 108, 160);
      cairo_line_to(cr, 92, 160);
      cairo_curve_to(cr, 88, 140, 72, 122, 50, 120);
      cairo_curve_to(cr, 44, 90, 54, 60, 62, 10);
      break;
  }
  // Draws the last edge for cases that stop short, such as the T-shirt's left shoulder from (10,
  // 44) back to (70, 14). The blouse and swimsuit already end on their start point, but a stroke
  // still needs the close to make a join there instead of two line ends.
  cairo_close_path(cr);
}

}  // namespace mew::art
