#pragma once
// Images embedded in content files as text: base64 of a gzip or zlib stream holding PNG or TIFF
// bytes (particle lists carry one in `textureImageData`). Decodes them to PNG bytes, which every
// texture loader reads. TIFF is decoded by libtiff from memory (any compression, bit depth and
// colour model it reads, either byte order). Bounded: the inflated stream and the image size are
// capped, the size checked before any pixel memory is taken; malformed input fails with a
// message, never reads out of range.
#include <cstdint>
#include <string>
#include <vector>

namespace mew {

class EmbeddedImage {
 public:
  static constexpr size_t kMaxBytes = 16u << 20;  // inflated stream
  static constexpr int kMaxSide = 4096;
  static constexpr size_t kMaxPixels = 4u << 20;

  // base64 text → inflated bytes. False when the text or the stream is malformed or too large.
  static bool inflateBase64(const std::string& base64, std::vector<uint8_t>& out);
  // PNG bytes are passed through; TIFF bytes are converted to an RGBA PNG. False (with `error`)
  // for anything else, or a TIFF that libtiff cannot read or that is larger than the limits.
  static bool toPng(const std::vector<uint8_t>& image, std::vector<uint8_t>& png, std::string& error);
  // Encodes RGBA pixels (rows top to bottom) as a PNG.
  static std::vector<uint8_t> encodePng(const std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace mew
