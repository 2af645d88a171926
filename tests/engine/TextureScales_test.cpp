// The largest on-screen scale of each image, as a recording renderer measures it from what is
// drawn, and the table of those scales read back from its file.
#include "engine/render/TextureScales.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"
#include "engine/render/TextureScaleRecorder.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/RecordingRenderer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace mew {
namespace {

// Puts two images of known pixel size into the process-wide texture cache, because a scale in
// points per texel can only be checked against a known texture size. The cache outlives the test,
// so TearDown takes out both names again and no later test finds them.
struct TextureScaleRecording : ::testing::Test {
  TextureCache& cache = TextureCache::shared();
  void SetUp() override {
    cache.add("wide.png", make<Texture>("wide.png", 200, 100));
    cache.add("page.png", make<Texture>("page.png", 1000, 1000));
  }
  void TearDown() override {
    cache.remove("wide.png");
    cache.remove("page.png");
  }
};

// Draws one sprite through a parent node and compares the recorded scale with the product of both
// nodes' scales, taking the larger axis: a parent at 0.5 over a sprite at 0.6 gives 0.3, and a
// sprite at 0.3 by 0.8 gives 0.8. Position, rotation and flipping are set too, because they move
// or turn the corners without changing the length of a side.
TEST_F(TextureScaleRecording, ASpritesScaleUnderEveryTransformOfItsTree) {
  struct Case {
    const char* what;
    float parentScale, scaleX, scaleY, rotation;
    bool flipped;
    float expected;  // design points per texel
  } cases[] = {
      {"as it is", 1, 1, 1, 0, false, 1},
      {"halved", 1, 0.5f, 0.5f, 0, false, 0.5f},
      {"in a scaled parent", 0.5f, 0.6f, 0.6f, 0, false, 0.3f},
      {"stretched unevenly: the longer side", 1, 0.3f, 0.8f, 0, false, 0.8f},
      {"rotated", 1, 2, 2, 30, false, 2},
      {"rotated and uneven", 1, 0.25f, 1.5f, 73, false, 1.5f},
      {"flipped", 1, 0.7f, 0.7f, 0, true, 0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto parent = Node::create();
    parent->setScale(c.parentScale);
    parent->setPosition({123, 456});
    auto sprite = Sprite::create("wide.png");
    sprite->setScale(c.scaleX, c.scaleY);
    sprite->setRotation(c.rotation);
    sprite->setFlippedX(c.flipped);
    parent->addChild(sprite.get());
    // Each case needs its own recorder. The maxima only grow, so a shared one would still hold the
    // 1 of the first case when the second expects 0.5.
    TextureScaleRecorder recorder;
    // The visit starts at the parent, not at the sprite, so that the parent's scale is part of the
    // transform the recorder sees.
    parent->visit(recorder, AffineTransform(), 255);
    // This is an ASSERT because at() on the next line needs the entry to exist.
    ASSERT_EQ(recorder.maxima().count("wide.png"), 1u);
    EXPECT_NEAR(recorder.maxima().at("wide.png"), c.expected, 1e-4);
  }
}

// Feeds triangles straight to the recorder, with no sprites, to check three things: a scale is
// measured from the part of the image a triangle covers, the largest one is kept per image, and
// each draw is passed on to the inner renderer whether or not it was recorded.
TEST_F(TextureScaleRecording, PartsOfAnImageKeepTheLargestAndEveryCallReachesTheInnerRenderer) {
  test::RecordingRenderer inner;
  TextureScaleRecorder recorder(&inner);
  // Two triangles that share the edge between vertices 1 and 2 and so cover the square of four
  // vertices.
  const uint16_t quad[6] = {0, 1, 2, 2, 1, 3};
  // A quarter of the page (250 texels a side) drawn 100 points wide: 0.4 points per texel; then
  // another region of it 500 points wide: 2; then smaller again, which changes nothing.
  auto region = [&](float u0, float v0, float u1, float v1, float side) {
    // The v coordinate runs against y: v1 belongs to the corners at y = 0 and v0 to those at y =
    // side. The measured scale is the drawn side over the texels spanned, here side / ((u1 - u0) *
    // 1000).
    const Vertex v[4] = {{{0, 0}, {}, {u0, v1}},
                         {{side, 0}, {}, {u1, v1}},
                         {{0, side}, {}, {u0, v0}},
                         {{side, side}, {}, {u1, v0}}};
    recorder.drawTriangles(cache.get("page.png").get(), v, 4, quad, 6, BlendFunc::alpha());
  };
  region(0, 0, 0.25f, 0.25f, 100);
  EXPECT_NEAR(recorder.maxima().at("page.png"), 0.4f, 1e-4);
  region(0.5f, 0.5f, 0.75f, 0.75f, 500);
  // 10 points over 250 texels is 0.04, which must not replace the 2 recorded just before.
  region(0.25f, 0.25f, 0.5f, 0.5f, 10);
  EXPECT_NEAR(recorder.maxima().at("page.png"), 2.0f, 1e-4);

  // Not recorded: a texture the backend made (rendered text), flat colour, and a triangle whose
  // texture coordinates span nothing. Drawn all the same.
  auto text = make<Texture>("<text>", 50, 20);
  // All four vertices share one texture coordinate, so a triangle covers zero texels and has no
  // points-per-texel figure to record.
  const Vertex flat[4] = {
      {{0, 0}, {}, {0, 0}}, {{90, 0}, {}, {0, 0}}, {{0, 90}, {}, {0, 0}}, {{9, 9}, {}, {0, 0}}};
  recorder.drawTriangles(text.get(), flat, 4, quad, 6, BlendFunc::alpha());
  recorder.drawTriangles(nullptr, flat, 4, quad, 6, BlendFunc::alpha());
  recorder.drawTriangles(cache.get("wide.png").get(), flat, 4, quad, 6, BlendFunc::alpha());
  // An index past the vertices is skipped, not read.
  const uint16_t past[3] = {0, 1, 7};
  // Index 7 lies outside the four vertices, so the recorder must check indices against the vertex
  // count before it reads a position.
  recorder.drawTriangles(cache.get("wide.png").get(), flat, 4, past, 3, BlendFunc::alpha());
  // Only page.png has an entry; wide.png was drawn twice but gave nothing to measure.
  EXPECT_EQ(recorder.maxima().size(), 1u);
  // Three region draws and the four draws after them make seven.
  EXPECT_EQ(inner.callCount, 7u);
}

// Takes scales from drawing through a file and back into a table, first without scenes and then
// with them.
TEST_F(TextureScaleRecording, TheWrittenFileReadsBackAtLeastAsLargeAsDrawn) {
  TextureScaleRecorder recorder;
  auto sprite = Sprite::create("wide.png");
  // A value with more digits than a short decimal keeps, so that rounding shows. The figure read
  // back may be up to 2e-4 off but not below the drawn one, since a smaller figure would ask for
  // fewer pixels than the drawing uses.
  sprite->setScale(0.123456f);
  sprite->visit(recorder, AffineTransform(), 255);
  test::TempDir dir("scales");
  std::string error;
  ASSERT_TRUE(recorder.write(dir.file("scales.txt"), error)) << error;
  TextureScales table;
  ASSERT_TRUE(table.load(dir.file("scales.txt")));
  EXPECT_GE(table.scale("wide.png"), recorder.maxima().at("wide.png"));
  EXPECT_NEAR(table.scale("wide.png"), 0.123456f, 2e-4);

  // Draws told their scene are written in its section, and read back under it.
  auto other = Sprite::create("page.png");
  other->setScale(0.5f);
  // setScene applies to the draws that follow it. The recorder is not emptied, so the 0.123456
  // drawn before this call stays recorded under no scene.
  recorder.setScene("Near");
  sprite->setScale(0.75f);
  sprite->visit(recorder, AffineTransform(), 255);
  other->visit(recorder, AffineTransform(), 255);
  recorder.setScene("Far");
  other->setScale(0.25f);
  other->visit(recorder, AffineTransform(), 255);
  ASSERT_TRUE(recorder.write(dir.file("scenes.txt"), error)) << error;
  ASSERT_TRUE(table.load(dir.file("scenes.txt")));
  EXPECT_NEAR(table.scale("wide.png", "Far"), 0.123456f, 2e-4) << "drawn in no scene: holds in every one";
  // A scene's answer is the larger of its own line and the line of no scene: here 0.75 against
  // about 0.1235.
  EXPECT_NEAR(table.scale("wide.png", "Near"), 0.75f, 2e-4);
  EXPECT_NEAR(table.scale("page.png", "Near"), 0.5f, 2e-4);
  EXPECT_NEAR(table.scale("page.png", "Far"), 0.25f, 2e-4);
  // Asked without a scene, the table gives the largest over all of them: 0.5 from Near, not 0.25
  // from Far.
  EXPECT_NEAR(table.scale("page.png"), 0.5f, 2e-4);

  EXPECT_FALSE(recorder.write(dir.file("no/such/folder/scales.txt"), error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
}

// Runs texts through parse() and checks the result, the number of distinct image names and, on
// refusal, a piece of the message. One bad line refuses the whole text.
TEST(TextureScalesTable, ParsesGoodFilesAndRefusesABadLineWhole) {
  struct Case {
    const char* what;
    std::string text;
    bool ok;
    size_t entries;
    const char* error;  // part of the message when refused
  } cases[] = {
      {"empty", "", true, 0, ""},
      {"comments, blank lines, CRLF, a name with a space",
       "# made by a script\n\na.png 0.5\r\nwith space.png 0.25\n", true, 2, ""},
      {"no scale", "a.png 0.5\nb.png\n", false, 0, "line 2"},
      {"no name", " 0.5\n", false, 0, "line 1"},
      {"not a number", "a.png half\n", false, 0, "positive number"},
      {"trailing text", "a.png 0.5x\n", false, 0, "positive number"},
      {"zero", "a.png 0\n", false, 0, "positive number"},
      {"negative", "a.png -1\n", false, 0, "positive number"},
      {"not finite", "a.png inf\n", false, 0, "positive number"},
      {"not a number at all", "a.png nan\n", false, 0, "positive number"},
      {"out of range", "a.png 1e99\n", false, 0, "positive number"},
      {"a name twice", "a.png 0.5\na.png 0.6\n", false, 0, "twice"},
      {"scenes' sections; one image in two counts once", "a.png 0.5\n[One]\nb.png 0.2\n[Two]\nb.png 0.4\n",
       true, 2, ""},
      {"the same name in two sections, not twice in one", "[One]\na.png 0.5\n[Two]\na.png 0.5\na.png 0.6\n",
       false, 0, "line 5"},
      {"a scene twice", "[One]\n[One]\n", false, 0, "twice"},
      {"an empty scene name", "[]\n", false, 0, "brackets"},
      {"a scene name with a space", "[One Two]\n", false, 0, "brackets"},
      {"no closing bracket", "[One\n", false, 0, "brackets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextureScales table;
    std::string error;
    EXPECT_EQ(table.parse(c.text, error), c.ok) << error;
    EXPECT_EQ(table.entries().size(), c.entries);
    if (!c.ok) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
      // Several refused texts begin with a good line for a.png at 0.5. Getting 1 back shows that
      // lines read before the bad one are dropped as well.
      EXPECT_EQ(table.fraction("a.png", 1), 1.0f) << "a refused table keeps every image whole";
    }
  }
  TextureScales table;
  std::string error;
  // The count of two entries in the table above does not show where the name was split from the
  // number. Looking it up by its full name does: the last space is the separator. 0.25 is exact in
  // binary, so no tolerance is needed.
  ASSERT_TRUE(table.parse("with space.png 0.25\n", error));
  EXPECT_EQ(table.scale("with space.png"), 0.25f);
}

TEST(TextureScalesTable, FractionOfPixelsForAView) {
  TextureScales table;
  std::string error;
  ASSERT_TRUE(table.parse("small.png 0.25\nbig.png 0.95\ntiny.png 0.01\n", error));
  const float m = TextureScales::kMargin;
  struct Case {
    const char* name;
    float pixelsPerPoint;
    float expected;
  } cases[] = {
      {"small.png", 1, 0.25f * m}, {"small.png", 2, 0.5f * m}, {"big.png", 1, 1},    // never above 1
      {"tiny.png", 1, 0.01f * m},  {"unlisted.png", 1, 1},     {"small.png", 0, 1},  // no view yet
      {"small.png", NAN, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.pixelsPerPoint));
    EXPECT_FLOAT_EQ(table.fraction(c.name, c.pixelsPerPoint), c.expected);
  }
}

// Per scene: what the scenes alive draw an image at, with the lines of no scene for all of them.
TEST(TextureScalesTable, FractionForTheScenesAlive) {
  TextureScales table;
  std::string error;
  ASSERT_TRUE(
      table.parse("button.png 0.2\n[Close]\nkitten.png 0.9\nbutton.png 0.1\n[Far]\nkitten.png 0.3\n"
                  "[Other]\nbg.png 0.5\n",
                  error))
      << error;
  const float m = TextureScales::kMargin;
  EXPECT_FLOAT_EQ(table.scale("kitten.png"), 0.9f) << "over the whole game: the largest of any scene";
  EXPECT_FLOAT_EQ(table.scale("kitten.png", "Far"), 0.3f);
  EXPECT_FLOAT_EQ(table.scale("button.png", "Close"), 0.2f) << "the line of no scene is larger";
  // bg.png is listed under Other only and has no line outside the sections, so Far gets 0.
  EXPECT_FLOAT_EQ(table.scale("bg.png", "Far"), 0.0f);
  using Scenes = std::vector<std::string>;
  struct Case {
    const char* name;
    Scenes scenes;
    float expected;
  } cases[] = {
      {"kitten.png", {"Far"}, 0.3f * m},
      {"kitten.png", {"Far", "Close"}, 0.9f * m},  // a transition between the two
      {"kitten.png", {"Other"}, 0},                // no scene alive draws it
      {"kitten.png", {}, 0},
      {"button.png", {"Other"}, 0.2f * m},  // a line of no scene holds everywhere
      {"unlisted.png", {"Far"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.scenes.size()) + " scenes");
    EXPECT_FLOAT_EQ(table.sceneFraction(c.name, 1, c.scenes), c.expected);
  }
  // 0.3 in Far at 2 pixels per point makes 0.6 before the margin.
  EXPECT_FLOAT_EQ(table.sceneFraction("kitten.png", 2, {"Far"}), 0.6f * m);
}

// Tries three ways for load() to fail: no file, a bad second line, and a directory in place of a
// file.
TEST(TextureScalesTable, AMissingOrBadFileIsLoggedOnceAndKeepsEveryImageWhole) {
  test::TempDir dir("scales");
  ASSERT_TRUE(test::writeTextFile(dir.file("bad.txt"), "a.png 0.5\nb.png nope\n"));
  ASSERT_TRUE(test::writeTextFile(dir.file("good.txt"), "a.png 0.5\n"));
  for (const std::string& file : {dir.file("missing.txt"), dir.file("bad.txt"), dir.path()}) {
    SCOPED_TRACE(file);
    test::LogCapture log;
    TextureScales table;
    // A good table is loaded first, so the checks below show that a failed load empties the table
    // and does not leave the old 0.5 for a.png in use.
    ASSERT_TRUE(table.load(dir.file("good.txt")));
    EXPECT_FALSE(table.load(file));
    EXPECT_TRUE(table.empty()) << "a table that was loaded before is not kept in part";
    EXPECT_EQ(table.fraction("a.png", 1), 1.0f);
    EXPECT_EQ(log.count("texture scales: "), 1);
    EXPECT_EQ(log.count("every image is kept at full size"), 1);
  }
}

}  // namespace
}  // namespace mew
