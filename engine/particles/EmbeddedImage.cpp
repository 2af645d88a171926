#include "engine/particles/EmbeddedImage.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace mew {
namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Reads the first image of a baseline TIFF into RGBA.
class TiffReader {
 public:
  explicit TiffReader(const std::vector<uint8_t>& b) : b_(b) {}

  bool read(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) {
    if (b_.size() < 8 || !((b_[0] == 'I' && b_[1] == 'I') || (b_[0] == 'M' && b_[1] == 'M'))) {
      error = "not a TIFF image";
      return false;
    }
    big_ = b_[0] == 'M';
    if (u16(2) != 42) return fail(error, "not a TIFF image");
    size_t ifd = u32(4);
    if (!in(ifd, 2)) return fail(error, "TIFF directory out of range");
    unsigned n = u16(ifd);
    if (n > 512 || !in(ifd + 2, n * 12)) return fail(error, "TIFF directory out of range");
    uint32_t w = 0, h = 0, compression = 1, photometric = 2, spp = 1, rowsPerStrip = 0xffffffffu, planar = 1;
    uint32_t extra = 0;
    std::vector<uint32_t> offsets, counts, bits;
    for (unsigned i = 0; i < n; ++i) {
      size_t e = ifd + 2 + i * 12;
      unsigned tag = u16(e), type = u16(e + 2);
      uint32_t count = u32(e + 4);
      std::vector<uint32_t> values;
      if (!values_(e, type, count, values)) return fail(error, "TIFF field out of range");
      uint32_t first = values.empty() ? 0 : values[0];
      switch (tag) {
        case 256: w = first; break;
        case 257: h = first; break;
        case 258: bits = values; break;
        case 259: compression = first; break;
        case 262: photometric = first; break;
        case 273: offsets = values; break;
        case 277: spp = first; break;
        case 278: rowsPerStrip = first; break;
        case 279: counts = values; break;
        case 284: planar = first; break;
        case 338: extra = first; break;
        default: break;
      }
    }
    if (w == 0 || h == 0 || w > EmbeddedImage::kMaxSide || h > EmbeddedImage::kMaxSide ||
        static_cast<size_t>(w) * h > EmbeddedImage::kMaxPixels)
      return fail(error, "TIFF size out of range");
    if (compression != 1) return fail(error, "compressed TIFF is not supported");
    if (planar != 1 || spp < 1 || spp > 4) return fail(error, "TIFF sample layout is not supported");
    for (uint32_t bps : bits)
      if (bps != 8) return fail(error, "TIFF with other than 8 bits per sample is not supported");
    if (photometric > 2) return fail(error, "TIFF colour model is not supported");
    if (offsets.empty()) return fail(error, "TIFF has no strips");
    if (rowsPerStrip == 0 || rowsPerStrip > h) rowsPerStrip = h;
    const size_t rowBytes = static_cast<size_t>(w) * spp;
    rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    for (uint32_t y = 0; y < h; ++y) {
      size_t strip = y / rowsPerStrip;
      if (strip >= offsets.size()) return fail(error, "TIFF strip missing");
      size_t at = static_cast<size_t>(offsets[strip]) + (y % rowsPerStrip) * rowBytes;
      if (!in(at, rowBytes)) return fail(error, "TIFF strip out of range");
      const uint8_t* src = &b_[at];
      uint8_t* dst = &rgba[static_cast<size_t>(y) * w * 4];
      for (uint32_t x = 0; x < w; ++x, src += spp, dst += 4) {
        bool gray = spp <= 2;
        uint8_t r = src[0], g = gray ? src[0] : src[1], bl = gray ? src[0] : src[2];
        uint8_t a = spp == 2 ? src[1] : spp == 4 ? src[3] : 255;
        if (photometric == 0) r = g = bl = static_cast<uint8_t>(255 - r);
        if (extra == 1 && a > 0 && a < 255) {  // associated (premultiplied) alpha
          r = static_cast<uint8_t>(std::min(255, r * 255 / a));
          g = static_cast<uint8_t>(std::min(255, g * 255 / a));
          bl = static_cast<uint8_t>(std::min(255, bl * 255 / a));
        }
        dst[0] = r;
        dst[1] = g;
        dst[2] = bl;
        dst[3] = a;
      }
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
  }

 private:
  static bool fail(std::string& error, const char* why) {
    error = why;
    return false;
  }
  bool in(size_t at, size_t len) const { return at <= b_.size() && len <= b_.size() - at; }
  unsigned u16(size_t at) const {
    if (!in(at, 2)) return 0;
    return big_ ? (b_[at] << 8) | b_[at + 1] : b_[at] | (b_[at + 1] << 8);
  }
  uint32_t u32(size_t at) const {
    if (!in(at, 4)) return 0;
    return big_ ? (uint32_t(b_[at]) << 24) | (uint32_t(b_[at + 1]) << 16) | (uint32_t(b_[at + 2]) << 8) | b_[at + 3]
                : b_[at] | (uint32_t(b_[at + 1]) << 8) | (uint32_t(b_[at + 2]) << 16) | (uint32_t(b_[at + 3]) << 24);
  }
  // The values of one directory entry (BYTE, SHORT or LONG); other types give no values.
  bool values_(size_t entry, unsigned type, uint32_t count, std::vector<uint32_t>& out) const {
    size_t size = type == 1 ? 1 : type == 3 ? 2 : type == 4 ? 4 : 0;
    if (size == 0) return true;
    if (count > 65536) return false;
    size_t total = size * count;
    size_t at = total <= 4 ? entry + 8 : u32(entry + 8);
    if (!in(at, total)) return false;
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
      size_t p = at + i * size;
      out.push_back(size == 1 ? b_[p] : size == 2 ? u16(p) : u32(p));
    }
    return true;
  }

  const std::vector<uint8_t>& b_;
  bool big_ = false;
};

void appendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
  };
  be32(static_cast<uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  be32(static_cast<uint32_t>(crc32(0, &out[start], static_cast<uInt>(out.size() - start))));
}

}  // namespace

bool EmbeddedImage::inflateBase64(const std::string& base64, std::vector<uint8_t>& out) {
  out.clear();
  std::vector<uint8_t> packed;
  packed.reserve(base64.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0;
  for (char ch : base64) {
    int v;
    if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
    else if (ch == '+') v = 62;
    else if (ch == '/') v = 63;
    else if (ch == '=') break;
    else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') continue;
    else return false;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      packed.push_back(static_cast<uint8_t>((acc >> bits) & 0xff));
    }
  }
  if (packed.empty()) return false;
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) return false;  // gzip or zlib header, detected
  zs.next_in = packed.data();
  zs.avail_in = static_cast<uInt>(packed.size());
  uint8_t buf[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = buf;
    zs.avail_out = sizeof buf;
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
    if (out.size() > kMaxBytes) {
      rc = Z_MEM_ERROR;
      break;
    }
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      rc = Z_DATA_ERROR;  // the stream ends early
      break;
    }
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) {
    out.clear();
    return false;
  }
  return true;
}

bool EmbeddedImage::toPng(const std::vector<uint8_t>& image, std::vector<uint8_t>& png, std::string& error) {
  if (image.size() >= 8 && std::memcmp(image.data(), kPngSignature, 8) == 0) {
    png = image;
    return true;
  }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  TiffReader tiff(image);
  if (!tiff.read(rgba, w, h, error)) {
    if (error == "not a TIFF image") error = "embedded image is neither PNG nor TIFF";
    return false;
  }
  png = encodePng(rgba, w, h);
  return true;
}

std::vector<uint8_t> EmbeddedImage::encodePng(const std::vector<uint8_t>& rgba, int width, int height) {
  std::vector<uint8_t> out(kPngSignature, kPngSignature + 8);
  std::vector<uint8_t> ihdr = {static_cast<uint8_t>(width >> 24), static_cast<uint8_t>(width >> 16),
                               static_cast<uint8_t>(width >> 8),  static_cast<uint8_t>(width),
                               static_cast<uint8_t>(height >> 24), static_cast<uint8_t>(height >> 16),
                               static_cast<uint8_t>(height >> 8),  static_cast<uint8_t>(height),
                               8, 6, 0, 0, 0};
  appendChunk(out, "IHDR", ihdr);
  std::vector<uint8_t> raw;
  const size_t row = static_cast<size_t>(width) * 4;
  raw.reserve((row + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(packedSize);
  appendChunk(out, "IDAT", packed);
  appendChunk(out, "IEND", {});
  return out;
}

}  // namespace mew
