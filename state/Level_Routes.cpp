/*
 * Holds one fixed table of routes, indexed by level, which Register_Level fills and the lookups
 * read through route(), where a level out of range becomes null. Until a level is registered, its
 * lookups give a null scene, Transition::None or an empty list. Replace_Level reads the global
 * Selected_Level and hands the newly made scene to the director.
 */
#include "state/Level_Routes.h"

#include "state/Globals.h"

using mew::Transition;

namespace {

constexpr int kRouteCount = 11;  // the level screen and levels 1 to 10

struct Level_Route {
  Scene_Factory createScene = nullptr;
  Transition transition = Transition::None;
  Image_List firstFrameImages = nullptr;
};

Level_Route routes[kRouteCount];

const Level_Route* route(int level) {
  if (level < 0 || level >= kRouteCount) return nullptr;
  return &routes[level];
}

}  // namespace

void Register_Level(int level, Scene_Factory createScene, Transition transition,
                    Image_List firstFrameImages) {
  if (level < 0 || level >= kRouteCount) return;
  // All three fields are overwritten, so a later call without an image list drops the earlier one.
  routes[level] = {createScene, transition, firstFrameImages};
}

void Clear_Level_Routes() {
  for (Level_Route& r : routes) r = {};
}

mew::RefPtr<mew::Scene> Level_Scene(int level) {
  const Level_Route* r = route(level);
  return r && r->createScene ? r->createScene() : nullptr;
}

bool Level_Has_Scene(int level) {
  const Level_Route* r = route(level);
  return r && r->createScene;
}

Transition Level_Transition(int level) {
  const Level_Route* r = route(level);
  return r ? r->transition : Transition::None;
}

std::vector<std::string> Level_Images(int level) {
  const Level_Route* r = route(level);
  return r && r->createScene && r->firstFrameImages ? r->firstFrameImages() : std::vector<std::string>();
}

void Replace_Level() {
  mew::RefPtr<mew::Scene> scene = Level_Scene(Selected_Level);
  // A level with only a transition stops here, and the running scene stays.
  if (!scene) return;
  mew::Director::instance().replaceAllScenes(scene, Level_Transition(Selected_Level), 0.5f);
}
