// The generated files themselves: fonts open with SDL_ttf, particle lists are complete and
// name textures that exist, images are as large as the positions placed in them require, and
// generation is deterministic.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The macro has to be defined by the build as the directory of the generated assets.
const fs::path kAssets = MEW_ASSET_DIR;

// Binary mode keeps each byte as stored, which the PNG header and the byte comparison need. A file
// that cannot be opened gives an empty string.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Width and height from a PNG's header; false if the file is not a PNG.
bool pngSize(const fs::path& p, int& w, int& h) {
  std::string data = readFile(p);
  // The header's fixed layout: "PNG" at offset 1, the chunk name "IHDR" at 12, then width at 16
  // and height at 20, four bytes each. Hence at least 24 bytes; a missing file reads as empty and
  // fails here too.
  if (data.size() < 24 || data.compare(1, 3, "PNG") != 0 || data.compare(12, 4, "IHDR") != 0) return false;
  // Joins four bytes, highest first: 00 00 03 54 gives 3 * 256 + 84 = 852. The cast to unsigned
  // char stops bytes of 0x80 and above from being sign-extended into the others.
  auto be = [&](size_t at) {
    return (static_cast<unsigned char>(data[at]) << 24) | (static_cast<unsigned char>(data[at + 1]) << 16) |
           (static_cast<unsigned char>(data[at + 2]) << 8) | static_cast<unsigned char>(data[at + 3]);
  };
  w = static_cast<int>(be(16));
  h = static_cast<int>(be(20));
  return true;
}

// A missing manifest gives an empty list, not an error, so callers need their own check that
// something was found.
std::vector<std::string> manifest() {
  std::vector<std::string> names;
  std::ifstream in(kAssets / "manifest.txt");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

}  // namespace

TEST(Fonts, OpenUnderTheGameNamesAndRenderTheirText) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const struct {
    const char* file;
    const char* sample;
  } fonts[] = {{"MilkyNice-Clean.ttf", "100%"}, {"IMPACT.TTF", "3/10"}, {"DS-DIGI.TTF", "38"}};
  for (const auto& f : fonts) {
    TTF_Font* font = TTF_OpenFont((kAssets / f.file).string().c_str(), 40);
    ASSERT_NE(font, nullptr) << f.file << ": " << TTF_GetError();
    int w = 0, h = 0;
    EXPECT_EQ(TTF_SizeUTF8(font, f.sample, &w, &h), 0) << f.file;
    EXPECT_GT(w, 20) << f.file;
    EXPECT_GT(h, 20) << f.file;
    // Measuring can succeed with a substitute for a missing glyph, so each character is looked up
    // as well. Going byte by byte works because the samples are plain ASCII.
    for (const char* c = f.sample; *c; ++c)
      EXPECT_TRUE(TTF_GlyphIsProvided(font, static_cast<Uint16>(*c))) << f.file << " '" << *c << "'";
    // Fonts must be closed before TTF_Quit.
    TTF_CloseFont(font);
    // "IMPACT.TTF" needs "IMPACT-LICENSE.txt" beside it, with more than 100 bytes.
    std::string stem = fs::path(f.file).stem().string();
    EXPECT_TRUE(fs::file_size(kAssets / (stem + "-LICENSE.txt")) > 100) << "licence beside " << f.file;
  }
  TTF_Quit();
}

TEST(Particles, ListsAreCompleteAndTheirTexturesExist) {
  int lists = 0;
  for (const auto& name : manifest()) {
    if (fs::path(name).extension() != ".plist") continue;
    ++lists;
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((kAssets / name).string().c_str())) << name;
    std::map<std::string, std::string> keys;
    // Keys and values are siblings in turn inside the dict, so each key's value is the node after
    // it; value nodes reached by the loop itself are skipped by name.
    for (auto node = doc.child("plist").child("dict").first_child(); node; node = node.next_sibling()) {
      if (std::string(node.name()) != "key") continue;
      auto value = node.next_sibling();
      std::string v = value.child_value();
      // Booleans are empty elements, so the element's name is the value.
      if (std::string(value.name()) == "true" || std::string(value.name()) == "false") v = value.name();
      keys[node.child_value()] = v;
    }
    for (const char* key : {"emitterType", "maxParticles", "duration", "particleLifespan",
                            "startParticleSize", "finishParticleSize", "startColorAlpha", "finishColorAlpha",
                            "blendFuncSource", "blendFuncDestination", "textureFileName"})
      EXPECT_TRUE(keys.count(key)) << name << " lacks " << key;
    // A missing key was reported above without ending the test; it reads as an empty string here,
    // which atoi turns into 0.
    int type = std::atoi(keys["emitterType"].c_str());
    EXPECT_TRUE(type == 0 || type == 1) << name;
    EXPECT_GT(std::atoi(keys["maxParticles"].c_str()), 0) << name;
    double duration = std::atof(keys["duration"].c_str());
    // -1 is the one duration accepted that is not positive.
    EXPECT_TRUE(duration > 0 || duration == -1) << name;
    EXPECT_GT(std::atof(keys["particleLifespan"].c_str()), 0) << name;
    int w = 0, h = 0;
    EXPECT_TRUE(pngSize(kAssets / keys["textureFileName"], w, h))
        << name << ": texture " << keys["textureFileName"];
  }
  // Without this, an empty manifest would pass with no list checked.
  EXPECT_GE(lists, 4);
}

// Children are placed in their parent's image space and hit tests use bounding boxes, so a
// parent image must reach past every point placed in it; backgrounds must cover tall and wide
// screens at scale 1.
TEST(ImageSizes, HoldTheirChildrenAndCoverTheScreen) {
  const struct {
    const char* file;
    double minWidth, minHeight;
    // Each minimum is the child's position plus a margin for its extent: 887.83 + 30 = 917.83 asks
    // for at least 918 pixels of width. The dim image is stretched by 1.5 vertically, so 1494 /
    // 1.5 = 996 pixels of height are enough.
    const char* why;
  } cases[] = {
      {"BT_Setting_Popup.png", 887.83 + 30, 817.66 + 30, "close button at (887.83, 817.66)"},
      {"BT_EXIT_POPUP.png", 662.83 + 160, 284.33 + 70, "No button at (662.83, 284.33)"},
      {"BT_LCPopup.png", 661 + 90, 137.66 + 90, "Next button at (661, 137.66) at scale 1.2"},
      {"LD_BG.png", 852, 1494, "4:3 tablets and 21:9 phones at scale 1"},
      {"MS_BG.png", 852, 1494, "as LD_BG"},
      {"MS_BG_SKY.png", 852, 1494, "as LD_BG"},
      {"Black_Screen.png", 852, 1494 / 1.5, "dim at vertical scale 1.5"},
  };
  for (const auto& c : cases) {
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(kAssets / c.file, w, h)) << c.file;
    EXPECT_GE(w, c.minWidth) << c.file << ": " << c.why;
    EXPECT_GE(h, c.minHeight) << c.file << ": " << c.why;
  }
  // Level thumbnails: 0.45 on slots 260 apart across and 246 down, and the list's inner height
  // (2.4 x the thumbnail's) must hold the top row's top edge at 1374.
  int w = 0, h = 0;
  ASSERT_TRUE(pngSize(kAssets / "LS_Thumb_1.png", w, h));
  // In whole pixels, the width may be at most 577 (577 * 0.45 = 259.65) and the height must be at
  // least 573 (2.4 * 573 = 1375.2).
  EXPECT_LE(w * 0.45, 260);
  EXPECT_GE(2.4 * h, 1374);
  // The first thumbnail stands for all in the limits above, which holds only while the others have
  // its exact size.
  for (int n = 2; n <= 10; ++n) {
    int wn = 0, hn = 0;
    ASSERT_TRUE(pngSize(kAssets / ("LS_Thumb_" + std::to_string(n) + ".png"), wn, hn));
    EXPECT_EQ(wn, w);
    EXPECT_EQ(hn, h);
  }
}

// Running the generators again gives byte-identical files.
TEST(Generators, AreDeterministic) {
  // The process id keeps test runs at the same time out of each other's directory; leftovers under
  // the same name are removed first.
  fs::path out = fs::temp_directory_path() / ("mew_assets_again_" + std::to_string(::getpid()));
  fs::remove_all(out);
  for (const char* gen : {MEW_ART_GENERATOR, MEW_PARTICLE_GENERATOR}) {
    // Both paths are quoted so that spaces in them do not split the command.
    std::string cmd = std::string("\"") + gen + "\" --out \"" + out.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  int compared = 0;
  // Walks the new files and looks up each by name among the assets. An asset that neither
  // generator writes is therefore not compared.
  for (const auto& entry : fs::directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    fs::path original = kAssets / entry.path().filename();
    ASSERT_TRUE(fs::exists(original)) << entry.path().filename();
    EXPECT_EQ(readFile(entry.path()), readFile(original)) << entry.path().filename() << " differs";
    ++compared;
  }
  // Guards against a pass in which the generators succeed but write next to nothing.
  EXPECT_GT(compared, 40);
  fs::remove_all(out);
}
