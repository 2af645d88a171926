// Every level script of this folder through the real executable, headless: each one plays its
// level from start-up and must end with exit status 0, its trace must hold the lines of its
// row, its dumps the texts of its row, and every screenshot it takes must be written. The
// screenshots and dumps are kept in <build>/<name>_shots for a look.
//
// A new level script: put it here as levelN.txt and add one row to Scripts() below, at its
// simplest one line, {"levelN", "levelN.txt"}, then the trace lines it must show and how often,
// {"levelN", "levelN.txt", {{"scene replace My_View ", 1}, {"sound play Tada.mp3 ", 1}}}.
// Rarer checks are added to a row by name: .Outputs(n) (how many screenshots and dumps the
// script writes), .Stored({...}) (texts of the store file the run leaves), .Fields({...})
// (values in a dump, by JSON pointer) and .Ordered_Lines(prefixes, lines) (the trace lines that start
// with those prefixes, in order).
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Checks.h"
#include "tests/support/ExecutableRun.h"
#include "tests/support/TempDir.h"

namespace {

using mew::test::occurrences;

// `line` stands `times` times in the trace; with `after`, only in the trace from the first line
// that holds `after` on.
struct Count {
  Count(std::string line, size_t times, std::string after = {})
      : line(std::move(line)), times(times), after(std::move(after)) {}
  std::string line;
  size_t times;
  std::string after;
};

// A dump of the script holds `text` (or, with present = false, does not).
struct Holds {
  std::string dump;
  std::string text;
  bool present = true;
};

// The value at `pointer` (a JSON pointer, "/state/Category") of a dump of the script.
struct Field {
  std::string dump;
  std::string pointer;
  nlohmann::json value;
};

// The trace's lines (without their times) that start with one of `prefixes` as whole words
// ("volume music 0" is not "volume music 0.05") are `lines`, in this order.
struct Ordered {
  std::vector<std::string> prefixes;
  std::vector<std::string> lines;
};

// One row a script. Every script must exit with status 0, run to its end and write every
// screenshot it takes; the rest of the row is optional.
struct Level_Script {
  Level_Script(std::string name, std::string script, std::vector<Count> counts = {},
               std::vector<Holds> holds = {}, std::vector<std::string> scenes = {},
               std::vector<int> seeds = {1})
      : name(std::move(name)),
        script(std::move(script)),
        counts(std::move(counts)),
        holds(std::move(holds)),
        scenes(std::move(scenes)),
        seeds(std::move(seeds)) {}
  std::string name;                 // the test's name and its screenshot folder
  std::string script;               // the file in tests/scripts
  std::vector<Count> counts;        // trace lines and how often they stand there
  std::vector<Holds> holds;         // what the script's dumps hold
  std::vector<std::string> scenes;  // every "scene …" line of the trace in order; {} = not checked
  std::vector<int> seeds;
  int outputs = -1;                 // screenshots and dumps the script writes; −1 = not checked
  bool outputsAtLeast = false;      // outputs is a least number
  std::vector<std::string> stored;  // texts the store file holds after the run
  std::vector<Field> fields;
  std::vector<Ordered> ordered;

  Level_Script& Outputs(int n, bool atLeast = false) {
    outputs = n;
    outputsAtLeast = atLeast;
    return *this;
  }
  Level_Script& Stored(std::vector<std::string> texts) {
    stored = std::move(texts);
    return *this;
  }
  Level_Script& Fields(std::vector<Field> values) {
    fields = std::move(values);
    return *this;
  }
  Level_Script& Ordered_Lines(std::vector<std::string> prefixes, std::vector<std::string> lines) {
    ordered.push_back({std::move(prefixes), std::move(lines)});
    return *this;
  }
};

const std::vector<Level_Script>& Scripts() {
  static const std::vector<Level_Script> scripts = {
      Level_Script(
          "shell_tour", "shell_tour.txt",
          // loading, the main screen, the level screen there and back, a choice into the
          // care scene and out again, the settings toggles and the exit popup's Yes
          {{"host Show_Level_call", 3},             // each level screen asks for the order
           {"sound play Sparkle.mp3", 3},           // play twice, one choice
           {"log Key with keycode 6 released", 2},  // the level screen, the main screen's panel
           {"host interstitialAd", 0}},             // less than 60 s since loading
          {{"levels.json", "\"scene\": \"LevelScreen\""}, {"levels.json", "\"defaults_applied\": true"}},
          {"scene run Loading_Screen 0", "scene replace MainScreen 1", "scene replace LevelScreen 1",
           "scene replace MainScreen 0.3", "scene replace LevelScreen 1", "scene replace Care_View 1",
           "scene replace LevelScreen 0.5", "scene replace MainScreen 0.5"})
          .Stored({"<SoundOn>false</SoundOn>", "<MusicOn>false</MusicOn>"})
          .Ordered_Lines(
              {"store SoundOn false", "store MusicOn false", "volume effects 0.001", "volume music 0"},
              {"store SoundOn false", "volume effects 0.001", "store MusicOn false", "volume music 0"}),
      Level_Script("level1", "level1.txt",
                   // the wake-up scene, the bathroom hub and both close-ups
                   {{"scene replace WakeUp_View ", 1},
                    {"scene replace Bathroom_View ", 1},
                    {"scene push Washzoom_View ", 1},
                    {"scene pop Bathroom_View", 1},
                    {"scene push Bathzoom_View ", 1},
                    {"sound play WKP_Cat_Wakeup_SFX.mp3 ", 1},
                    {"sound play drinkGlass.mp3 ", 5},
                    {"sound play Mirror_View_Gargle.mp3 ", 1},
                    {"sound play Throw_SFX.mp3 ", 1},
                    {"sound play View_Done_Particle.mp3 ", 1},
                    {"host vibrate 35", 19}})
          .Outputs(20),
      {"level2",
       "level2.txt",
       {{"scene replace Care_View ", 2},
        {"host Screen_View_Name Care_View", 2},
        {"sound play Trash_Object.mp3 ", 2},
        {"sound play beep_01.mp3 ", 8},
        {"sound play tubeapply.mp3 ", 6},
        {"sound play nail_clipper.mp3 ", 16},
        {"sound play WKP_Cat_Kiss_SFX.mp3 ", 2},
        {"sound play DropItem.mp3 ", 18},
        {"sound play WKP_Eat1.mp3 ", 4},
        {"sound play View_Done_Particle.mp3 ", 2},
        {"host vibrate 30", 8}}},
      Level_Script("level3", "level3.txt",
                   // the four scenes of the meal, the juice chain pushed over the table and popping
                   // back to it
                   {{"scene replace FishCatching_View ", 1},
                    {"scene replace FishCutting_View ", 1},
                    {"scene replace Fish_Making_View ", 1},
                    {"scene replace Eating_View ", 1},
                    {"scene push FruitCutting_View 0.5", 1},
                    {"scene replace FruitMixing_View 0.5", 1},
                    {"scene replace JuiceMaking_View 0.5", 1},
                    {"scene pop Eating_View", 1},
                    {"no juice chain scene is set", 0},
                    {"sound play snd_knife_select.mp3 ", 2 + 3 + 1},  // fish, apple, banana
                    {"sound play shake_salt.mp3 ", 30},
                    {"sound play Drop_SFX.mp3 ", 12},
                    {"sound play WKP_Dressup_SFX_5.mp3 ", 3},
                    {"sound play View_Done_Particle.mp3 ", 1}})
          .Outputs(1, true),
      Level_Script("level4", "level4.txt",
                   // every category dressed with taps, one locked item unlocked by the rewarded ad
                   {{"scene replace Dressup_View ", 1},
                    {"host Screen_View_Name Dressup_View", 1},
                    {"host RewardVideoAD", 1},
                    {"store Dress_Item_Lock_2_4 true", 1},
                    {"host vibrate 25", 7}},
                   {{"dressup_end.json", "\"level_complete_open\": 1"}})
          .Outputs(4, true)
          // the unlock is in the store file the next start reads
          .Stored({"<Dress_Item_Lock_2_4>true</Dress_Item_Lock_2_4>"})
          // the dump before Done: what the kitten wears, the pages, the locks
          .Fields({{"dressup_outfit.json", "/scene", "Dressup_View"},
                   {"dressup_outfit.json", "/state/Category", 6},
                   {"dressup_outfit.json", "/state/Main_Page", 2},
                   {"dressup_outfit.json", "/state/Side_Page", 2},
                   {"dressup_outfit.json", "/state/Worn_Item", nlohmann::json::array({1, 4, 3, 5, 7, 9})},
                   {"dressup_outfit.json", "/state/Unlocked/1",
                    nlohmann::json::array({true, true, true, true, true, false, true, false, true, false})},
                   {"dressup_outfit.json", "/state/Unlocked/5/3", false},
                   {"dressup_outfit.json", "/state/Done_Shown", true}}),
      {"level5",
       "level5.txt",
       // the chain: the level screen opens the washing machine, which hands over to the clothes
       // line, which hands over to ironing; then the level-complete popup
       {{"scene replace Washing_Machine 1", 1},
        {"scene replace ClothHange_View 0.5", 1},
        {"scene replace Iron_View 0.5", 1},
        {"sound play Put_Sfx.mp3 ", 20},
        {"sound play add_powder.mp3 ", 2},
        {"sound play Machine_ON_OFF.mp3 ", 4},
        {"sound play item_pick_up.mp3 ", 10},
        {"sound play ClockSound.mp3 ", 1},
        {"sound play AlarmSound12.mp3 ", 1},
        {"sound play iron_move.mp3 ", 10},
        {"sound play View_Done_Particle.mp3 ", 3}},
       {{"level5_end.json", "\"scene\": \"Iron_View\""},
        {"level5_end.json", "\"Current_Cloth\": 11"},
        {"level5_end.json", "\"PopupOpen\": true"},
        {"level5_end.json", "\"PLAY_LEVEL_COUNT\": 1"}}},
      {"level6",
       "level6.txt",
       {{"scene replace CatDentist_View ", 1},
        {"sound play WKP_Chracter Open Mouth.mp3 ", 1},
        {"sound play Kill_Insect.mp3 ", 5},
        {"sound play Spray.mp3 ", 10},
        {"sound play WKP_Eat_Laugh.mp3 ", 4},
        {"sound play View_Done_Particle.mp3 ", 1},
        {"host vibrate 25", 5}}},
      {"level7",
       "level7.txt",
       {{"scene replace Sleeping_View ", 1},
        {"sound play Trash_Object.mp3 ", 8},
        {"sound play Kill_Insect.mp3 ", 3},
        {"sound play DvdSound.mp3 ", 3},
        {"sound play WKP_Sleep_SFX.mp3 ", 1},
        {"sound play View_Done_Particle.mp3 ", 1},
        {"host vibrate 35", 8}}},
      {"level8",
       "level8.txt",
       {{"sound play Cat_Expression_meow", 7},  // one meow per find
        {"sound play View_Done_Particle.mp3 ", 1},
        {"sound play tool_particle.mp3 ", 7}},
       {{"level8_end.json", "\"Found_Count\": 7"}},
       {"scene run Loading_Screen 0", "scene replace MainScreen 1", "scene replace LevelScreen 1",
        "scene replace Pikaboo_View 1", "scene replace LevelScreen 0.5"},
       {1, 2, 3}},
      {"level9",
       "level9.txt",
       {{"scene replace Rat_Catching_View ", 1},
        {"host Screen_View_Name Rat_Catching_View", 1},
        {"sound play HammerTap.mp3 ", 21},
        {"sound play Rat_Hammer_Action.mp3 ", 7},
        {"sound play tool_particle.mp3 ", 7},
        {"sound play PanelOut.mp3 ", 1},
        {"sound play View_Done_Particle.mp3 ", 1},
        // inside the level: the tray's entrance and the level-complete popup
        {"sound play PanelIn.mp3 ", 2, "scene replace Rat_Catching_View "}},
       {{"rats_end.json", "\"scene\": \"Rat_Catching_View\""},
        {"rats_end.json", "\"Catch_Count\": 7"},
        {"rats_end.json", "\"level_complete_open\": 1"},
        {"rats_end.json", "\"text\": \"7/7\""}}},
      {"level10",
       "level10.txt",
       {{"scene replace Memory_Match ", 1},
        {"host Screen_View_Name Memory_Match", 1},
        // fourteen boxes opened (one wrong pair, six pairs), each with its press and vibration;
        // the help popup twice in and out; then the level-complete popup
        {"host vibrate 25", 14, "scene replace Memory_Match "},
        {"sound play Wronge_Ans.mp3 ", 1, "scene replace Memory_Match "},
        {"sound play tool_particle.mp3 ", 12, "scene replace Memory_Match "},
        {"sound play View_Done_Particle.mp3 ", 1, "scene replace Memory_Match "},
        {"sound play PanelOut.mp3 ", 2, "scene replace Memory_Match "},
        {"sound play PanelIn.mp3 ", 3, "scene replace Memory_Match "},
        // presses: 14 boxes, 2 close buttons, the help button, the popup's three buttons
        {"sound play Button_Press.mp3 ", 14 + 3 + 3, "scene replace Memory_Match "}},
       {{"memory_mid.json", "\"Pair_Count\": 4"},
        {"memory_mid.json", "\"text\": \"4/6\""},
        {"memory_end.json", "\"scene\": \"Memory_Match\""},
        {"memory_end.json", "\"Pair_Count\": 6"},
        {"memory_end.json", "\"Open_Count\": 14"},
        {"memory_end.json", "\"state\": \"closed\"", false},  // every box found
        {"memory_end.json", "\"level_complete_open\": 1"},
        {"memory_end.json", "\"text\": \"6/6\""}}},
  };
  return scripts;
}

struct Run {
  const Level_Script* level;
  int seed;
};

void PrintTo(const Run& run, std::ostream* out) { *out << run.level->script << " with seed " << run.seed; }

std::vector<Run> Runs() {
  std::vector<Run> runs;
  for (const Level_Script& level : Scripts())
    for (int seed : level.seeds) runs.push_back({&level, seed});
  return runs;
}

// The trace's "scene …" lines, without their times.
std::vector<std::string> sceneLines(const std::string& trace) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < trace.size()) {
    size_t end = trace.find('\n', at);
    if (end == std::string::npos) end = trace.size();
    const std::string line = trace.substr(at, end - at);
    const size_t space = line.find(' ');
    if (space != std::string::npos && line.compare(space + 1, 6, "scene ") == 0)
      out.push_back(line.substr(space + 1));
    at = end + 1;
  }
  return out;
}

std::vector<std::string> linesOf(const std::string& trace, const std::vector<std::string>& prefixes) {
  std::vector<std::string> out;
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    const std::string text = line.substr(line.find(' ') + 1);
    for (const std::string& p : prefixes) {
      if (text.rfind(p, 0) != 0) continue;
      if (p.back() == ' ' || text.size() == p.size() || text[p.size()] == ' ') out.push_back(text);
    }
  }
  return out;
}

class Level_Script_Run : public ::testing::TestWithParam<Run> {};

TEST_P(Level_Script_Run, PlaysThroughTheExecutable) {
  const Level_Script& level = *GetParam().level;
  const int seed = GetParam().seed;
  const std::string exe = std::string(MEW_BINARY_DIR) + "/mewlington";
  ASSERT_TRUE(mew::test::fileHasContent(exe)) << "build the mewlington executable first";
  mew::test::TempDir dir(level.name);
  std::string shots = std::string(MEW_BINARY_DIR) + "/" + level.name + "_shots/";
  if (seed != 1) shots += "seed" + std::to_string(seed) + "/";
  std::filesystem::create_directories(shots);

  const std::string script =
      mew::test::readTextFile(std::string(MEW_SOURCE_DIR) + "/tests/scripts/" + level.script);
  ASSERT_FALSE(script.empty()) << level.script;
  std::vector<std::string> outputs;
  ASSERT_TRUE(mew::test::writeTextFile(dir.file("script.txt"),
                                       mew::test::placeScriptOutputs(script, shots, &outputs)));

  const int status = mew::test::runProcess({exe, "--headless", "--seed", std::to_string(seed), "--data-dir",
                                            dir.file("data"), "--script", dir.file("script.txt"), "--trace",
                                            dir.file("trace.txt")});
  const std::string trace = mew::test::readTextFile(dir.file("trace.txt"));
  ASSERT_EQ(status, 0) << trace.substr(trace.size() > 3000 ? trace.size() - 3000 : 0);
  ASSERT_GE(trace.size(), 5u);
  EXPECT_EQ(trace.compare(trace.size() - 5, 5, "quit\n"), 0) << "the script runs to its end";

  if (!level.scenes.empty()) {
    EXPECT_EQ(sceneLines(trace), level.scenes);
  }
  for (const Count& count : level.counts) {
    size_t from = 0;
    if (!count.after.empty()) {
      from = trace.find(count.after);
      ASSERT_NE(from, std::string::npos) << count.after;
    }
    EXPECT_EQ(occurrences(trace.substr(from), count.line), count.times) << count.line;
  }
  for (const Holds& holds : level.holds) {
    const std::string dump = mew::test::readTextFile(shots + holds.dump);
    EXPECT_EQ(dump.find(holds.text) != std::string::npos, holds.present)
        << holds.dump << (holds.present ? " lacks " : " has ") << holds.text;
  }
  for (const std::string& file : outputs) EXPECT_TRUE(mew::test::fileHasContent(shots + file)) << file;
  if (level.outputs >= 0) {
    if (level.outputsAtLeast) {
      EXPECT_GE(outputs.size(), size_t(level.outputs));
    } else {
      EXPECT_EQ(outputs.size(), size_t(level.outputs));
    }
  }
  if (!level.stored.empty()) {
    const std::string store = mew::test::readTextFile(dir.file("data/UserDefault.xml"));
    for (const std::string& text : level.stored)
      EXPECT_NE(store.find(text), std::string::npos) << text << " in " << store;
  }
  for (const Field& field : level.fields) {
    const nlohmann::json dump =
        nlohmann::json::parse(mew::test::readTextFile(shots + field.dump), nullptr, false);
    ASSERT_TRUE(dump.is_object()) << field.dump;
    const nlohmann::json::json_pointer at(field.pointer);
    ASSERT_TRUE(dump.contains(at)) << field.dump << " " << field.pointer;
    EXPECT_EQ(dump.at(at), field.value) << field.dump << " " << field.pointer;
  }
  for (const Ordered& ordered : level.ordered) EXPECT_EQ(linesOf(trace, ordered.prefixes), ordered.lines);
}

INSTANTIATE_TEST_SUITE_P(Levels, Level_Script_Run, ::testing::ValuesIn(Runs()),
                         [](const ::testing::TestParamInfo<Run>& info) {
                           return info.param.level->name + "_seed" + std::to_string(info.param.seed);
                         });

}  // namespace
