// The generated skeleton files, read as plain JSON and text: every slot and animation the scenes
// name exists, the bones form a tree, every attachment has its atlas region at the same size,
// and every page image exists at the size the atlas gives.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "tests/kitten/KittyNames.h"

namespace {

using json = nlohmann::json;
const std::string kAssets = MEW_ASSET_DIR;

// A file that can't be opened reads as empty text and raises no error, so callers must treat "" as
// missing. Binary mode matters because pngSize reads image bytes through this too, and newline
// translation would shift them.
std::string readText(const std::string& name) {
  std::ifstream in(kAssets + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// With exceptions turned off, missing or malformed text gives a discarded JSON value instead of a
// throw. It is not an object, which is what the first test's is_object check catches.
json readJson(const std::string& name) { return json::parse(readText(name), nullptr, false); }

struct Region {
  std::string page;
  int w = 0, h = 0;
};
struct AtlasText {
  std::map<std::string, std::pair<int, int>> pages;  // name -> size
  std::map<std::string, Region> regions;
};

// A small reader of the text atlas (by key, in any order).
AtlasText readAtlas(const std::string& name) {
  AtlasText a;
  std::istringstream in(readText(name));
  std::string line, page, region;
  // The reader has two states. Outside a page, the next non-empty line is taken as a page name
  // whatever it looks like; a blank line leads back to that state, so several pages can follow one
  // another.
  bool inPage = false;
  while (std::getline(in, line)) {
    if (line.empty()) {
      inPage = false;
      continue;
    }
    const bool indented = line[0] == ' ' || line[0] == '\t';
    const size_t colon = line.find(':');
    if (!inPage) {
      page = line;
      a.pages[page] = {0, 0};
      inPage = true;
      // An empty region name means that the page's own header is being read. Without this reset,
      // the second page's size would be written into the last region of the first.
      region.clear();
    } else if (!indented && colon == std::string::npos) {
      region = line;
      a.regions[region].page = page;
    } else if (colon != std::string::npos) {
      std::string key = line.substr(0, colon);
      // Region keys are indented, so the leading blanks go before the key is compared: "  size"
      // becomes "size".
      key.erase(0, key.find_first_not_of(" \t"));
      int x = 0, y = 0;
      // Two numbers are tried for every key, but only "size" uses them. "size: 128, 64" gives x =
      // 128 and y = 64; a value that isn't numeric leaves both at 0.
      std::sscanf(line.c_str() + colon + 1, " %d , %d", &x, &y);
      if (key == "size" && region.empty()) {
        a.pages[page] = {x, y};
      } else if (key == "size") {
        a.regions[region].w = x;
        a.regions[region].h = y;
      }
    }
  }
  return a;
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& name) {
  const std::string b = readText(name);
  // Anything shorter than 24 bytes or without the PNG mark gives {0, 0}. A missing image therefore
  // shows up as a size mismatch in the page check.
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be = [&](size_t at) {
    // Each byte goes through unsigned char first, because a signed char of 0x80 or more would
    // sign-extend and spoil the higher bytes. The number is big-endian: bytes 00 00 02 00 give 2 *
    // 256 = 512. Width starts at byte 16 and height at byte 20.
    return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
           (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
  };
  return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// The parameter is a file stem; the tests add ".json" and ".atlas" to it.
class SkeletonFiles : public ::testing::TestWithParam<const char*> {};

TEST_P(SkeletonFiles, BonesFormATreeAndSlotsSitOnBones) {
  const json k = readJson(std::string(GetParam()) + ".json");
  ASSERT_TRUE(k.is_object()) << "unreadable " << GetParam();
  std::set<std::string> bones;
  for (const json& b : k["bones"]) {
    const std::string name = b.value("name", "");
    EXPECT_TRUE(bones.insert(name).second) << "bone listed twice: " << name;
    // The name has just been inserted, so a size of 1 means this is the first bone.
    if (bones.size() == 1) {
      EXPECT_FALSE(b.contains("parent")) << "the first bone is the root";
    } else {
      // Requiring each parent to be listed earlier also rules out cycles. The bone's own name is
      // already in the set by now, so a bone that is its own parent would pass the count and needs
      // the second comparison.
      EXPECT_TRUE(bones.count(b.value("parent", "?")) && b["parent"] != name)
          << name << " has no earlier parent";
    }
  }
  std::set<std::string> slots;
  for (const json& s : k["slots"]) {
    EXPECT_TRUE(slots.insert(s.value("name", "")).second) << "slot listed twice: " << s.value("name", "");
    EXPECT_TRUE(bones.count(s.value("bone", ""))) << s.value("name", "") << " on an unknown bone";
  }
}

TEST_P(SkeletonFiles, EveryAttachmentHasItsRegionAndEveryPageItsImage) {
  const json k = readJson(std::string(GetParam()) + ".json");
  const AtlasText atlas = readAtlas(std::string(GetParam()) + ".atlas");
  ASSERT_FALSE(atlas.pages.empty());
  for (const auto& [page, size] : atlas.pages) EXPECT_EQ(pngSize(page), size) << page;
  const json& skin = k["skins"][0]["attachments"];
  int count = 0;
  for (const auto& [slot, entries] : skin.items()) {
    for (const auto& [key, a] : entries.items()) {
      ++count;
      // The region is looked up by "path", then by "name", then by the attachment's own key, so an
      // entry with neither field must have a region called the same as its key.
      const std::string path = a.value("path", a.value("name", key));
      auto it = atlas.regions.find(path);
      ASSERT_NE(it, atlas.regions.end()) << slot << "/" << key << " has no region";
      EXPECT_EQ(a.value("width", 0), it->second.w) << key;
      EXPECT_EQ(a.value("height", 0), it->second.h) << key;
    }
  }
  // Attachments are counted, not distinct regions, so this asks for one attachment per region: ten
  // attachments sharing nine regions fail just as nine attachments over ten regions do.
  EXPECT_EQ(count, static_cast<int>(atlas.regions.size())) << "regions that no attachment uses";
  // A slot's set-up attachment and every attachment an animation switches to exist in its skin.
  for (const json& s : k["slots"]) {
    if (s.contains("attachment")) {
      EXPECT_TRUE(skin[s["name"].get<std::string>()].contains(s["attachment"].get<std::string>()));
    }
  }
  for (const auto& [name, anim] : k["animations"].items()) {
    // The copy needs a name of its own: items() only refers to its object, and before C++23 a
    // temporary returned by value() would be destroyed before the loop body ran. An animation
    // without slot timelines gives an empty object and no passes.
    const json slotTimelines = anim.value("slots", json::object());
    for (const auto& [slot, timelines] : slotTimelines.items()) {
      const json keys = timelines.value("attachment", json::array());
      for (const json& key : keys) {
        // A null name is a key that hides the slot, so there is no skin entry to look for.
        if (!key["name"].is_null()) {
          EXPECT_TRUE(skin[slot].contains(key["name"].get<std::string>()))
              << name << ": " << slot << " " << key["name"];
        }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Generated, SkeletonFiles, ::testing::Values("Kitty", "Circle_animation"));

TEST(Kitty, HasEverySlotTheScenesNameEachShowingAPicture) {
  const json k = readJson("Kitty.json");
  std::map<std::string, std::string> setup;
  for (const json& s : k["slots"]) setup[s["name"]] = s.value("attachment", "");
  std::vector<std::string> names = kitty_test::stateSlots();
  for (const std::string& w : kitty_test::wardrobeSlots()) names.push_back(w);
  // Ten state slots plus nine wardrobe prefixes of ten items each: 10 + 9 * 10 = 100. This fails
  // if a shared list is shortened, which would otherwise quietly weaken the loop below.
  ASSERT_EQ(names.size(), 100u);
  for (const std::string& n : names) {
    ASSERT_TRUE(setup.count(n)) << "missing slot " << n;
    // The scenes only change a slot's alpha, so each must show its picture in the set-up pose.
    EXPECT_FALSE(setup[n].empty()) << n << " shows nothing";
  }
}

TEST(Kitty, WardrobeItemsSitOnTheRightBones) {
  const json k = readJson("Kitty.json");
  std::map<std::string, std::string> bone;
  for (const json& s : k["slots"]) bone[s["name"]] = s["bone"];
  const std::map<std::string, std::string> expected = {
      {"Top_", "body"},       {"Bottom_", "hip"},     {"L_Shoes_", "L_Foot"},
      {"R_Shoes_", "R_Foot"}, {"Specs_", "head"},     {"Cap_", "head"},
      {"Necklace_", "neck"},  {"L_Sleeve_", "L_Arm"}, {"R_Sleeve_", "R_Arm"}};
  // A slot that doesn't exist gets an empty bone name from operator[], so it fails here as a wrong
  // bone would.
  for (const auto& [prefix, b] : expected)
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(bone[prefix + std::to_string(n)], b) << prefix << n;
}

// Worn together, each item is drawn over what it covers: the draw order of the set-up pose
// (nothing animates it) puts every slot of the upper family above every slot of the lower one.
TEST(Kitty, WornItemsLayerOverWhatTheyCover) {
  const json k = readJson("Kitty.json");
  std::map<std::string, size_t> order;
  // The right side is evaluated before the left in C++17, so size() is taken before the new entry
  // goes in: the first slot gets 0, the second 1. A higher number is drawn later, hence on top.
  for (const json& s : k["slots"]) order[s["name"]] = order.size();
  auto family = [](const std::string& prefix, std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
    std::vector<std::string> out;
    for (int n : items) out.push_back(prefix + std::to_string(n));
    return out;
  };
  // Item 8 is left out because the second rule places it the other way round, over the tops.
  const std::vector<int> underTops = {1, 2, 3, 4, 5, 6, 7, 9, 10};
  const struct {
    std::vector<std::string> over, under;
  } rules[] = {
      {family("Top_"), family("Bottom_", underTops)},  // the hem over the waistband
      {{"Bottom_8"}, family("Top_")},                  // the overalls' straps over the top
      {family("Bottom_"), {"Default_Bottom", "Body"}},
      {family("Necklace_"), family("Top_")},
      {family("Necklace_"), {"Bottom_8"}},
      {family("L_Sleeve_"), {"L_Arm"}},
      {family("R_Sleeve_"), {"R_Arm"}},
      {family("L_Shoes_"), {"L_Foot"}},
      {family("R_Shoes_"), {"R_Foot"}},
      {family("Specs_"), {"L_Eye", "R_Eye", "L_Pupil", "R_Pupil", "Head"}},
      {family("Cap_"), {"Head", "L_Ear", "R_Ear"}},
      {family("Cap_"), family("Specs_")},
  };
  // Every upper slot is compared with every lower one; the first rule alone makes 10 * 9 = 90
  // pairs.
  for (const auto& rule : rules)
    for (const std::string& over : rule.over)
      for (const std::string& under : rule.under) {
        // Both names must exist first, because operator[] would insert a missing one at 0 and the
        // comparison could then pass by accident.
        ASSERT_TRUE(order.count(over) && order.count(under)) << over << " / " << under;
        EXPECT_GT(order[over], order[under]) << over << " must be drawn over " << under;
      }
}

TEST(Kitty, HasEveryAnimationTheScenesPlayWithALength) {
  const json k = readJson("Kitty.json");
  for (const std::string& name : kitty_test::animations()) {
    ASSERT_TRUE(k["animations"].contains(name)) << "missing animation " << name;
    double longest = 0;
    // The length is taken as the latest key time among the bone timelines. A key without "time"
    // counts as 0.
    for (const auto& [bone, timelines] : k["animations"][name]["bones"].items())
      for (const auto& [kind, keys] : timelines.items())
        for (const json& key : keys) longest = std::max(longest, key.value("time", 0.0));
    EXPECT_GE(longest, 0.5) << name;
    EXPECT_LE(longest, 4.0) << name;
  }
}

// Switching animations on a cleared track keeps what the new one does not key: so every
// animation keys every channel any animation moves.
TEST(Kitty, EveryAnimationKeysEveryMovedChannel) {
  const json k = readJson("Kitty.json");
  std::set<std::string> all;
  std::map<std::string, std::set<std::string>> byAnimation;
  for (const auto& [name, anim] : k["animations"].items()) {
    // A channel is written as owner and kind joined by a dot, such as "head.rotate", for bones and
    // slots alike.
    for (const auto& [bone, timelines] : anim["bones"].items())
      for (const auto& [kind, keys] : timelines.items()) byAnimation[name].insert(bone + "." + kind);
    for (const auto& [slot, timelines] : anim["slots"].items())
      for (const auto& [kind, keys] : timelines.items()) byAnimation[name].insert(slot + "." + kind);
    all.insert(byAnimation[name].begin(), byAnimation[name].end());
  }
  // The union contains each animation's own set, so any inequality means that this animation lacks
  // a channel which another one keys.
  for (const auto& [name, channels] : byAnimation) EXPECT_EQ(channels, all) << name;
}

// The scenes show and hide these slots by their colour's alpha: no animation may key it.
TEST(Kitty, NoAnimationKeysTheColourOfASlotTheScenesFade) {
  const json k = readJson("Kitty.json");
  std::vector<std::string> faded = kitty_test::stateSlots();
  for (const std::string& w : kitty_test::wardrobeSlots()) faded.push_back(w);
  // Any timeline on such a slot fails the test, not just a colour one.
  for (const auto& [name, anim] : k["animations"].items())
    for (const std::string& slot : faded)
      EXPECT_FALSE(anim["slots"].contains(slot)) << name << " keys " << slot;
}

TEST(Kitty, CircleEffectHasItsAnimation) {
  const json k = readJson("Circle_animation.json");
  EXPECT_TRUE(k["animations"].contains("smash_hammer_Animation"));
}

TEST(Kitty, ManifestListsEveryFileMade) {
  std::istringstream in(readText("manifest/kitten.txt"));
  std::set<std::string> listed;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) listed.insert(line);
  for (const char* stem : {"Kitty", "Circle_animation"}) {
    EXPECT_TRUE(listed.count(std::string(stem) + ".json"));
    EXPECT_TRUE(listed.count(std::string(stem) + ".atlas"));
    // The loop may read the pages of a temporary atlas: binding to a member of it keeps the whole
    // object alive until the loop ends.
    for (const auto& [page, size] : readAtlas(std::string(stem) + ".atlas").pages)
      EXPECT_TRUE(listed.count(page)) << page;
  }
  // An unreadable file and an empty one both read as "", so this proves that each listed file is
  // present and has content.
  for (const std::string& name : listed) EXPECT_FALSE(readText(name).empty()) << name;
}

}  // namespace
