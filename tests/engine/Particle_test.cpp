/*
 * Exercises particle property lists and the systems made from them: parsing, finding or decoding
 * the texture, emission, motion, drawing, scheduling and the handling of bad input. The fixture
 * points the shared search paths at the fixture lists and a temporary directory, so tests load
 * lists by bare name and can write altered copies next to them. Motion and count tests step a
 * system by hand in ticks of 1/60 s and compare it with values worked out on paper; the scheduling
 * test uses a harness and a real scene instead. Helpers build TIFF images and gzip them into
 * base64 text, so the image decoder can be fed both sound and damaged data. Checks on the shared
 * example lists skip themselves when that directory is absent.
 */
#include <gtest/gtest.h>
#include <tiffio.h>
#include <zlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/PropertyList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/RecordingRenderer.h"
#include "tests/support/Harness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace mew {
namespace {

using test::LogCapture;
using test::RecordingRenderer;

const std::string kFixtures = std::string(MEW_SOURCE_DIR) + "/tests/fixtures/particles";
// The editor's example lists beside the clone, for the developers and CI; a clone on its own has
// none, and the checks that read them say so and skip.
const std::string kShared = std::string(MEW_SHARED_DIR) + "/testdata/particles";
// The step for systems driven by hand; half a second is 30 of them.
constexpr float kTick = 1.0f / 60;

// One file stands for the whole directory, so a partly filled one is still taken as present.
bool sharedPresent() { return std::filesystem::exists(kShared + "/BoilingFoam.plist"); }
// This has to be a macro: GTEST_SKIP returns from the function it is written in, and inside a
// helper that would leave the test body running.
#define SKIP_WITHOUT_SHARED() \
  if (!sharedPresent())       \
  GTEST_SKIP() << kShared << " is not present: the editor's example lists are not checked"

// An RGBA image as a baseline TIFF written by libtiff (uncompressed, one strip, unassociated
// alpha), in big-endian byte order as the particle editor embeds it, or little-endian.
std::vector<uint8_t> tiffImage(int w, int h, bool bigEndian, const std::string& scratch) {
  // The letter after w fixes the byte order whatever the host uses: b for big-endian, l for
  // little-endian.
  TIFF* t = TIFFOpen(scratch.c_str(), bigEndian ? "wb" : "wl");
  // The empty result fails the caller's check on the size, so a scratch file that cannot be opened
  // does not pass unnoticed.
  if (!t) return {};
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 4);
  // Without this tag a reader knows that there is a fourth sample but not that it is alpha, nor
  // that the colours are not multiplied by it.
  uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
  TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
  // As many rows per strip as the image has puts all pixels into a single strip.
  TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, h);
  std::vector<uint8_t> row(static_cast<size_t>(w) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &row[static_cast<size_t>(x) * 4];
      p[0] = 255;
      // The value wraps to 0 at x = 16, so a 24 pixel row repeats its ramp. The tests compare the
      // decoded size, not the colours.
      p[1] = static_cast<uint8_t>(16 * x);
      p[2] = static_cast<uint8_t>(16 * y);
      p[3] = 200;
    }
    TIFFWriteScanline(t, row.data(), y, 0);
  }
  TIFFClose(t);
  // The file is read back only after TIFFClose, which writes out the directory and whatever is
  // still buffered.
  std::ifstream in(scratch, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// base64 of a gzip stream of `bytes`, as editors write textureImageData.
std::string gzipBase64(const std::vector<uint8_t>& bytes) {
  z_stream z{};
  // 15 is the largest window, and adding 16 asks zlib for a gzip header and trailer in place of
  // its own. The decoder under test expects gzip.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, so one deflate call with Z_FINISH can complete the
  // stream without a loop for more output. total_out then holds the true length.
  std::vector<uint8_t> out(deflateBound(&z, bytes.size()) + 32);
  z.next_in = const_cast<uint8_t*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < out.size(); i += 3) {
    // Three bytes form a 24-bit group that is cut into four 6-bit digits. The gzip opening bytes
    // 1f 8b 08 split into 7, 56, 44 and 8, which is the text H4sI. At the end, one leftover byte
    // gives two digits and two padding signs, and two bytes give three digits and one sign.
    uint32_t v = uint32_t(out[i]) << 16;
    if (i + 1 < out.size()) v |= uint32_t(out[i + 1]) << 8;
    if (i + 2 < out.size()) v |= out[i + 2];
    text += abc[(v >> 18) & 63];
    text += abc[(v >> 12) & 63];
    text += i + 1 < out.size() ? abc[(v >> 6) & 63] : '=';
    text += i + 2 < out.size() ? abc[v & 63] : '=';
  }
  return text;
}

// Start and length of the textureImageData string's text in a list (npos when absent). Found by
// hand: the text is too long for std::regex.
std::pair<size_t, size_t> imageData(const std::string& text) {
  // A missing key is the one case reported to the caller; a key that is present is taken to have a
  // string element after it.
  size_t key = text.find("<key>textureImageData</key>");
  if (key == std::string::npos) return {std::string::npos, 0};
  // The 8 steps over the opening tag itself, so the range covers just the text between the tags
  // and can be replaced without harming the list.
  size_t start = text.find("<string>", key) + 8;
  return {start, text.find("</string>", start) - start};
}

// Search paths, the cache of parsed lists and the random generator are shared by the whole
// process. The fixture puts the first two back in order after each test and reseeds the generator
// before each, so the outcome does not depend on which tests ran earlier.
class ParticleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FileUtils::shared().getSearchPaths();
    FileUtils::shared().clearSearchPaths();
    FileUtils::shared().addSearchPath(kFixtures);
    if (sharedPresent()) FileUtils::shared().addSearchPath(kShared);
    FileUtils::shared().addSearchPath(dir_.path());
    // A list parsed under another test's search paths could hold another texture, so the cache is
    // emptied here and again in TearDown.
    ParticleData::clearCache();
    Random::shared().seed(7);
  }
  void TearDown() override {
    FileUtils::shared().clearSearchPaths();
    for (const auto& p : saved_) FileUtils::shared().addSearchPath(p);
    ParticleData::clearCache();
  }
  // Rounds to whole ticks, so 0.25 s is 15 updates and 0.55 s is 33. It calls update directly, so
  // the system needs neither a scene nor a director.
  static void run(ParticleSystem& s, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kTick)); i < n; ++i) s.update(kTick);
  }
  // A copy of a fixture list with some keys' values replaced.
  std::string variant(const std::string& fixture,
                      const std::vector<std::pair<std::string, std::string>>& changes) {
    std::string text = FileUtils::shared().readTextFile(kFixtures + "/" + fixture);
    for (const auto& [key, value] : changes) {
      // The first group keeps the key and the space after it, and the element that follows is
      // replaced together with its tags, so each new value must bring its own tags. A key that the
      // list lacks changes nothing and raises no error.
      std::regex re("(<key>" + key + "</key>\\s*)<[a-z]+>[^<]*</[a-z]+>");
      text = std::regex_replace(text, re, "$1" + value);
    }
    // The counter outlives the call, so each copy gets a new name and cannot be answered from the
    // cache with an earlier variant.
    static int n = 0;
    std::string name = "variant" + std::to_string(++n) + ".plist";
    EXPECT_TRUE(test::writeTextFile(dir_.file(name), text));
    return name;
  }
  test::TempDir dir_;
  std::vector<std::string> saved_;
};

// What one list must load as. For a texture decoded from the list itself, the expected name is the
// list's file name followed by #embedded; otherwise it is the image file's name.
struct ListCase {
  const char* file;
  EmitterMode mode;
  int maxParticles;
  BlendFunc blend;
  const char* texture;
  bool embedded;
};

// The list in `dir` loads with the typed fields of `c`, reports every scalar as written, and
// emits within its pool from its source position.
void expectLoadsAsWritten(const std::string& dir, const ListCase& c) {
  SCOPED_TRACE(c.file);
  std::string error;
  auto d = ParticleData::load(c.file, error);
  // A failed ASSERT here leaves only this helper, so the caller's loop still goes on to the next
  // list.
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->mode, c.mode);
  EXPECT_EQ(d->maxParticles, c.maxParticles);
  EXPECT_EQ(d->duration, -1);
  EXPECT_EQ(d->blend, c.blend);
  EXPECT_EQ(d->textureName, c.texture);
  EXPECT_EQ(d->textureEmbedded, c.embedded);
  ASSERT_TRUE(d->texture);
  EXPECT_GT(d->texture->width(), 0);
  // Matches a key with its scalar value. The back reference makes the closing tag agree with the
  // opening one; group 1 is the key and group 3 the text of the value.
  const std::regex pair("<key>([A-Za-z]+)</key>\\s*<(real|integer|string)>([^<]*)</\\2>");
  std::string text = FileUtils::shared().readTextFile(dir + "/" + c.file);
  auto [at, len] = imageData(text);
  // The stub keeps the element matchable, so the image key still counts as a scalar. Its value no
  // longer equals the loaded one, which is why the comparison below lets that key through on its
  // name alone.
  if (at != std::string::npos) text.replace(at, len, "(image)");
  size_t scalars = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator(); ++it) {
    std::string key = (*it)[1], value = (*it)[3];
    ++scalars;
    bool found = false;
    for (const auto& [k, v] : d->values) found |= k == key && (v == value || key == "textureImageData");
    EXPECT_TRUE(found) << key;
    // String values are parsed as well and come out as 0 or some prefix, which does no damage
    // because only the numeric keys named below are compared.
    float f = std::strtof(value.c_str(), nullptr);
    auto check = [&](const char* k, float actual) {
      if (key == k) {
        EXPECT_FLOAT_EQ(actual, f) << k;
      }
    };
    // Samples from different groups of fields, several of them where key and field have different
    // names: maxRadius fills startRadius, and the finish keys fill the end fields. A crossed
    // mapping would show here, though the raw values above still matched.
    check("particleLifespan", d->life);
    check("particleLifespanVariance", d->lifeVar);
    check("angle", d->angle);
    check("gravityy", d->gravity.y);
    check("maxRadius", d->startRadius);
    check("rotatePerSecond", d->rotatePerSecond);
    check("finishParticleSize", d->endSize);
    check("startColorRed", d->startColor.r);
    check("finishColorVarianceAlpha", d->endColorVar.a);
    check("sourcePositionx", d->sourcePosition.x);
  }
  // The loop shows that each scalar in the file was loaded; equal counts add that the loader made
  // up no further entries.
  EXPECT_EQ(d->values.size(), scalars);
  auto system = ParticleSystem::createWithData(d);
  // One second of updates, enough for particles to be born and for the pool limit to be tested.
  for (int i = 0; i < 60; ++i) system->update(kTick);
  EXPECT_GT(system->getParticleCount(), 0);
  EXPECT_LE(system->getParticleCount(), c.maxParticles);
  EXPECT_EQ(system->getPosition(), d->sourcePosition) << "the source position places the node";
}

TEST_F(ParticleTest, EveryFixtureListLoadsWithTheValuesItHolds) {
  // Every key the editor writes, in both modes; one list draws an image file, one its own image.
  const ListCase cases[] = {
      {"editor_keys.plist", EmitterMode::Radius, 300, {770, 771}, "particle.png", false},
      {"editor_embedded.plist", EmitterMode::Gravity, 50, {770, 1}, "editor_embedded.plist#embedded", true},
  };
  for (const ListCase& c : cases) expectLoadsAsWritten(kFixtures, c);
}

TEST_F(ParticleTest, EveryEditorFileLoadsWithTheValuesItHolds) {
  SKIP_WITHOUT_SHARED();
  const ListCase cases[] = {
      {"BoilingFoam.plist", EmitterMode::Gravity, 269, {770, 1}, "particle.png", false},
      {"Comet.plist", EmitterMode::Gravity, 1000, {770, 1}, "particle.png", false},
      {"LavaFlow.plist", EmitterMode::Gravity, 861, {770, 1}, "particle.png", false},
      {"Phoenix.plist", EmitterMode::Radius, 285, {770, 1}, "Phoenix.plist#embedded", true},
      {"SpinningPeas.plist", EmitterMode::Gravity, 15, {770, 771}, "particle.png", false},
      {"SpookyPeas.plist", EmitterMode::Radius, 1000, {770, 771}, "particle.png", false},
      {"debian.plist", EmitterMode::Gravity, 500, {770, 1}, "debian.plist#embedded", true},
  };
  for (const ListCase& c : cases) expectLoadsAsWritten(kShared, c);
  // This editor embeds a big-endian TIFF.
  std::string text = FileUtils::shared().readTextFile(kShared + "/BoilingFoam.plist");
  auto [at, len] = imageData(text);
  ASSERT_NE(at, std::string::npos);
  std::vector<uint8_t> tiff, png;
  ASSERT_TRUE(EmbeddedImage::inflateBase64(text.substr(at, len), tiff));
  EXPECT_EQ(tiff[0], 'M');
  std::string why;
  ASSERT_TRUE(EmbeddedImage::toPng(tiff, png, why)) << why;
  int w = 0, h = 0;
  // Reading the size back from the PNG header shows that the conversion produced a real PNG of the
  // right dimensions, without decoding any pixels.
  EXPECT_TRUE(TextureCache::readPngSize(png.data(), png.size(), w, h));
  EXPECT_EQ(w, 64);
  EXPECT_EQ(h, 64);
}

// An image file found through the search paths wins over the data inside the list, which serves
// only when the file is missing. The rest of the test feeds the decoder a PNG, TIFFs in both byte
// orders, and cut or altered bytes.
TEST_F(ParticleTest, EmbeddedImageIsUsedOnlyWhenTheFileIsMissing) {
  std::string error;
  auto keys = ParticleData::load("editor_keys.plist", error);
  ASSERT_TRUE(keys) << error;
  EXPECT_FALSE(keys->textureEmbedded) << "particle.png exists beside the list";
  EXPECT_EQ(keys->texture->width(), 32);
  auto own = ParticleData::load("editor_embedded.plist", error);
  ASSERT_TRUE(own) << error;
  EXPECT_TRUE(own->textureEmbedded) << "editor_dot.png is nowhere";
  EXPECT_EQ(own->texture->width(), 16);
  EXPECT_EQ(own->texture->height(), 16);

  const std::string data = [] {
    std::string text = FileUtils::shared().readTextFile(kFixtures + "/editor_embedded.plist");
    auto [at, len] = imageData(text);
    return at == std::string::npos ? std::string() : text.substr(at, len);
  }();
  std::vector<uint8_t> bytes, png;
  ASSERT_TRUE(EmbeddedImage::inflateBase64(data, bytes));
  // Index 1 is used because a PNG signature starts with the byte 0x89 and spells its name after
  // that.
  EXPECT_EQ(bytes[1], 'P') << "a PNG";
  std::string why;
  ASSERT_TRUE(EmbeddedImage::toPng(bytes, png, why)) << why;
  int w = 0, h = 0;
  EXPECT_TRUE(TextureCache::readPngSize(png.data(), png.size(), w, h));
  EXPECT_EQ(w, 16);
  EXPECT_EQ(h, 16);
  EXPECT_FALSE(EmbeddedImage::inflateBase64("!!!", png));
  // 40 characters decode to 30 bytes: valid base64 and a valid gzip start, but a stream that ends
  // too early. That is a different failure from the text above, which is not base64 at all.
  EXPECT_FALSE(EmbeddedImage::inflateBase64(data.substr(0, 40), png)) << "truncated stream";

  // TIFF in either byte order, through the decoder and through a list; truncated or damaged
  // TIFF bytes are refused without reading past the end.
  for (bool big : {true, false}) {
    SCOPED_TRACE(big ? "big-endian TIFF" : "little-endian TIFF");
    std::vector<uint8_t> tiff = tiffImage(24, 8, big, dir_.file("image.tif"));
    // The pixels alone take 768 bytes, and the header and directory come on top. The check also
    // stops the test if the image could not be written, before the cuts below index into it.
    ASSERT_GT(tiff.size(), 24u * 8 * 4);
    EXPECT_EQ(tiff[0], big ? 'M' : 'I');
    ASSERT_TRUE(EmbeddedImage::toPng(tiff, png, why)) << why;
    EXPECT_TRUE(TextureCache::readPngSize(png.data(), png.size(), w, h));
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 8);
    std::string text = FileUtils::shared().readTextFile(kFixtures + "/editor_embedded.plist");
    auto [at, len] = imageData(text);
    // Swapping the image inside a working list sends the TIFF through the whole loading path.
    // fromText takes the list as a string, so no file of that name has to exist.
    text.replace(at, len, gzipBase64(tiff));
    auto d = ParticleData::fromText(text, "tiff.plist", error);
    ASSERT_TRUE(d) << error;
    EXPECT_TRUE(d->textureEmbedded);
    EXPECT_EQ(d->texture->width(), 24);
    // Four bytes end before the directory offset, which fills bytes 4 to 7 of the header, and 100
    // bytes cannot hold the 768 bytes of pixels.
    for (size_t cut : {size_t(4), size_t(100), tiff.size() / 2}) {
      std::vector<uint8_t> part(tiff.begin(), tiff.begin() + cut);
      EXPECT_FALSE(EmbeddedImage::toPng(part, png, why)) << cut;
    }
    std::vector<uint8_t> bad = tiff;
    // The offset's highest byte comes first in big-endian order and last in little-endian, hence
    // index 4 or 7. Setting it to 0xff puts the directory beyond four billion.
    bad[big ? 4 : 7] = 0xff;  // directory offset far past the end
    EXPECT_FALSE(EmbeddedImage::toPng(bad, png, why));
  }
}

TEST_F(ParticleTest, ParticleCountOverTimeInEachMode) {
  for (const char* file : {"gravity.plist", "radius.plist"}) {
    SCOPED_TRACE(file);
    auto s = ParticleSystem::create(file);
    ASSERT_TRUE(s->isValid());
    // The pool of 100 divided by a life of 1 s gives 100 births a second, so 0.25 s makes 25
    // particles. The counts allow one either way for births that fall on a tick's edge.
    EXPECT_FLOAT_EQ(s->getEmissionRate(), 100) << "maxParticles / life";
    run(*s, 0.25f);
    EXPECT_NEAR(s->getParticleCount(), 25, 1);
    run(*s, 0.25f);
    EXPECT_NEAR(s->getParticleCount(), 50, 1);
  }
  auto forever = ParticleSystem::create("gravity.plist");
  EXPECT_EQ(forever->getDuration(), -1);
  run(*forever, 3);
  EXPECT_NEAR(forever->getParticleCount(), 100, 2) << "the pool stays full: births match deaths";
  // A minute more is many whole lifetimes, so a slow drift between births and deaths would show up
  // in the count.
  run(*forever, 60);
  EXPECT_TRUE(forever->isActive()) << "duration -1 never stops";
  EXPECT_NEAR(forever->getParticleCount(), 100, 2);

  auto finite = ParticleSystem::create("radius.plist");  // duration 0.5, life 1
  EXPECT_FLOAT_EQ(finite->getDuration(), 0.5f);
  // 33 ticks pass just beyond the 0.5 s duration. Emission has ended with about 50 born, and none
  // has reached its life of 1 s.
  run(*finite, 0.55f);
  EXPECT_FALSE(finite->isActive());
  EXPECT_NEAR(finite->getParticleCount(), 50, 1);
  run(*finite, 0.5f);
  EXPECT_GT(finite->getParticleCount(), 0) << "the living finish their lives";
  // This makes 1.55 s in all, past the 1.5 s at which the last particle born must die. A system is
  // inactive as soon as it stops emitting, but finished only when its last particle is gone too.
  run(*finite, 0.5f);
  EXPECT_EQ(finite->getParticleCount(), 0) << "gone after duration + life";
  EXPECT_TRUE(finite->isFinished());
}

TEST_F(ParticleTest, StopLetsParticlesFinishAndResetClearsThemAndRestarts) {
  auto s = ParticleSystem::create("gravity.plist");
  run(*s, 0.5f);
  int before = s->getParticleCount();
  s->stopSystem();
  EXPECT_FALSE(s->isActive());
  s->update(kTick);
  EXPECT_EQ(s->getParticleCount(), before) << "none born, none died yet (oldest is 0.5 s old)";
  // About 1.27 s have passed since the start, so particles born in the first quarter second or so
  // are dead and later ones still live.
  run(*s, 0.75f);
  EXPECT_LT(s->getParticleCount(), before);
  // At about 1.57 s even those born just before the stop at 0.5 s have outlived their second.
  run(*s, 0.3f);
  EXPECT_EQ(s->getParticleCount(), 0);

  run(*s, 1);
  EXPECT_EQ(s->getParticleCount(), 0) << "stays stopped";
  s->resetSystem();
  EXPECT_TRUE(s->isActive());
  run(*s, 0.5f);
  int live = s->getParticleCount();
  EXPECT_NEAR(live, 50, 1);
  s->resetSystem();
  // One tick at 100 births a second yields 1.67 particles, hence at most 2. Any survivors of the
  // 50 from before the reset would lift the count far above that.
  s->update(kTick);
  EXPECT_LE(s->getParticleCount(), 2) << "every live particle died; emission restarted";
  EXPECT_NEAR(s->getElapsed(), kTick, 1e-6);
}

TEST_F(ParticleTest, GravityAndRadiusMotionSizeColourAndSpin) {
  auto g = ParticleSystem::create("gravity.plist");
  // A pool of one leaves a single particle to follow, and no other can take its place until it
  // dies at the age of 1 s.
  g->setTotalParticles(1);
  g->update(0.01f);  // one particle born (rate 100/s) and moved by one step
  ASSERT_EQ(g->getParticleCount(), 1);
  run(*g, 0.5f);
  const auto& p = g->particles()[0];
  // The particle also moves in the step that bore it, so its age includes that 0.01 s. At t = 0.51
  // the path gives y near 44.5, size 20.2, rotation 45.9 and red 0.49.
  float t = 0.01f + 0.5f;
  // Speed 100 straight up, gravity -50: semi-implicit Euler stays within a step of the exact path.
  EXPECT_NEAR(p.pos.y, 100 * t - 25 * t * t, 0.6);
  EXPECT_NEAR(p.pos.x, 0, 1e-3);
  EXPECT_NEAR(p.size, 10 + 20 * t, 1e-2);
  EXPECT_NEAR(p.rotation, 90 * t, 1e-2);
  EXPECT_NEAR(p.color.r, 1 - t, 1e-3);
  EXPECT_NEAR(p.color.b, t, 1e-3);
  EXPECT_NEAR(p.color.a, 1 - t, 1e-3);

  auto r = ParticleSystem::create("radius.plist");
  r->setTotalParticles(1);
  r->update(0.01f);
  run(*r, 0.5f);
  const auto& q = r->particles()[0];
  // The angle starts at 90 degrees and gains 90 a second while the radius shrinks from 100 by 80 a
  // second: 135.9 degrees and 59.2 at t = 0.51. Both coordinates are negated, so a particle at 90
  // degrees lies at (0, -radius).
  float angle = degToRad(90 + 90 * t), radius = 100 - 80 * t;
  EXPECT_NEAR(q.pos.x, -std::cos(angle) * radius, 1e-2);
  EXPECT_NEAR(q.pos.y, -std::sin(angle) * radius, 1e-2);

  // A finish size of -1 is a marker, not a size. Taken literally, it would shrink the particles
  // from 10 towards -1 over their lives.
  auto keep = ParticleSystem::create(variant("gravity.plist", {{"finishParticleSize", "<real>-1</real>"}}));
  keep->update(0.1f);
  run(*keep, 0.5f);
  for (const auto& k : keep->particles()) EXPECT_FLOAT_EQ(k.size, 10) << "-1 keeps the start size";
}

// Both systems come from the same list, so a setter that wrote into the list's data would recolour
// the other system as well. The plain one runs beside the tinted one to catch that.
TEST_F(ParticleTest, ColoursSetOnOneSystemTintItsNewParticlesOnly) {
  auto tinted = ParticleSystem::create("gravity.plist");
  auto plain = ParticleSystem::create("gravity.plist");
  EXPECT_FLOAT_EQ(tinted->getStartColor().r, 1) << "the list's colours until set";
  tinted->setStartColor({0.2f, 0.4f, 0.6f, 1});
  tinted->setEndColor({0.2f, 0.4f, 0.6f, 1});
  for (ParticleSystem* s : {tinted.get(), plain.get()}) {
    s->setTotalParticles(1);
    s->update(0.01f);
    run(*s, 0.5f);
    ASSERT_EQ(s->getParticleCount(), 1);
  }
  const auto& p = tinted->particles()[0];
  EXPECT_NEAR(p.color.r, 0.2f, 1e-3);
  EXPECT_NEAR(p.color.g, 0.4f, 1e-3);
  EXPECT_NEAR(p.color.b, 0.6f, 1e-3) << "start and end alike: the colour holds over the life";
  EXPECT_NEAR(plain->particles()[0].color.r, 1 - (0.01f + 0.5f), 1e-3) << "the shared list is untouched";
}

TEST_F(ParticleTest, DrawsOneQuadPerParticleInOneCallWithTheFileBlend) {
  auto s = ParticleSystem::create("gravity.plist");
  // Grouped particles are drawn relative to the node, so the expected centre is simply the node's
  // position, (160, 240), plus the particle's own offset.
  s->setPositionType(ParticleSystem::PositionType::Grouped);
  s->setTotalParticles(1);
  s->update(0.01f);
  RecordingRenderer rec;
  s->visit(rec, AffineTransform::identity(), 255);
  ASSERT_EQ(rec.calls.size(), 1u);
  const auto& call = rec.calls[0];
  EXPECT_EQ(call.blend, (BlendFunc{770, 1}));
  EXPECT_EQ(call.texture, s->getTexture());
  ASSERT_EQ(call.vertices.size(), 4u);
  // Vertices 0 and 3 are opposite corners of the quad. Their mean is its centre, and their
  // distance is the diagonal, size times the square root of 2, however far the particle has
  // turned.
  Vec2 c = (call.vertices[0].position + call.vertices[3].position) * 0.5f;
  EXPECT_NEAR(c.x, 160, 1e-3);
  EXPECT_NEAR(c.y, 240 + s->particles()[0].pos.y, 1e-3);
  EXPECT_NEAR(call.vertices[0].position.distance(call.vertices[3].position),
              s->particles()[0].size * std::sqrt(2.0f), 1e-3);

  run(*s, 0.5f);
  // With a larger pool and half a second more there are many particles, which must still go out in
  // a single call with four vertices each.
  s->setTotalParticles(100);
  run(*s, 0.5f);
  // A fully transparent system must issue no call at all, rather than one that draws nothing
  // visible.
  s->setOpacity(0);
  rec.reset();
  s->visit(rec, AffineTransform::identity(), 255);
  EXPECT_TRUE(rec.calls.empty());
  s->setOpacity(255);
  s->visit(rec, AffineTransform::identity(), 255);
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0].vertices.size(), 4u * s->getParticleCount());
}

TEST_F(ParticleTest, PositionTypesDecideWhoCarriesLiveParticles) {
  // How far a live particle's drawn centre shifts when the emitter or its parent moves after the
  // birth. Free particles stay put in both cases, Relative ones follow the parent only, and
  // Grouped ones follow both.
  struct Case {
    ParticleSystem::PositionType type;
    Vec2 afterNodeMove, afterParentMove;  // drawn centre shift
  } cases[] = {{ParticleSystem::PositionType::Free, {0, 0}, {0, 0}},
               {ParticleSystem::PositionType::Relative, {0, 0}, {30, 0}},
               {ParticleSystem::PositionType::Grouped, {10, 0}, {30, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto parent = Node::create();
    // With no speed and no gravity the particle stays where it was born, so a shift on screen can
    // come only from moving the nodes.
    auto s = ParticleSystem::create(
        variant("gravity.plist", {{"speed", "<real>0</real>"}, {"gravityy", "<real>0</real>"}}));
    parent->addChild(s.get());
    s->setPositionType(c.type);
    s->setTotalParticles(1);
    s->update(0.01f);
    // Draws from the parent down, so its transform is included, and records into a fresh renderer
    // each time so that earlier calls do not mix in.
    auto centre = [&] {
      RecordingRenderer rec;
      parent->visit(rec, AffineTransform::identity(), 255);
      EXPECT_EQ(rec.calls.size(), 1u);
      return rec.calls.empty()
                 ? Vec2()
                 : (rec.calls[0].vertices[0].position + rec.calls[0].vertices[3].position) * 0.5f;
    };
    Vec2 start = centre();
    EXPECT_NEAR(start.x, 160, 1e-3);
    s->setPosition(s->getPosition() + Vec2(10, 0));
    Vec2 moved = centre() - start;
    EXPECT_NEAR(moved.x, c.afterNodeMove.x, 1e-3);
    // The emitter goes back first, so that the second shift measures the parent's move alone.
    s->setPosition(s->getPosition() - Vec2(10, 0));
    parent->setPosition(30, 0);
    Vec2 carried = centre() - start;
    EXPECT_NEAR(carried.x, c.afterParentMove.x, 1e-3);
    EXPECT_NEAR(carried.y, 0, 1e-3);
  }
}

TEST_F(ParticleTest, SeededRunsRepeat) {
  auto once = [&] {
    // Reseeding inside the lambda makes both runs start from the same random state, though the
    // first has already drawn numbers from the generator.
    Random::shared().seed(1234);
    auto s =
        ParticleSystem::create(variant("gravity.plist", {{"angleVariance", "<real>180</real>"},
                                                         {"speedVariance", "<real>50</real>"},
                                                         {"particleLifespanVariance", "<real>0.5</real>"}}));
    run(*s, 1);
    std::vector<float> xs;
    // Folds position and remaining life into one float per particle. The vectors are compared
    // exactly, so one differing random draw is enough to fail the test.
    for (const auto& p : s->particles()) xs.push_back(p.pos.x + p.pos.y * 1000 + p.ttl);
    return xs;
  };
  auto a = once();
  auto b = once();
  // Two empty runs would compare equal and prove nothing.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

// This list emits for 0.5 s and its particles live 1 s, so the system finishes at 1.5 s: still
// attached at 1.4 s, gone by 1.6 s. The test's own handle keeps it alive to be asked for its
// parent.
TEST_F(ParticleTest, AutoRemoveTakesAFinishedSystemOffItsParent) {
  auto parent = Node::create();
  auto s = ParticleSystem::create("radius.plist");
  parent->addChild(s.get());
  s->setAutoRemoveOnFinish(true);
  run(*s, 1.4f);
  EXPECT_EQ(parent->getChildrenCount(), 1u);
  run(*s, 0.2f);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_EQ(s->getParent(), nullptr);
}

TEST_F(ParticleTest, OnlyARunningSystemIsScheduledSoADroppedOneIsFreed) {
  test::Harness h;
  Scheduler& scheduler = *h.director().getScheduler();
  // Compared as a difference, because the director may have targets of its own in the scheduler.
  const size_t targets = scheduler.targetCount();
  // Made, stepped by hand and dropped without cleanup, as a loader check or a fuzz run does:
  // nothing but the maker holds it, so each one is freed when dropped.
  for (int i = 0; i < 2000; ++i) {
    auto s = ParticleSystem::create(i % 2 ? "gravity.plist" : "radius.plist");
    run(*s, 0.1f);
    ASSERT_EQ(s->referenceCount(), 1) << "system " << i << " is held by someone else";
  }
  EXPECT_EQ(scheduler.targetCount(), targets);

  // In a running scene it moves with the director's ticks; out of it (removed without cleanup)
  // it is let go of and stands still; back in, it goes on where it stood.
  auto scene = Scene::create();
  h.run(scene);
  auto s = ParticleSystem::create("gravity.plist");
  scene->addChild(s.get());
  h.advance(0.25f);
  EXPECT_NEAR(s->getParticleCount(), 25, 1);
  s->removeFromParentAndCleanup(false);
  // A count of 1 shows that neither the scene nor the scheduler still holds the system, even
  // though cleanup was not asked for.
  EXPECT_EQ(s->referenceCount(), 1);
  h.advance(0.25f);
  EXPECT_NEAR(s->getParticleCount(), 25, 1);
  scene->addChild(s.get());
  // The quarter second spent outside is not caught up: 0.5 s inside the scene makes 50 particles,
  // not 75.
  h.advance(0.25f);
  EXPECT_NEAR(s->getParticleCount(), 50, 1);
}

TEST_F(ParticleTest, BadListsGiveAnEmptySystemAndOneLogLine) {
  // Forty arrays, one inside another and all properly closed, so that the depth alone is at fault
  // and not the XML.
  std::string deep = "<plist><dict><key>a</key>";
  for (int i = 0; i < 40; ++i) deep += "<array>";
  for (int i = 0; i < 40; ++i) deep += "</array>";
  deep += "</dict></plist>";
  // A row works in one of three ways: with text, the text is written to a file of its own; with
  // just a name, the name is loaded as it stands; with neither, the changes are applied to a copy
  // of gravity.plist. The last field is a piece of the expected log line.
  struct Case {
    std::string name;
    std::string text;  // empty: a variant or no file at all
    std::vector<std::pair<std::string, std::string>> changes;
    const char* why;
  } cases[] = {
      {"absent.plist", "", {}, "\"absent.plist\" not found"},
      {"", "not xml <<<", {}, "not a valid XML"},
      {"", "<plist><array/></plist>", {}, "no top-level dictionary"},
      {"", "<plist><dict><key>a</key></dict></plist>", {}, "has no value"},
      {"", "<plist><dict><real>1</real></dict></plist>", {}, "without a key"},
      {"", "<plist><dict><key>a</key><blob/></dict></plist>", {}, "unknown element"},
      {"", deep, {}, "nested too deeply"},
      {"", "", {{"emitterType", "<integer>2</integer>"}}, "emitterType 2"},
      {"", "", {{"maxParticles", "<real>1e7</real>"}}, "maxParticles"},
      {"", "", {{"maxParticles", "<real>-5</real>"}}, "maxParticles"},
      {"", "", {{"speed", "<real>fast</real>"}}, "\"speed\" is not a usable number"},
      {"", "", {{"duration", "<real>1e300</real>"}}, "\"duration\" is not a usable number"},
      {"", "", {{"blendFuncSource", "<integer>12345</integer>"}}, "blend function"},
      {"", "", {{"textureFileName", "<string>gone.png</string>"}}, "texture \"gone.png\" not found"},
      {"", "", {{"textureFileName", "<string>../../etc/passwd</string>"}}, "unsafe"},
      {"", "", {{"textureFileName", "<string></string>"}}, "no texture"},
  };
  for (Case& c : cases) {
    std::string name = c.name;
    if (!c.text.empty()) {
      // The row's place in the table makes the file name unique, so no bad list is mistaken for a
      // previous one.
      name = "bad" + std::to_string(&c - cases) + ".plist";
      ASSERT_TRUE(test::writeTextFile(dir_.file(name), c.text));
    } else if (name.empty()) {
      name = variant("gravity.plist", c.changes);
    }
    SCOPED_TRACE(name + ": " + c.why);
    // Capturing starts only after the file is written, so that the count below covers just the
    // creation of the system.
    LogCapture logs;
    auto s = ParticleSystem::create(name);
    // A bad list still yields an object, so game code can add it to a scene and go on; isValid
    // tells the difference.
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->isValid());
    // Exactly one line in total, and the next check ties it to the expected reason, so one mistake
    // does not set off a string of follow-up messages.
    EXPECT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.count(c.why), 1) << (logs.lines().empty() ? "" : logs.lines()[0]);
    EXPECT_FALSE(s->isActive());
    EXPECT_EQ(s->getDuration(), 0);
    // Neither a reset nor further updates may wake a system that has no usable list.
    s->resetSystem();
    run(*s, 0.5f);
    EXPECT_EQ(s->getParticleCount(), 0);
    RecordingRenderer rec;
    s->visit(rec, AffineTransform::identity(), 255);
    EXPECT_TRUE(rec.calls.empty());
  }
}

TEST_F(ParticleTest, EmbeddedImageThatIsBrokenIsReported) {
  std::string error;
  LogCapture logs;
  // Calling the loader directly reports through the error string. The log line counted at the end
  // comes from creating a system with the same list.
  EXPECT_FALSE(ParticleData::load("editor_broken_image.plist", error));
  EXPECT_NE(error.find("neither PNG nor TIFF"), std::string::npos) << error;  // gzip of "hello"
  std::string text = FileUtils::shared().readTextFile(kFixtures + "/editor_embedded.plist");
  auto [at, len] = imageData(text);
  ASSERT_NE(at, std::string::npos);
  // The replacement uses a character outside the base64 alphabet, so decoding fails earlier than
  // for the list above, whose data unpacks well but is no image.
  text.replace(at, len, "@@@@");
  EXPECT_FALSE(ParticleData::fromText(text, "editor_embedded.plist", error));
  EXPECT_NE(error.find("not base64 of a gzip"), std::string::npos) << error;
  auto s = ParticleSystem::create("editor_broken_image.plist");
  EXPECT_FALSE(s->isValid());
  EXPECT_EQ(logs.count("neither PNG nor TIFF"), 1) << "one log line";
}

}  // namespace
}  // namespace mew
