/*
 * Turns images embedded as text into PNG bytes in two separate steps: inflateBase64 undoes the
 * base64 and the gzip or zlib packing, then toPng looks at the leading bytes and either passes PNG
 * through or converts a TIFF. The conversion lets libtiff read the pixels through callbacks over a
 * memory buffer, undoes the alpha premultiplication and hands the rows to encodePng, which builds
 * the PNG chunk by chunk. Failures come back as false, from toPng with a message as well. Nothing
 * is kept between calls.
 */
#include "engine/particles/EmbeddedImage.h"

#include <tiffio.h>
#include <zlib.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace mew {
namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// A TIFF held in memory, read through libtiff's client callbacks; libtiff's messages land in
// `error` instead of on stderr.
struct Memory_Tiff {
  // A reference, not a copy: the vector has to outlive the open TIFF handle.
  const std::vector<uint8_t>& bytes;
  uint64_t at = 0;
  std::string error;
};

// Copies at most what is left after `at`: with 10 bytes held and `at` at 8, a request for 4
// returns 2. At or past the end it returns 0.
tmsize_t Tiff_Read(thandle_t handle, void* buffer, tmsize_t size) {
  auto* m = static_cast<Memory_Tiff*>(handle);
  if (size <= 0 || m->at >= m->bytes.size()) return 0;
  const uint64_t n = std::min<uint64_t>(static_cast<uint64_t>(size), m->bytes.size() - m->at);
  std::memcpy(buffer, m->bytes.data() + m->at, static_cast<size_t>(n));
  m->at += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t Tiff_Write(thandle_t, void*, tmsize_t) { return 0; }

toff_t Tiff_Seek(thandle_t handle, toff_t offset, int whence) {
  auto* m = static_cast<Memory_Tiff*>(handle);
  const uint64_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? m->bytes.size() : 0;
  // A sum that would wrap round 64 bits is refused, and `at` stays where it was.
  if (offset > UINT64_MAX - base) return static_cast<toff_t>(-1);
  m->at = base + offset;  // past the end is allowed; reads there give nothing
  return m->at;
}

int Tiff_Close(thandle_t) { return 0; }
toff_t Tiff_Size(thandle_t handle) { return static_cast<Memory_Tiff*>(handle)->bytes.size(); }
// Returning 0 reports that mapping is unavailable, so libtiff goes through the read and seek
// callbacks.
int Tiff_Map(thandle_t, void**, toff_t*) { return 0; }
void Tiff_Unmap(thandle_t, void*, toff_t) {}

int Tiff_Error(TIFF*, void* user, const char* module, const char* format, va_list args) {
  auto* m = static_cast<Memory_Tiff*>(user);
  // Later messages are dropped, so the caller sees the first one; its formatted text is cut to 255
  // characters.
  if (m->error.empty()) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    m->error = std::string("TIFF: ") + (module ? std::string(module) + ": " : "") + text;
  }
  // A nonzero return tells libtiff not to call its global handler as well.
  return 1;
}

int Tiff_Warning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

// Two letters give the byte order and the next two bytes the version in that order: 42 is classic
// TIFF, 43 is BigTIFF. A classic little-endian file starts 'I' 'I' 42 0, a big-endian one 'M' 'M'
// 0 42.
bool Is_Tiff(const std::vector<uint8_t>& b) {
  if (b.size() < 4) return false;
  return (b[0] == 'I' && b[1] == 'I' && (b[2] == 42 || b[2] == 43) && b[3] == 0) ||
         (b[0] == 'M' && b[1] == 'M' && b[2] == 0 && (b[3] == 42 || b[3] == 43));
}

// The first image of a TIFF as straight-alpha RGBA, rows top to bottom, through libtiff (every
// compression, bit depth and colour model it reads). The size is checked against the limits
// before any pixel memory is taken.
bool Read_Tiff(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& rgba, int& width, int& height,
               std::string& error) {
  // The callbacks and the error handler point at this local, so TIFFClose has to run before the
  // function returns.
  Memory_Tiff memory{bytes, 0, {}};
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  TIFFOpenOptionsSetErrorHandlerExtR(options, Tiff_Error, &memory);
  TIFFOpenOptionsSetWarningHandlerExtR(options, Tiff_Warning, &memory);
  TIFFOpenOptionsSetMaxSingleMemAlloc(options, static_cast<tmsize_t>(EmbeddedImage::kMaxBytes));
  TIFF* tiff = TIFFClientOpenExt("embedded image", "rm", &memory, Tiff_Read, Tiff_Write, Tiff_Seek,
                                 Tiff_Close, Tiff_Size, Tiff_Map, Tiff_Unmap, options);
  TIFFOpenOptionsFree(options);
  if (!tiff) {
    error = memory.error.empty() ? "TIFF: cannot be opened" : memory.error;
    return false;
  }
  // TIFFGetField leaves its output alone when a tag is missing, so the zeros survive and the range
  // check below rejects them.
  uint32_t w = 0, h = 0;
  TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
  bool ok = true;
  std::vector<uint32_t> raster;
  // Both limits matter: 4096 x 1024 is exactly kMaxPixels and passes, while 4096 x 4096 has
  // permitted sides but four times too many pixels.
  if (w == 0 || h == 0 || w > EmbeddedImage::kMaxSide || h > EmbeddedImage::kMaxSide ||
      static_cast<size_t>(w) * h > EmbeddedImage::kMaxPixels) {
    error = "TIFF size out of range";
    ok = false;
  } else {
    raster.resize(static_cast<size_t>(w) * h);
    char why[1024] = "";
    // TIFFRGBAImageOK writes its reason into `why`, which must have room for 1024 characters. The
    // read that follows asks for the top row first, the order encodePng expects, and its final 1
    // makes it stop at the first error.
    if (!TIFFRGBAImageOK(tiff, why)) {
      error = std::string("TIFF: ") + why;
      ok = false;
    } else if (!TIFFReadRGBAImageOriented(tiff, w, h, raster.data(), ORIENTATION_TOPLEFT, 1)) {
      error = memory.error.empty() ? "TIFF: the pixels cannot be read" : memory.error;
      ok = false;
    }
  }
  TIFFClose(tiff);
  if (!ok) return false;
  // libtiff hands out premultiplied alpha; the texture loaders want it straight.
  rgba.resize(raster.size() * 4);
  for (size_t i = 0; i < raster.size(); ++i) {
    const uint32_t p = raster[i];
    const unsigned a = TIFFGetA(p);
    unsigned r = TIFFGetR(p), g = TIFFGetG(p), b = TIFFGetB(p);
    // Alpha 0 would divide by zero and 255 needs no change. In between, red 64 at alpha 128
    // becomes 64 * 255 / 128 = 127; the cap covers a colour value larger than its alpha.
    if (a > 0 && a < 255) {
      r = std::min(255u, r * 255 / a);
      g = std::min(255u, g * 255 / a);
      b = std::min(255u, b * 255 / a);
    }
    rgba[i * 4] = static_cast<uint8_t>(r);
    rgba[i * 4 + 1] = static_cast<uint8_t>(g);
    rgba[i * 4 + 2] = static_cast<uint8_t>(b);
    rgba[i * 4 + 3] = static_cast<uint8_t>(a);
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// Writes one PNG chunk: big-endian data length, four type letters, data, CRC. `type` must have at
// least four characters.
void appendChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
  };
  be32(static_cast<uint32_t>(data.size()));
  // Taken after the length field, because the CRC covers the type and the data but not the length.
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
  // White space is skipped, '=' ends the text and other characters outside the alphabet fail the
  // call.
  for (char ch : base64) {
    int v;
    if (ch >= 'A' && ch <= 'Z')
      v = ch - 'A';
    else if (ch >= 'a' && ch <= 'z')
      v = ch - 'a' + 26;
    else if (ch >= '0' && ch <= '9')
      v = ch - '0' + 52;
    else if (ch == '+')
      v = 62;
    else if (ch == '/')
      v = 63;
    else if (ch == '=')
      break;
    else if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t')
      continue;
    else
      return false;
    // Six bits enter per character and a byte leaves once eight are waiting. "TW" gives 19 and 22,
    // so 12 bits with the value 1238; shifted right by 4 that is 77, with 4 bits left over. Older
    // bits falling off the top of `acc` have already been written out.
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
    // Checked after each block of at most 16384 bytes, so a small input that expands enormously is
    // stopped soon after the limit.
    if (out.size() > kMaxBytes) {
      rc = Z_MEM_ERROR;
      break;
    }
    // Input used up with room left in the buffer means no further progress is possible. A full
    // buffer may still have output pending, so that case goes round again.
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      rc = Z_DATA_ERROR;  // the stream ends early
      break;
    }
  }
  // Reached from each way out of the loop, so zlib's state is released on failure too.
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
  if (!Is_Tiff(image)) {
    error = "embedded image is neither PNG nor TIFF";
    return false;
  }
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!Read_Tiff(image, rgba, w, h, error)) return false;
  png = encodePng(rgba, w, h);
  return true;
}

// `rgba` must hold width * height * 4 bytes; the rows are copied without a check.
std::vector<uint8_t> EmbeddedImage::encodePng(const std::vector<uint8_t>& rgba, int width, int height) {
  std::vector<uint8_t> out(kPngSignature, kPngSignature + 8);
  // The 13 header bytes: width and height big-endian, then 8 bits per channel, colour type 6
  // (RGBA), and zeros for standard compression, standard filtering and no interlacing.
  std::vector<uint8_t> ihdr = {static_cast<uint8_t>(width >> 24),
                               static_cast<uint8_t>(width >> 16),
                               static_cast<uint8_t>(width >> 8),
                               static_cast<uint8_t>(width),
                               static_cast<uint8_t>(height >> 24),
                               static_cast<uint8_t>(height >> 16),
                               static_cast<uint8_t>(height >> 8),
                               static_cast<uint8_t>(height),
                               8,
                               6,
                               0,
                               0,
                               0};
  appendChunk(out, "IHDR", ihdr);
  std::vector<uint8_t> raw;
  // PNG puts a filter byte ahead of each row, so a 2 x 2 image takes (8 + 1) * 2 = 18 bytes before
  // compression.
  const size_t row = static_cast<size_t>(width) * 4;
  raw.reserve((row + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
  }
  // compressBound gives the worst-case size to allocate; compress2 then overwrites `packedSize`
  // with the real length, and the buffer is trimmed to it.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(packedSize);
  appendChunk(out, "IDAT", packed);
  appendChunk(out, "IEND", {});
  return out;
}

}  // namespace mew
