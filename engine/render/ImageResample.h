#pragma once
// Pixel work on decoded images, for decode threads (pure functions, no shared state).
// Images are 4 bytes a pixel with straight (not premultiplied) alpha in the fourth byte; the
// other three bytes are colour channels in any order. Rows are `stride` bytes apart.
#include <cstddef>
#include <cstdint>

namespace mew {

// The stored size for a side of `size` pixels kept at fraction `scale` (0 < scale <= 1): the
// ceiling of size * scale, at least 1.
int scaledSide(int size, float scale);

// Shrinks src (srcW x srcH) into dst (dstW x dstH, each no larger than the source's) with an area
// filter: every destination pixel is the coverage-weighted mean of the source pixels under it.
// Colour is averaged premultiplied by alpha, so transparent pixels next to an opaque edge do not
// darken it; the result is straight alpha again.
void resampleArea(const uint8_t* src, int srcW, int srcH, size_t srcStride, uint8_t* dst, int dstW, int dstH,
                  size_t dstStride);

// True when every pixel's alpha is 255.
bool allOpaque(const uint8_t* pixels, int width, int height, size_t stride);

}  // namespace mew
