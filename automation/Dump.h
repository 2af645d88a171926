#pragma once
// The state of the running game as JSON, for scripts (`dump FILE.json`) and tests:
//   time     simulated seconds
//   scene    class of the running scene's layer (SceneInfo)
//   globals  every shared global of the game, by its name
//   state    what the running layer reports through mew::StateReporter (activity scenes give
//            Tool_Step, Tool_Held and their counters); {} otherwise
//   nodes    every node of the running scene in drawing order, then the notification overlay:
//            depth (0 = the scene), type, name, tag, visible, opacity, position, scale [x, y],
//            rotation, z, box (bounding box in view pixels: x, y from the top-left, w, h),
//            actions (running action count); by kind: file (sprites), text (labels),
//            percentage (progress timers), skeleton {animation (track 0's, "" when none),
//            trackTime, slotAlphas {slot: alpha 0..1}} (skeletons), active (particle systems).
//            During a transition: the transition's node (depth 0, with transition {kind,
//            duration, progress}), then the nodes of both scenes as it draws them, each with
//            part "outgoing" or "incoming".
// Main thread only.
#include <nlohmann/json.hpp>
#include <string>

namespace mew::automation {

class Dump {
 public:
  static nlohmann::json globals();
  static nlohmann::json capture();
  // Writes capture() to `file`, indented. False with `error` when it cannot be written.
  static bool write(const std::string& file, std::string& error);
};

}  // namespace mew::automation
