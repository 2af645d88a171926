/*
 * Turns the running game into one JSON object by reading the director, the scene tree and the
 * game's globals. capture() gathers the parts: the globals, what the first layer reports of
 * itself, and a flat list of nodes built by a recursive walk. The order of that list is the
 * drawing order, and depth is what lets a reader rebuild the tree. A transition takes its own
 * path, because the two scenes it holds have to be listed in the order it draws them. write() puts
 * a fresh capture into a file.
 */
#include "automation/Dump.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "automation/SceneInfo.h"
#include "engine/app/StateReporter.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "state/Globals.h"

namespace mew::automation {
namespace {

using nlohmann::json;

json box(const Node& node) {
  Director& d = Director::instance();
  Size view = d.getViewSize();
  Size win = d.getWinSize();
  Size cs = node.getContentSize();
  // The content rectangle goes through the whole chain of parents, and the result is the upright
  // rectangle around it; for a rotated node it is larger than the node.
  Rect r = node.getNodeToWorldTransform().applyToRect(Rect(0, 0, cs.width, cs.height));
  // Factors from window units to view pixels; a window side of 0 falls back to 1 instead of
  // dividing by zero.
  float sx = win.width > 0 ? view.width / win.width : 1, sy = win.height > 0 ? view.height / win.height : 1;
  // World y grows upwards and the output's y downwards, so the top edge is measured from the
  // window's top: with a height of 1000, a box whose top is at 900 gets y 100 before scaling.
  return {{"x", r.minX() * sx},
          {"y", (win.height - r.maxY()) * sy},
          {"w", r.size.width * sx},
          {"h", r.size.height * sy}};
}

// The current animation of track 0, its track time and every slot's alpha, by slot name.
json skeletonState(const SkeletonAnimation& sk) {
  json j;
  j["animation"] = sk.getCurrentAnimationName(0);
  const AnimationState* state = sk.getState();
  // Without an animation state the track time is reported as 0, so the key is present either way.
  j["trackTime"] = state ? state->getTrackTime(0) : 0.0f;
  json alphas = json::object();
  if (const Skeleton* skeleton = sk.getSkeleton())
    for (const Slot& slot : skeleton->slots()) alphas[slot.data->name] = slot.color.a;
  j["slotAlphas"] = alphas;
  return j;
}

// `part` ("outgoing" / "incoming") marks the nodes of the two scenes of a transition.
void addNode(const Node& node, int depth, json& out, const char* part = nullptr) {
  // Drawing order: children with z < 0, the node, the rest (stable by z).
  std::vector<const Node*> children;
  // Sorts a list of pointers, so the node's own child list keeps its order.
  for (const auto& c : node.getChildren()) children.push_back(&*c);
  std::stable_sort(children.begin(), children.end(),
                   [](const Node* a, const Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
  // Both loops share `i`: the first stops at the first child with z of 0 or more, and the last one
  // goes on from there. Children with z -1, 0 and 2 come out as -1, the node, 0, 2.
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
    addNode(*children[i], depth + 1, out, part);

  json n;
  n["depth"] = depth;
  n["type"] = className(node);
  n["name"] = node.getName();
  n["tag"] = node.getTag();
  n["visible"] = node.isVisible();
  n["opacity"] = node.getOpacity();
  n["position"] = {node.getPositionX(), node.getPositionY()};
  n["scale"] = {node.getScaleX(), node.getScaleY()};
  n["rotation"] = node.getRotation();
  n["z"] = node.getLocalZOrder();
  n["box"] = box(node);
  n["actions"] = node.getNumberOfRunningActions();
  // These tests are independent, not a chain, so a node of several kinds gets the key of each.
  if (auto* s = dynamic_cast<const Sprite*>(&node)) n["file"] = s->getTextureFile();
  if (auto* l = dynamic_cast<const Label*>(&node)) n["text"] = l->getString();
  if (auto* p = dynamic_cast<const ProgressTimer*>(&node)) n["percentage"] = p->getPercentage();
  if (auto* sk = dynamic_cast<const SkeletonAnimation*>(&node)) n["skeleton"] = skeletonState(*sk);
  if (auto* ps = dynamic_cast<const ParticleSystem*>(&node)) n["active"] = ps->isActive();
  // `part` is handed down through the recursion, so every node below a transition's scene carries
  // it, not just the scene.
  if (part) n["part"] = part;
  out.push_back(std::move(n));

  for (; i < children.size(); ++i) addNode(*children[i], depth + 1, out, part);
}

const char* transitionName(Transition kind) {
  switch (kind) {
    case Transition::None:
      return "none";
    case Transition::Fade:
      return "fade";
    case Transition::FadeTR:
      return "fadeTR";
    case Transition::FadeBL:
      return "fadeBL";
    case Transition::FadeUp:
      return "fadeUp";
    case Transition::FadeDown:
      return "fadeDown";
  }
  // Reached only by a value outside the enumerators.
  return "none";
}

// A transition: its own node, then both scenes as it draws them (a fade draws the outgoing scene
// first, a tiled fade draws the incoming one under the outgoing scene's tiles), then anything
// added to the transition scene itself.
void addTransition(const TransitionScene& t, json& out) {
  // This entry has fewer keys than those of addNode: no tag, opacity, position, box or z. Scripts
  // must not expect them on a transition.
  json self;
  self["depth"] = 0;
  self["type"] = className(t);
  self["name"] = t.getName();
  self["visible"] = t.isVisible();
  self["actions"] = t.getNumberOfRunningActions();
  self["transition"] = {
      {"kind", transitionName(t.getKind())}, {"duration", t.getDuration()}, {"progress", t.getProgress()}};
  out.push_back(std::move(self));
  Scene* outgoing = t.getOutScene();
  Scene* incoming = t.getInScene();
  if (t.getKind() == Transition::Fade) {
    if (outgoing) addNode(*outgoing, 1, out, "outgoing");
    if (incoming) addNode(*incoming, 1, out, "incoming");
  } else {
    // The incoming scene lies underneath here, so it is listed first. Once the transition has
    // finished, the outgoing scene is left out.
    if (incoming) addNode(*incoming, 1, out, "incoming");
    if (outgoing && !t.isFinished()) addNode(*outgoing, 1, out, "outgoing");
  }
  for (const auto& c : t.getChildren()) addNode(*c, 1, out);
}

// Finds the first direct child that is a Layer; deeper ones are not searched. On null, capture()
// leaves "state" as {}.
const Layer* runningLayer(const Scene* scene) {
  if (!scene) return nullptr;
  for (const auto& c : scene->getChildren())
    if (auto* l = dynamic_cast<const Layer*>(&*c)) return l;
  return nullptr;
}

}  // namespace

json Dump::globals() {
  json g;
  g["Item_Scale"] = Item_Scale;
  g["Max_ScaleX"] = Max_ScaleX;
  g["Max_ScaleY"] = Max_ScaleY;
  g["Max_Gap_WIDTH"] = Max_Gap_WIDTH;
  g["Max_Gap_HEIGHT"] = Max_Gap_HEIGHT;
  g["Device_SIZE"] = {Device_SIZE.width, Device_SIZE.height};
  g["Direction"] = Direction;
  g["Selected_Level"] = Selected_Level;
  g["Click_LVL"] = Click_LVL;
  // Set to an array first, so that an empty list is written as [] and not as null.
  g["LVL_Value"] = json::array();
  for (const auto& v : LVL_Value) g["LVL_Value"].push_back(v);
  g["PLAY_LEVEL_COUNT"] = PLAY_LEVEL_COUNT;
  g["Second_CNT"] = Second_CNT;
  g["IS_FULL_AD"] = IS_FULL_AD;
  g["BANNER_AD_HIDE"] = BANNER_AD_HIDE;
  g["PopupOpen"] = PopupOpen;
  g["First_Time_Enter"] = First_Time_Enter;
  g["Unlock_Item"] = Unlock_Item.load();
  g["AppActivityClassName"] = AppActivityClassName;
  g["path"] = json::array();
  for (const auto& v : path) g["path"].push_back(v);
  g["path_1"] = json::array();
  for (const auto& v : path_1) g["path_1"].push_back(v);
  g["Nail_Shape_No"] = json::array();
  for (int v : Nail_Shape_No) g["Nail_Shape_No"].push_back(v);
  return g;
}

json Dump::capture() {
  Director& d = Director::instance();
  Scene* scene = d.getRunningScene();
  json out;
  out["time"] = d.getTotalTime();
  out["scene"] = layerClassName(scene);
  out["globals"] = globals();
  json state = json::object();
  if (const Layer* layer = runningLayer(scene))
    if (auto* reporter = dynamic_cast<const StateReporter*>(layer)) reporter->dumpState(state);
  out["state"] = state;
  json nodes = json::array();
  // The cast of a null scene gives null, so with no running scene only the overlay can be listed.
  if (auto* t = dynamic_cast<const TransitionScene*>(scene))
    addTransition(*t, nodes);
  else if (scene)
    addNode(*scene, 0, nodes);
  // The overlay starts at depth 0 again, so depth 0 alone does not mark the scene.
  if (Node* overlay = d.getNotificationNode()) addNode(*overlay, 0, nodes);
  out["nodes"] = std::move(nodes);
  return out;
}

bool Dump::write(const std::string& file, std::string& error) {
  // Opening empties an existing file before the capture is made, so its earlier contents are gone
  // even if the writing fails.
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f) {
    error = file + ": " + std::strerror(errno);
    return false;
  }
  f << capture().dump(1) << "\n";
  if (!f.good()) {
    error = file + ": write failed";
    return false;
  }
  return true;
}

}  // namespace mew::automation
