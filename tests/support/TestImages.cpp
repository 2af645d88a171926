/*
 * Builds PNG bytes in memory from white RGBA pixels, and patches the header of a 1 x 1 image to
 * claim another size.
 */
#include "tests/support/TestImages.h"

#include <zlib.h>

#include <vector>

#include "engine/particles/EmbeddedImage.h"

namespace mew::test {

std::string solidPng(int width, int height) {
  std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 255);
  std::vector<uint8_t> png = EmbeddedImage::encodePng(rgba, width, height);
  return std::string(png.begin(), png.end());
}

std::string pngClaimingSize(uint32_t width, uint32_t height) {
  std::string png = solidPng(1, 1);
  // Signature (8), IHDR length (4), "IHDR" (4), width and height at 16 and 20, CRC at 29.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) png[at + i] = char((v >> (24 - 8 * i)) & 0xff);
  };
  put32(16, width);
  put32(20, height);
  // The CRC covers the 4 type bytes and 13 data bytes of IHDR, so it must come after both sizes
  // are written.
  put32(29, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17)));
  return png;
}

}  // namespace mew::test
