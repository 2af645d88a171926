// Embedded TIFF images as editors write them, made here with libtiff: compressed strips, both
// byte orders, straight and premultiplied alpha, decoded to PNG and read back; images over the
// size limits and broken streams are refused with a message.
#include "engine/particles/EmbeddedImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "tests/support/TempDir.h"

namespace mew {
namespace {

// Describes one test file. The default size of 3 x 2 matches the six entries of kPixels, so each
// pixel appears exactly once.
struct Tiff_Layout {
  const char* mode;      // "w" little-endian, "wb" big-endian
  uint16_t compression;  // COMPRESSION_*
  uint16_t alpha;        // EXTRASAMPLE_ASSOCALPHA or EXTRASAMPLE_UNASSALPHA
  uint32_t width = 3, height = 2;
};

// The pixels every layout holds, straight RGBA: opaque red, half-transparent green, clear, ...
const uint8_t kPixels[6][4] = {{255, 0, 0, 255}, {0, 200, 0, 128},    {10, 20, 30, 0},
                               {0, 0, 255, 255}, {200, 100, 50, 255}, {255, 255, 255, 64}};

// A TIFF file of `layout` with kPixels (premultiplied first when the alpha is associated).
std::vector<uint8_t> Make_Tiff(const test::TempDir& dir, const Tiff_Layout& layout) {
  const std::string file = dir.file("image.tif");
  TIFF* tiff = TIFFOpen(file.c_str(), layout.mode);
  // An empty result stands for failure, which the callers check before they use the bytes.
  if (!tiff) return {};
  TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, layout.width);
  TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, layout.height);
  TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
  TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
  // One row per strip, so even the smallest image has several strips that the decoder must put
  // together.
  TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 1);
  // A fourth sample beyond RGB has to be declared, and this value tells a reader whether the
  // colours are already multiplied by alpha.
  uint16_t extra[1] = {layout.alpha};
  TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
  std::vector<uint8_t> row(layout.width * 4);
  for (uint32_t y = 0; y < layout.height; ++y) {
    for (uint32_t x = 0; x < layout.width; ++x) {
      // Larger images repeat the six pixels: in a 64 wide image, x = 7 in the first row takes
      // entry 1.
      const uint8_t* p = kPixels[(y * layout.width + x) % 6];
      for (int c = 0; c < 4; ++c) {
        unsigned v = p[c];
        // Only the colours are scaled, never alpha itself. Green 200 with alpha 128 is stored as
        // 200 * 128 / 255 = 100, the fraction being dropped.
        if (c < 3 && layout.alpha == EXTRASAMPLE_ASSOCALPHA) v = v * p[3] / 255;
        row[x * 4 + c] = static_cast<uint8_t>(v);
      }
    }
    TIFFWriteScanline(tiff, row.data(), y, 0);
  }
  // Closing writes out what is still pending, including the directory, so the file may be read
  // back only after this.
  TIFFClose(tiff);
  const std::string bytes = test::readTextFile(file);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The PNG's pixels as straight RGBA, rows top to bottom.
std::vector<uint8_t> Png_Pixels(const std::vector<uint8_t>& png, int& w, int& h) {
  // The stream reads straight from the vector without copying it, and the final 1 lets SDL_image
  // close the stream, even when loading fails.
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  if (!loaded) return {};
  // This format is defined by the packed 32-bit value; on a little-endian machine its bytes lie in
  // memory as R, G, B, A, the order of kPixels.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
  // Freed before the conversion is checked, so neither outcome leaks the loaded surface.
  SDL_FreeSurface(loaded);
  if (!rgba) return {};
  w = rgba->w;
  h = rgba->h;
  std::vector<uint8_t> out;
  for (int y = 0; y < h; ++y) {
    // Rows may be padded, so the step is the pitch, while only w * 4 bytes of each row are copied.
    const uint8_t* line = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    out.insert(out.end(), line, line + w * 4);
  }
  SDL_FreeSurface(rgba);
  return out;
}

TEST(EmbeddedImage, TiffOfEveryCommonFormDecodesToItsPixels) {
  test::TempDir dir("tiff");
  // Each compression is paired with one byte order and one kind of alpha, so both orders and both
  // kinds occur without testing every combination.
  const Tiff_Layout layouts[] = {
      {"w", COMPRESSION_NONE, EXTRASAMPLE_UNASSALPHA},
      {"wb", COMPRESSION_NONE, EXTRASAMPLE_ASSOCALPHA},
      {"w", COMPRESSION_LZW, EXTRASAMPLE_UNASSALPHA},
      {"wb", COMPRESSION_ADOBE_DEFLATE, EXTRASAMPLE_ASSOCALPHA},
      {"w", COMPRESSION_PACKBITS, EXTRASAMPLE_UNASSALPHA},
  };
  for (const Tiff_Layout& layout : layouts) {
    SCOPED_TRACE(std::string(layout.mode) + " compression " + std::to_string(layout.compression) + " alpha " +
                 std::to_string(layout.alpha));
    const std::vector<uint8_t> tiff = Make_Tiff(dir, layout);
    ASSERT_FALSE(tiff.empty());
    std::vector<uint8_t> png;
    std::string why;
    ASSERT_TRUE(EmbeddedImage::toPng(tiff, png, why)) << why;
    int w = 0, h = 0;
    ASSERT_TRUE(TextureCache::readPngSize(png.data(), png.size(), w, h));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    const std::vector<uint8_t> pixels = Png_Pixels(png, w, h);
    ASSERT_EQ(pixels.size(), 6u * 4);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(pixels[i * 4 + 3], kPixels[i][3]) << "alpha of pixel " << i;
      if (kPixels[i][3] == 0) continue;  // a clear pixel has no colour to keep
      // Premultiplied colours lose a little in rounding: the green stored as 100 with alpha 128
      // comes back as 100 * 255 / 128, about 199 instead of 200. Alpha has no such loss and must
      // match exactly.
      for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(pixels[i * 4 + c], kPixels[i][c], 3) << "pixel " << i << " channel " << c;
    }
  }
}

TEST(EmbeddedImage, TiffOverTheLimitsOrBrokenIsRefusedWithAMessage) {
  test::TempDir dir("tiff");
  struct Case {
    uint32_t width, height;
  } large[] = {{EmbeddedImage::kMaxSide + 1, 1}, {1, EmbeddedImage::kMaxSide + 1}, {2048, 2049}};
  for (const Case& c : large) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    const std::vector<uint8_t> tiff =
        Make_Tiff(dir, {"w", COMPRESSION_LZW, EXTRASAMPLE_UNASSALPHA, c.width, c.height});
    ASSERT_FALSE(tiff.empty());
    std::vector<uint8_t> png;
    std::string why;
    EXPECT_FALSE(EmbeddedImage::toPng(tiff, png, why));
    EXPECT_NE(why.find("size out of range"), std::string::npos) << why;
  }
  // Cut before its directory (libtiff writes it last) or with damaged compressed strips:
  // refused, never read past the end.
  std::vector<uint8_t> tiff = Make_Tiff(dir, {"w", COMPRESSION_LZW, EXTRASAMPLE_UNASSALPHA, 64, 64});
  // The fixed cuts at 8 and 40 bytes must fall inside the file.
  ASSERT_GT(tiff.size(), 64u);
  std::vector<uint8_t> png;
  std::string why;
  // Eight bytes are just the TIFF header, whose directory offset then points past the end of the
  // data.
  for (size_t cut : {size_t(8), size_t(40), tiff.size() / 2}) {
    std::vector<uint8_t> part(tiff.begin(), tiff.begin() + cut);
    // Cleared so that the message found below must come from this call.
    why.clear();
    EXPECT_FALSE(EmbeddedImage::toPng(part, png, why)) << cut;
    EXPECT_FALSE(why.empty()) << cut;
  }
  std::vector<uint8_t> damaged = tiff;
  // Starts after the 8-byte header and stops halfway, so the header and the directory at the end
  // stay readable and the damage hits the strips.
  for (size_t i = 8; i < damaged.size() / 2; ++i) damaged[i] = 0xff;
  why.clear();
  EXPECT_FALSE(EmbeddedImage::toPng(damaged, png, why));
  EXPECT_FALSE(why.empty());
  // Begins with a valid little-endian TIFF signature, but the next four letters are then read as
  // the directory offset, a number far beyond these 16 bytes.
  const std::vector<uint8_t> text = {'I', 'I', 42,  0,   'n', 'o', 't', ' ',
                                     'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  EXPECT_FALSE(EmbeddedImage::toPng(text, png, why));
  // A GIF signature matches neither supported format, so the message must say so.
  const std::vector<uint8_t> other = {'G', 'I', 'F', '8', '9', 'a', 0, 0};
  EXPECT_FALSE(EmbeddedImage::toPng(other, png, why));
  EXPECT_NE(why.find("neither PNG nor TIFF"), std::string::npos) << why;
}

}  // namespace
}  // namespace mew
