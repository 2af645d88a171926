/*
 * Pairs an in-memory image with one drawing context that lives as long as it does, and saves the
 * pixels on request.
 */
#include "assets/common/Canvas.h"

#include <algorithm>
#include <cstdio>

namespace mew::art {

// Members initialise in declaration order, so the clamped sizes exist before the surface, and the
// surface before its context. A width of 0 becomes 1.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

bool Canvas::writePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  // cairo's PNG writer stores pixels and size only: no time or software chunk.
  cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
    return false;
  }
  return true;
}

}  // namespace mew::art
