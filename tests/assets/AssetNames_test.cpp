// The asset check: every file name that the game's code asks for must be made by the asset
// generators. Also prints, for information, the generated names that no code asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <sstream>

#include "AssetScan.h"

namespace fs = std::filesystem;
using mew::assetcheck::AssetScan;
using mew::assetcheck::FormatRange;

namespace {

// Both ends are included: range(2, 5) gives 2, 3, 4, 5. `last` must not be below `first`, because
// the vector's size is computed from their difference.
std::vector<int> range(int first, int last) {
  std::vector<int> v(last - first + 1);
  std::iota(v.begin(), v.end(), first);
  return v;
}

// The number ranges of every printf-style asset name the game formats. Add a line here when
// code forms a new name from a format; the check reports formats that have none.
const std::vector<FormatRange>& annotatedFormats() {
  // Each format has one list of numbers per conversion, in order, and all combinations are
  // expanded. "FCV_Fruit_Cut_Part_%d_%d.png" with {1} and 1 to 7 gives seven names, from 1_1 to
  // 1_7. A range wider than what the game uses makes the check demand files nobody needs; a
  // narrower one lets a missing file through.
  static const std::vector<FormatRange> formats = {
      {"LS_Thumb_%d.png", {range(1, 10)}},
      {"MS_Cloud_%d.png", {range(1, 2)}},
      {"New_Cat_Happ_%d.mp3", {range(1, 3)}},
      {"Cat_Expression_meow%d.mp3", {range(1, 4)}},
      {"WKP_Dressup_SFX_%d.mp3", {range(1, 6)}},
      {"WKP_BlanketAnim_%d.png", {range(2, 5)}},
      {"CDV_Black_Spot_%d.png", {range(1, 4)}},
      {"CDV_Food_Use_%d.png", {range(1, 4)}},
      {"CDV_Food_thumb_%d.png", {range(1, 4)}},
      {"CDV_GP_Germs_%d.png", {range(1, 5)}},
      {"CDV_Green_Dirt_%d.png", {range(1, 4)}},
      {"CDV_Red_Spot_%d.png", {range(1, 2)}},
      {"CDV_Yellow_Teeth_%d.png", {range(1, 2)}},
      {"SLPNG_Toy_%d.png", {range(1, 4)}},
      {"SLPNG_ToyMove_%d.png", {range(1, 4)}},
      {"SLPNG_Trash_%d.png", {range(1, 4)}},
      {"FCV_Fish_Cut_%d.png", {range(1, 3)}},
      {"FCV_Banana_%d.png", {range(0, 5)}},
      {"FCV_Banana_Part_%d.png", {range(1, 3)}},
      {"FCV_Fruit_Cut_Part_%d_%d.png", {{1}, range(1, 7)}},
      {"Tool_Complete_Particle_%d.plist", {range(1, 6)}},
      {"DV_Main_Item_%d.png", {range(1, 6)}},
      {"WMV_Color_Dirty_Cloth_%d.png", {range(1, 5)}},
      {"WMV_Color_Clean_Cloth_%d.png", {range(1, 5)}},
      {"WMV_White_Dirty_Cloth_%d.png", {range(1, 5)}},
      {"WMV_White_Clean_Cloth_%d.png", {range(1, 5)}},
      {"IV_Criss_Cloth_%d.png", {range(1, 10)}},
      {"IV_Pressed_Cloth_%d.png", {range(1, 10)}},
      {"IV_Fold_Cloth_%d.png", {range(1, 10)}},
      {"PV_BG_Item_%d.png", {range(1, 6)}},
      {"Rat_Catch_Anim_%d.png", {range(1, 7)}},
      {"MM_Item_%d.png", {range(1, 6)}},
  };
  return formats;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Scans the game's code: app/, screens/, common/, scenes/ and platform/.
AssetScan scanGame() {
  AssetScan scan(annotatedFormats());
  const fs::path root = MEW_SOURCE_DIR;
  for (const char* dir : {"app", "screens", "common", "scenes", "platform"}) {
    std::error_code ec;
    // A directory that does not exist is passed over, so a renamed one drops out of the check
    // without a failure.
    if (!fs::is_directory(root / dir)) continue;
    // The error_code forms report a failed directory read through `ec` instead of throwing; the
    // walk of this directory then ends and the next one begins.
    for (auto it = fs::recursive_directory_iterator(root / dir, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (ec) break;
      const auto ext = it->path().extension();
      // Headers are scanned as well, since asset names can stand in inline code and constants.
      if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".hpp" && ext != ".cc")) continue;
      // Paths relative to the source root become the locations shown in the reports.
      scan.scan(fs::relative(it->path(), root).string(), readFile(it->path()));
    }
  }
  return scan;
}

// A set, so a name listed twice counts once and the printed list comes out sorted. A missing
// manifest gives an empty set.
std::set<std::string> generatedNames() {
  std::set<std::string> names;
  std::ifstream manifest(fs::path(MEW_ASSET_DIR) / "manifest.txt");
  for (std::string line; std::getline(manifest, line);)
    if (!line.empty()) names.insert(line);
  return names;
}

}  // namespace

TEST(AssetNames, EveryNameTheGameAsksForIsGenerated) {
  AssetScan scan = scanGame();
  const fs::path assets = MEW_ASSET_DIR;
  std::vector<std::string> missing;
  // Looks on disk rather than in the manifest, so a name that is listed but has no file still
  // counts as missing.
  for (const auto& [name, where] : scan.names())
    if (!fs::is_regular_file(assets / name)) missing.push_back(name + "  (" + where + ")");

  std::set<std::string> asked;
  for (const auto& entry : scan.names()) asked.insert(entry.first);
  std::vector<std::string> unused;
  // Licence texts are left out because they accompany the fonts and are not loaded by name. The
  // rest is only printed: an unused file does not fail the test.
  for (const auto& name : generatedNames())
    if (!asked.count(name) && name.find("LICENSE") == std::string::npos) unused.push_back(name);
  std::cout << "asset names asked for by the game: " << scan.names().size() << "\n"
            << "generated but not asked for (information): " << unused.size() << "\n";
  for (const auto& name : unused) std::cout << "  " << name << "\n";

  // Missing names are gathered into one message, so a single run shows them all with the place
  // that asks for each.
  std::ostringstream report;
  for (const auto& m : missing) report << "\n  " << m;
  EXPECT_TRUE(missing.empty()) << missing.size()
                               << " asset names are asked for but not generated:" << report.str();
}

TEST(AssetNames, EveryFormattedNameHasAnnotatedRange) {
  // A format without a range yields no names to look up, so the test above could not notice its
  // files missing; this one fails instead.
  AssetScan scan = scanGame();
  std::ostringstream report;
  for (const auto& f : scan.unresolved()) report << "\n  " << f.where << ": " << f.what;
  EXPECT_TRUE(scan.unresolved().empty()) << report.str();
}

TEST(AssetNames, ManifestListsExistingFiles) {
  std::set<std::string> names = generatedNames();
  // The loop below would pass on an empty set, so a missing or empty manifest has to stop the test
  // here.
  ASSERT_FALSE(names.empty()) << "no manifest.txt in " << MEW_ASSET_DIR;
  for (const auto& name : names) EXPECT_TRUE(fs::is_regular_file(fs::path(MEW_ASSET_DIR) / name)) << name;
  EXPECT_FALSE(names.count("contact_sheet.png")) << "the contact sheet is not one of the game's files";
}

// The scanner itself, on small sources.
TEST(AssetScanner, FindsLiteralsSkipsCommentsAndKeepsEscapes) {
  struct Case {
    const char* source;
    std::set<std::string> expected;
  };
  // The sources aim at places where a simple search for quotes goes wrong. Slashes inside a string
  // do not start a comment, and the quote in '"' does not open a string; in either case a slip
  // would lose the name that follows. Spaces belong to a name, a bare ".png" is no name, and a
  // name quoted inside a raw string is not taken.
  const Case cases[] = {
      {"auto s = Sprite::create(\"LD_BG.png\");", {"LD_BG.png"}},
      {"// Sprite::create(\"Commented.png\");\nplay(\"Tap_Button.mp3\");", {"Tap_Button.mp3"}},
      {"/* \"Block.png\" */ load(\"Kitty.json\", \"Kitty.atlas\");", {"Kitty.json", "Kitty.atlas"}},
      {"font(\"IMPACT.TTF\"); font(\"MilkyNice-Clean.ttf\");", {"IMPACT.TTF", "MilkyNice-Clean.ttf"}},
      {"log(\"url // not a comment\"); x(\"A.png\");", {"A.png"}},
      {"s(\"Insect Bee Fly.mp3\"); c = '\"'; t(\"B.plist\");", {"Insect Bee Fly.mp3", "B.plist"}},
      {"text(\"37%\"); name(\"png\"); ext(\".png\");", {}},
      {"auto r = R\"(raw \"Raw.png\" text)\"; q(\"Q.png\");", {"Q.png"}},
  };
  for (const auto& c : cases) {
    // A new scanner for each case, because names collected from one source would otherwise show up
    // in the next.
    AssetScan scan({});
    scan.scan("fixture.cpp", c.source);
    std::set<std::string> got;
    for (const auto& e : scan.names()) got.insert(e.first);
    EXPECT_EQ(got, c.expected) << c.source;
  }
}

TEST(AssetScanner, ExpandsFormatsOverAnnotatedRanges) {
  // The second format has two values for each conversion, so 2 * 2 = 4 names, and with the three
  // thumbnails seven in all. %02d pads 7 to "07" and leaves 10 as it is.
  AssetScan scan({{"LS_Thumb_%d.png", {range(1, 3)}}, {"P_%d_%02d.png", {{1, 2}, {7, 10}}}});
  scan.scan("f.cpp", "format(\"LS_Thumb_%d.png\", n); format(\"P_%d_%02d.png\", a, b);");
  std::set<std::string> got;
  for (const auto& e : scan.names()) got.insert(e.first);
  EXPECT_EQ(got, (std::set<std::string>{"LS_Thumb_1.png", "LS_Thumb_2.png", "LS_Thumb_3.png", "P_1_07.png",
                                        "P_2_07.png", "P_1_10.png", "P_2_10.png"}));
  EXPECT_TRUE(scan.unresolved().empty());
}

TEST(AssetScanner, ReportsFormatsWithoutRange) {
  AssetScan scan({});
  // Two formats go in and one report is expected. The format that starts with %s is neither
  // reported nor turned into a name, so names built that way are outside this check.
  scan.scan("f.cpp", "format(\"Unknown_%d.png\", n);\nformat(\"%s%d.png\", prefix, n);");
  ASSERT_EQ(scan.unresolved().size(), 1u);
  // The location is the file name and the line number counted from 1.
  EXPECT_EQ(scan.unresolved()[0].where, "f.cpp:1");
  EXPECT_TRUE(scan.names().empty());
}

TEST(AssetScanner, ReadsFrameAnimationCalls) {
  AssetScan scan({});
  // The scanned text has five lines: a declaration over two, then three calls. Frame numbers come
  // from the third and fourth arguments and the name's start from the fifth, so 1, 4 and
  // "LD_Loading_" give LD_Loading_1.png to LD_Loading_4.png. In the second call the comma inside
  // f(0.1f, 2) must not count as an argument separator, or the range 2 to 3 would be misread.
  scan.scan("f.cpp",
            "Action* Frame_Animation_WO_SOUND(Sprite* s, float d, int first, int last, const char* p,\n"
            "                                 int repeats, float t);\n"
            "Frame_Animation_WO_SOUND(runner, 0, 1, 4, \"LD_Loading_\", -1, 0.2f);\n"
            "Reverse_Frame_Animation(sprite, f(0.1f, 2), 2, 3, \"WKP_Blink_\", 1, 0.1f);\n"
            "Frame_Animation_WO_SOUND(s, 0, first, last, \"Var_\", 1, 0.1f);\n");
  std::set<std::string> got;
  for (const auto& e : scan.names()) got.insert(e.first);
  EXPECT_EQ(got, (std::set<std::string>{"LD_Loading_1.png", "LD_Loading_2.png", "LD_Loading_3.png",
                                        "LD_Loading_4.png", "WKP_Blink_2.png", "WKP_Blink_3.png"}));
  ASSERT_EQ(scan.unresolved().size(), 1u);
  EXPECT_EQ(scan.unresolved()[0].where, "f.cpp:5");
}
