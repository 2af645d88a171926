#pragma once
// A node that reports state of its own to debugging tools (the automation dump's "state"):
// activity scenes give their step counter, the tool held and any other counter. Implement it
// beside the node's base class: `class Care_View : public mew::Layer, public mew::StateReporter`.
#include <nlohmann/json.hpp>

namespace mew {

class StateReporter {
 public:
  virtual ~StateReporter() = default;
  // Adds fields to `state` (a JSON object), e.g. state["Tool_Step"] = Tool_Step.
  virtual void dumpState(nlohmann::json& state) const = 0;
};

}  // namespace mew
