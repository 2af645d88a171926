// An ARGB image to draw on with cairo, written out as PNG. Output is deterministic: the same
// drawing gives the same bytes (no timestamps or other metadata in the file).
#pragma once

#include <cairo.h>

#include <string>

namespace mew::art {

class Canvas {
 public:
  // A fully transparent image of width × height pixels (each at least 1).
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Writes the image as PNG; false (with a message on stderr) when the file cannot be written.
  bool writePng(const std::string& path) const;

 private:
  int width_;
  int height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// cairo_save on construction, cairo_restore on destruction.
class CairoSave {
 public:
  explicit CairoSave(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
  ~CairoSave() { cairo_restore(cr_); }
  CairoSave(const CairoSave&) = delete;
  CairoSave& operator=(const CairoSave&) = delete;

 private:
  cairo_t* cr_;
};

}  // namespace mew::art
