#pragma once
// Where an image's texels can show, found once when it is decoded (pure functions and an
// immutable result: decode threads make them, the main thread reads them).
// Images are 4 bytes a pixel with straight alpha in the fourth byte, rows `stride` bytes apart.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mew {

// A rectangle of whole pixels: columns x .. x + w - 1, rows y .. y + h - 1 (row 0 at the top).
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// The smallest rectangle holding every pixel that is not all zero bytes, grown by one pixel on
// each side that the image leaves room for; empty when the whole image is zero. Everything
// outside it is clear (0, 0, 0, 0), and so is the ring just inside it wherever it was grown: a
// sub-image cut to it and sampled with its edges clamped gives what the whole image gives,
// linear filtering included.
PixelRect clearBounds(const uint8_t* pixels, int width, int height, size_t stride);

// Which blocks of kBlock x kBlock texels may show a texel with alpha > 0 under linear filtering:
// a block counts when one of its texels or one of their eight neighbours has alpha > 0. A
// sample taken over a block that does not count has alpha 0, however it is filtered. Also where
// the image is fully opaque inside (see opaqueInside).
class AlphaCoverage {
 public:
  static constexpr int kBlock = 16;
  // Null when every block counts and none is opaque (there is nothing to leave out).
  static std::unique_ptr<const AlphaCoverage> build(const uint8_t* pixels, int width, int height,
                                                    size_t stride);

  int width() const { return width_; }
  int height() const { return height_; }
  // Narrows the texel rectangle [x0, x1) x [y0, y1) (within the image) to the blocks in it that
  // count, cut back to the rectangle; false (and nothing changed) when none does.
  bool narrow(int& x0, int& y0, int& x1, int& y1) const;
  // The largest rectangle of whole blocks whose texels are all fully opaque, less one texel on
  // each side: any sample taken inside it, however filtered, is fully opaque. Empty when none.
  const PixelRect& opaqueInside() const { return opaque_; }

 private:
  AlphaCoverage(int width, int height);
  // Counting blocks of columns bx0..bx1 and rows by0..by1 (inclusive) from the summed table.
  uint32_t count(int bx0, int by0, int bx1, int by1) const;

  int width_, height_;
  int blocksX_, blocksY_;
  std::vector<uint32_t> sums_;  // (blocksX_ + 1) x (blocksY_ + 1), counting blocks above-left
  PixelRect opaque_;
};

}  // namespace mew
