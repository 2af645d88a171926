#include "assets/kitten/KittenAnimations.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace mew::kitten {

namespace {

using json = nlohmann::ordered_json;
constexpr double kPi = 3.14159265358979323846;

enum class Ease { Smooth, Linear, Stepped, Out, In };

struct Key {
  double t;
  double x;
  double y = 0;
  Ease ease = Ease::Smooth;
};

struct Switch {
  double t;
  std::string name;  // "" hides the slot
};

// One animation under construction: bone timelines (rotate, translate, scale) and slot
// attachment switches.
class Anim {
 public:
  Anim(std::string name, double duration, bool loop) : name_(std::move(name)), d_(duration), loop_(loop) {}

  Anim& rotate(const std::string& bone, std::vector<Key> keys) {
    return put(bone, "rotate", std::move(keys));
  }
  Anim& translate(const std::string& bone, std::vector<Key> keys) {
    return put(bone, "translate", std::move(keys));
  }
  Anim& scale(const std::string& bone, std::vector<Key> keys) { return put(bone, "scale", std::move(keys)); }
  // A rotation swinging as a sine around `base`, `periods` times over the animation.
  Anim& swing(const std::string& bone, double amplitude, double periods, double phase = 0, double base = 0) {
    std::vector<Key> keys;
    const int steps = static_cast<int>(std::round(periods * 12));
    for (int i = 0; i <= steps; ++i) {
      const double u = static_cast<double>(i) / steps;
      keys.push_back({u * d_, base + amplitude * std::sin(2 * kPi * (u * periods + phase)), 0, Ease::Linear});
    }
    return put(bone, "rotate", std::move(keys));
  }
  // A scale breathing between 1 and (1 + sx, 1 + sy).
  Anim& breathe(const std::string& bone, double sx, double sy, double periods) {
    std::vector<Key> keys;
    const int steps = static_cast<int>(std::round(periods * 12));
    for (int i = 0; i <= steps; ++i) {
      const double u = static_cast<double>(i) / steps;
      const double w = 0.5 - 0.5 * std::cos(2 * kPi * u * periods);
      keys.push_back({u * d_, 1 + sx * w, 1 + sy * w, Ease::Linear});
    }
    return put(bone, "scale", std::move(keys));
  }
  // A quick ear flick at `at`: out by `amplitude` degrees, a small rebound, and back to `base`.
  Anim& twitch(const std::string& bone, std::vector<double> at, double amplitude, double base = 0) {
    std::vector<Key> keys = {{0, base}};
    for (double t : at) {
      keys.push_back({t, base, 0, Ease::Out});
      keys.push_back({t + 0.06, base + amplitude, 0, Ease::Smooth});
      keys.push_back({t + 0.13, base - amplitude * 0.3});
      keys.push_back({t + 0.24, base});
    }
    return put(bone, "rotate", std::move(keys));
  }
  Anim& show(const std::string& slot, std::vector<Switch> switches) {
    slots_[slot] = std::move(switches);
    return *this;
  }

  const std::string& name() const { return name_; }
  double duration() const { return d_; }
  bool loop() const { return loop_; }
  std::map<std::string, std::map<std::string, std::vector<Key>>>& bones() { return bones_; }
  std::map<std::string, std::vector<Switch>>& slots() { return slots_; }

 private:
  Anim& put(const std::string& bone, const std::string& timeline, std::vector<Key> keys) {
    bones_[bone][timeline] = std::move(keys);
    return *this;
  }
  std::string name_;
  double d_;
  bool loop_;
  std::map<std::string, std::map<std::string, std::vector<Key>>> bones_;
  std::map<std::string, std::vector<Switch>> slots_;
};

// The face every animation starts from unless it says otherwise.
const std::map<std::string, std::string>& neutralFace() {
  static const std::map<std::string, std::string> face = {
      {"L_Eye", "Eye_Open_L"}, {"R_Eye", "Eye_Open_R"}, {"L_Pupil", "Pupil_L"},
      {"R_Pupil", "Pupil_R"},  {"L_Brow", ""},          {"R_Brow", ""},
      {"L_Tear", ""},          {"R_Tear", ""},          {"Mouth", "Mouth_Smile"}};
  return face;
}

// Eyes: open, closed, happy or sad, at the given times; pupils show only with open eyes.
Anim& eyes(Anim& a, std::vector<std::pair<double, std::string>> forms) {
  for (const char* side : {"L", "R"}) {
    std::vector<Switch> eye, pupil;
    for (const auto& [t, form] : forms) {
      eye.push_back({t, "Eye_" + form + "_" + side});
      pupil.push_back({t, form == "Open" ? std::string("Pupil_") + side : ""});
    }
    a.show(std::string(side) + "_Eye", eye).show(std::string(side) + "_Pupil", pupil);
  }
  return a;
}

// Eye forms with blinks laid over them: at each time in `at` the eyes close for `length`
// seconds and come back to the form they had. The gaps between blinks differ, so that the
// blinking does not tick like a clock.
std::vector<std::pair<double, std::string>> blinking(std::vector<std::pair<double, std::string>> forms,
                                                     const std::vector<double>& at, double length = 0.12) {
  std::vector<std::pair<double, std::string>> out = forms;
  for (double t : at) {
    std::string before = forms.front().second;
    for (const auto& [ft, form] : forms)
      if (ft <= t + length) before = form;
    out.push_back({t, "Closed"});
    out.push_back({t + length, before});
  }
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

void curve(json& key, Ease e) {
  switch (e) {
    case Ease::Linear:
      break;
    case Ease::Stepped:
      key["curve"] = "stepped";
      break;
    case Ease::Smooth:
      key["curve"] = 0.25;
      key["c2"] = 0;
      key["c3"] = 0.75;
      key["c4"] = 1;
      break;
    case Ease::Out:
      key["curve"] = 0.2;
      key["c2"] = 0.7;
      key["c3"] = 0.4;
      key["c4"] = 1;
      break;
    case Ease::In:
      key["curve"] = 0.6;
      key["c2"] = 0;
      key["c3"] = 0.8;
      key["c4"] = 0.3;
      break;
  }
}

double round3(double v) { return std::round(v * 1000.0) / 1000.0; }

std::vector<Anim> animations() {
  std::vector<Anim> all;

  {  // Happy: bouncing on the spot, tail wagging, arms swinging, eyes smiling now and then.
    Anim a("idle_Happy", 1.6, true);
    std::vector<Key> hop, squash;
    for (int i = 0; i <= 4; ++i) {
      hop.push_back({i * 0.4, 0, 0, Ease::Out});
      squash.push_back({i * 0.4, 1.06, 0.94});
      if (i < 4) {
        hop.push_back({i * 0.4 + 0.2, 0, 26, Ease::In});
        squash.push_back({i * 0.4 + 0.2, 0.97, 1.04});
      }
    }
    a.translate("hip", hop).scale("hip", squash);
    a.rotate("head", {{0, 0}, {0.4, -6}, {0.8, 0}, {1.2, 6}, {1.6, 0}});
    a.swing("tail1", 14, 4).swing("tail2", 18, 4, 0.12).swing("tail3", 24, 4, 0.24);
    a.swing("L_Arm", -16, 2)
        .swing("R_Arm", -16, 2)
        .swing("L_Forearm", -12, 2, 0.1)
        .swing("R_Forearm", -12, 2, 0.1);
    a.swing("L_Ear", 6, 2).swing("R_Ear", -6, 2);
    a.breathe("body", 0.01, 0.018, 1);
    eyes(a, blinking({{0, "Open"}, {0.7, "Happy"}, {1.3, "Open"}}, {0.3}));
    a.show("Mouth", {{0, "Mouth_Smile"}});
    all.push_back(a);
  }
  {  // Normal: calm breathing, a slow tail, ear flicks, a blink and a double blink.
    Anim a("idle_Normal", 2.4, true);
    a.breathe("body", 0.015, 0.025, 1);
    a.rotate("head", {{0, 0}, {1.2, 2.5}, {2.4, 0}});
    a.swing("tail1", 8, 1).swing("tail2", 10, 1, 0.1).swing("tail3", 12, 1, 0.2);
    a.swing("L_Arm", 3, 1).swing("R_Arm", -3, 1);
    a.twitch("L_Ear", {1.05}, 14).twitch("R_Ear", {2.0}, -10);
    eyes(a, blinking({{0, "Open"}}, {0.55, 1.7, 1.95}));
    a.show("Mouth", {{0, "Mouth_Neutral"}});
    all.push_back(a);
  }
  {  // Sad: head and ears drooping, worried brows, tears running down, tail low.
    Anim a("idle_Sad", 2.4, true);
    a.translate("head", {{0, 0, -14}, {1.2, 0, -20}, {2.4, 0, -14}});
    a.rotate("head", {{0, 4}, {1.2, 7}, {2.4, 4}});
    a.rotate("L_Ear", {{0, 24}, {1.2, 28}, {2.4, 24}}).twitch("R_Ear", {1.6}, -8, -24);
    eyes(a, blinking({{0, "Sad"}}, {0.9}, 0.16));
    a.show("L_Brow", {{0, "Brow_Sad_L"}}).show("R_Brow", {{0, "Brow_Sad_R"}});
    a.show("L_Tear", {{0, "Tear_L"}, {1.8, ""}})
        .translate("L_Tear", {{0, 0, 0, Ease::In}, {1.8, 0, -150}, {2.4, 0, -150}});
    a.show("R_Tear", {{0, ""}, {1.2, "Tear_R"}})
        .translate("R_Tear", {{0, 0, -100, Ease::Linear},
                              {0.6, 0, -150, Ease::Linear},
                              {1.2, 0, 0, Ease::In},
                              {2.4, 0, -100}});
    a.show("Mouth", {{0, "Mouth_Sad"}});
    a.rotate("L_Arm", {{0, 6}, {1.2, 8}, {2.4, 6}}).rotate("R_Arm", {{0, -6}, {1.2, -8}, {2.4, -6}});
    a.rotate("L_Forearm", {{0, 14}}).rotate("R_Forearm", {{0, -14}});
    a.rotate("tail1", {{0, -24}, {1.2, -21}, {2.4, -24}})
        .rotate("tail2", {{0, -12}})
        .swing("tail3", 7, 1, 0, -6);
    // Slow, heavy breaths.
    a.breathe("body", 0.012, 0.02, 1);
    all.push_back(a);
  }
  {  // Jump: crouch, leap with arms up, land with a squash. Played once.
    Anim a("idle_jump", 1.2, false);
    a.translate("root",
                {{0, 0, 0}, {0.25, 0, 0, Ease::Out}, {0.55, 0, 190, Ease::In}, {0.85, 0, 0}, {1.2, 0, 0}});
    // Squash in the crouch, stretch on take-off and again falling, squash hard on landing and
    // rebound. The hip sinks with each squash by as much as the legs shorten, so that the feet
    // stay on the ground while it is touched.
    a.scale("hip", {{0, 1, 1},
                    {0.22, 1.13, 0.86},
                    {0.35, 0.9, 1.13},
                    {0.55, 1, 1},
                    {0.75, 0.94, 1.08},
                    {0.85, 1.16, 0.82},
                    {1.0, 0.96, 1.04},
                    {1.2, 1, 1}});
    a.translate("hip", {{0, 0, 0},
                        {0.22, 0, -31},
                        {0.35, 0, 8},
                        {0.55, 0, 0},
                        {0.75, 0, 0},
                        {0.85, 0, -40},
                        {1.0, 0, 9},
                        {1.12, 0, 0},
                        {1.2, 0, 0}});
    // Arms thrown up and out: a cheer.
    a.rotate("L_Arm", {{0, 0}, {0.22, 22}, {0.45, -100}, {0.7, -94}, {0.95, 0}, {1.2, 0}});
    a.rotate("R_Arm", {{0, 0}, {0.22, -22}, {0.45, 100}, {0.7, 94}, {0.95, 0}, {1.2, 0}});
    a.rotate("L_Forearm", {{0, 0}, {0.45, -12}, {0.7, -6}, {0.95, 0}, {1.2, 0}});
    a.rotate("R_Forearm", {{0, 0}, {0.45, 12}, {0.7, 6}, {0.95, 0}, {1.2, 0}});
    a.rotate("L_Leg", {{0, 0}, {0.35, 0}, {0.55, -16}, {0.8, 0}, {1.2, 0}});
    a.rotate("R_Leg", {{0, 0}, {0.35, 0}, {0.55, 16}, {0.8, 0}, {1.2, 0}});
    a.rotate("tail1", {{0, 0}, {0.55, 22}, {0.9, -6}, {1.2, 0}})
        .rotate("tail2", {{0, 0}, {0.55, 18}, {1.2, 0}});
    a.rotate("L_Ear", {{0, 0}, {0.55, -10}, {0.9, 8}, {1.2, 0}})
        .rotate("R_Ear", {{0, 0}, {0.55, 10}, {0.9, -8}, {1.2, 0}});
    a.rotate("head", {{0, 0}, {0.55, -4}, {0.9, 3}, {1.2, 0}});
    eyes(a, {{0, "Open"}, {0.3, "Happy"}, {1.0, "Open"}});
    a.show("Mouth", {{0, "Mouth_Smile"}, {0.3, "Mouth_Open"}, {0.9, "Mouth_Smile"}});
    all.push_back(a);
  }
  {  // Ear play: one ear twitches, then the other, then both; the eyes follow.
    Anim a("Ear_Move", 1.6, true);
    a.rotate("L_Ear",
             {{0, 0}, {0.1, 18}, {0.2, -6}, {0.3, 12}, {0.45, 0}, {1.2, 0}, {1.3, 14}, {1.45, 0}, {1.6, 0}});
    a.rotate("R_Ear", {{0, 0},
                       {0.6, 0},
                       {0.7, -18},
                       {0.8, 6},
                       {0.9, -12},
                       {1.05, 0},
                       {1.2, 0},
                       {1.3, -14},
                       {1.45, 0},
                       {1.6, 0}});
    a.rotate("head", {{0, 0}, {0.25, 5}, {0.75, -5}, {1.2, 0}, {1.6, 0}});
    a.translate(
        "L_Pupil",
        {{0, 0, 0}, {0.15, -9, 7}, {0.6, -9, 7}, {0.75, 9, 7}, {1.2, 9, 7}, {1.35, 0, 0}, {1.6, 0, 0}});
    a.translate(
        "R_Pupil",
        {{0, 0, 0}, {0.15, -9, 7}, {0.6, -9, 7}, {0.75, 9, 7}, {1.2, 9, 7}, {1.35, 0, 0}, {1.6, 0, 0}});
    a.swing("tail1", 8, 1).swing("tail2", 10, 1, 0.1).swing("tail3", 14, 1, 0.2);
    a.breathe("body", 0.01, 0.018, 1);
    eyes(a, blinking({{0, "Open"}, {1.45, "Happy"}}, {0.95}));
    a.show("Mouth", {{0, "Mouth_Smile"}});
    all.push_back(a);
  }
  {  // Chewing: mouth opening and closing, head bobbing, eyes smiling.
    Anim a("Eating_3", 0.6, true);
    a.show("Mouth", {{0, "Mouth_Open"}, {0.15, "Mouth_Chew"}, {0.3, "Mouth_Open"}, {0.45, "Mouth_Chew"}});
    a.translate("head", {{0, 0, 0}, {0.15, 0, -9}, {0.3, 0, 0}, {0.45, 0, -9}, {0.6, 0, 0}});
    a.rotate("head", {{0, -2}, {0.3, 2}, {0.6, -2}});
    a.scale("mouth", {{0, 1, 1}, {0.15, 1.15, 0.85}, {0.3, 1, 1}, {0.45, 1.15, 0.85}, {0.6, 1, 1}});
    a.swing("L_Ear", 5, 2).swing("R_Ear", -5, 2);
    a.swing("tail1", 10, 1).swing("tail2", 12, 1, 0.1).swing("tail3", 14, 1, 0.2);
    a.breathe("body", 0.006, 0.01, 1);
    eyes(a, {{0, "Happy"}});
    all.push_back(a);
  }
  {  // Sipping: small puckered mouth drawing in, eyes smiling.
    Anim a("Eating_2", 0.8, true);
    a.show("Mouth", {{0, "Mouth_Sip"}});
    a.scale("mouth", {{0, 1, 1}, {0.2, 0.8, 1.2}, {0.4, 1, 1}, {0.6, 0.8, 1.2}, {0.8, 1, 1}});
    a.translate("head", {{0, 0, 0}, {0.2, 0, -6}, {0.4, 0, 0}, {0.6, 0, -6}, {0.8, 0, 0}});
    a.swing("L_Ear", 4, 1).swing("R_Ear", -4, 1);
    a.swing("tail1", 8, 1).swing("tail2", 10, 1, 0.1).swing("tail3", 12, 1, 0.2);
    a.breathe("body", 0.008, 0.014, 1);
    eyes(a, {{0, "Happy"}});
    all.push_back(a);
  }
  {  // Looking around: left, right, up, with a blink.
    Anim a("Eyes_Moving", 3.0, true);
    const std::vector<Key> look = {{0, 0, 0},    {0.3, -14, 0}, {0.9, -14, 0}, {1.2, 14, 0},
                                   {1.8, 14, 0}, {2.1, 0, 11},  {2.6, 0, 11},  {3.0, 0, 0}};
    a.translate("L_Pupil", look).translate("R_Pupil", look);
    a.rotate("head", {{0, 0}, {0.3, 3}, {0.9, 3}, {1.2, -3}, {1.8, -3}, {2.1, 0}, {3.0, 0}});
    a.swing("tail1", 8, 1).swing("tail2", 10, 1, 0.1).swing("tail3", 12, 1, 0.2);
    a.breathe("body", 0.012, 0.02, 2);
    a.twitch("L_Ear", {0.4}, 12).twitch("R_Ear", {1.9, 2.15}, -9);
    eyes(a, blinking({{0, "Open"}}, {1.0, 2.45}));
    a.show("Mouth", {{0, "Mouth_Neutral"}, {2.1, "Mouth_Smile"}, {2.8, "Mouth_Neutral"}});
    all.push_back(a);
  }
  {  // Sleeping: curled up and calm. The head leans a little to one side and sinks toward both
    // paws, folded up under the chin; the feet draw together, the tail lies low along the floor
    // (in bed, under the blanket) with its tip curled; slow deep
    // breaths rock it all, and one ear flicks in a dream.
    Anim a("Sleeping", 3.0, true);
    a.breathe("body", 0.03, 0.045, 1);
    a.rotate("head", {{0, 11}, {1.5, 13}, {3.0, 11}});
    a.translate("head", {{0, 0, -16}, {1.5, 0, -10}, {3.0, 0, -16}});
    a.rotate("L_Ear", {{0, 14}}).twitch("R_Ear", {2.2}, -10, -12);
    a.rotate("L_Arm", {{0, 54}, {1.5, 56}, {3.0, 54}}).rotate("R_Arm", {{0, -54}, {1.5, -56}, {3.0, -54}});
    a.rotate("L_Forearm", {{0, 122}, {1.5, 119}, {3.0, 122}})
        .rotate("R_Forearm", {{0, -122}, {1.5, -119}, {3.0, -122}});
    a.rotate("L_Leg", {{0, 7}}).rotate("R_Leg", {{0, -7}});
    a.swing("tail1", 3, 1, 0, -40).swing("tail2", 4, 1, 0.1, -8).swing("tail3", 5, 1, 0.2, 22);
    eyes(a, {{0, "Closed"}});
    a.show("Mouth", {{0, "Mouth_Sleep"}});
    all.push_back(a);
  }
  {  // Praying: paws held together in front of the chest, eyes closed, a gentle nod.
    Anim a("Praying", 2.0, true);
    // Upper arms turn in and forearms fold up so that both paws meet at the chest's middle.
    a.rotate("L_Arm", {{0, 64}, {1.0, 65}, {2.0, 64}}).rotate("R_Arm", {{0, -64}, {1.0, -65}, {2.0, -64}});
    a.rotate("L_Forearm", {{0, 101}, {1.0, 100}, {2.0, 101}})
        .rotate("R_Forearm", {{0, -101}, {1.0, -100}, {2.0, -101}});
    a.translate("head", {{0, 0, -6}, {1.0, 0, -16}, {2.0, 0, -6}});
    a.rotate("head", {{0, 0}, {1.0, -2}, {2.0, 0}});
    a.breathe("body", 0.01, 0.015, 1);
    a.swing("tail1", 5, 1).swing("tail2", 6, 1, 0.1).swing("tail3", 8, 1, 0.2);
    a.twitch("L_Ear", {1.3}, 10);
    eyes(a, {{0, "Closed"}});
    a.show("Mouth", {{0, "Mouth_Neutral"}});
    all.push_back(a);
  }
  return all;
}

json keyJson(double t, const std::string& timeline, const Key& k) {
  json j;
  j["time"] = round3(t);
  if (timeline == "rotate") {
    j["angle"] = round3(k.x);
  } else {
    j["x"] = round3(k.x);
    j["y"] = round3(k.y);
  }
  return j;
}

}  // namespace

json KittenAnimations::build() {
  std::vector<Anim> all = animations();
  // Every (bone, timeline) and face slot that any animation moves.
  std::map<std::string, std::set<std::string>> channels;
  for (Anim& a : all)
    for (auto& [bone, timelines] : a.bones())
      for (auto& [timeline, keys] : timelines) channels[bone].insert(timeline);

  json out = json::object();
  for (Anim& a : all) {
    const double d = a.duration();
    for (const auto& [bone, timelines] : channels) {
      for (const std::string& timeline : timelines) {
        std::vector<Key>& keys = a.bones()[bone][timeline];
        const double nx = timeline == "scale" ? 1 : 0, ny = timeline == "scale" ? 1 : 0;
        if (keys.empty()) keys.push_back({0, nx, ny});
        if (keys.front().t > 0) keys.insert(keys.begin(), Key{0, keys.front().x, keys.front().y});
        // A loop closes on its first value; a one-shot holds its last.
        if (keys.back().t < d) {
          const Key& hold = a.loop() ? keys.front() : keys.back();
          keys.push_back({d, hold.x, hold.y});
        }
      }
    }
    for (const auto& [slot, attachment] : neutralFace())
      if (!a.slots().count(slot)) a.slots()[slot] = {{0, attachment}};

    json anim;
    json slots = json::object();
    for (const auto& [slot, switches] : a.slots()) {
      json list = json::array();
      for (const Switch& s : switches) {
        json k;
        k["time"] = round3(s.t);
        k["name"] = s.name.empty() ? json(nullptr) : json(s.name);
        list.push_back(k);
      }
      // A switch at the very end keeps the animation's length equal to its bone keys'.
      json last;
      last["time"] = round3(d);
      last["name"] = list.back()["name"];
      if (switches.back().t < d) list.push_back(last);
      slots[slot]["attachment"] = list;
    }
    json bones = json::object();
    for (auto& [bone, timelines] : a.bones()) {
      for (auto& [timeline, keys] : timelines) {
        json list = json::array();
        for (size_t i = 0; i < keys.size(); ++i) {
          json k = keyJson(keys[i].t, timeline, keys[i]);
          if (i + 1 < keys.size()) curve(k, keys[i].ease);
          list.push_back(k);
        }
        bones[bone][timeline] = list;
      }
    }
    anim["slots"] = slots;
    anim["bones"] = bones;
    out[a.name()] = anim;
  }
  return out;
}

std::vector<std::string> KittenAnimations::names() {
  std::vector<std::string> n;
  for (Anim& a : animations()) n.push_back(a.name());
  return n;
}

}  // namespace mew::kitten
