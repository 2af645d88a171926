#include "app/Level_Routing.h"

#include "app/Globals.h"
#include "scenes/care/Care_View.h"
#include "scenes/care/Sleeping_View.h"
#include "scenes/minigames/Memory_Match.h"
#include "scenes/minigames/Pikaboo_View.h"
#include "scenes/minigames/Rat_Catching_View.h"
#include "scenes/wardrobe/Washing_Machine.h"
#include "screens/LevelScreen.h"

using mew::Transition;

namespace {

struct Level_Route {
  int level;
  mew::RefPtr<mew::Scene> (*createScene)();  // null while the level's first scene is not built
  Transition transition;
};

// Level → first scene → transition. Adding a level's scene: include its header and put its
// createScene in place of the nullptr.
const Level_Route kRoutes[] = {
    {0, LevelScreen::createScene, Transition::FadeTR},  // LevelScreen
    {1, nullptr, Transition::FadeTR},    // WakeUp_View
    {2, Care_View::createScene, Transition::FadeUp},  // Care_View
    {3, nullptr, Transition::FadeTR},    // FishCatching_View
    {4, nullptr, Transition::FadeUp},    // Dressup_View
    {5, Washing_Machine::createScene, Transition::FadeDown},  // Washing_Machine
    {6, nullptr, Transition::FadeBL},    // CatDentist_View
    {7, Sleeping_View::createScene, Transition::FadeDown},  // Sleeping_View
    {8, Pikaboo_View::createScene, Transition::FadeBL},  // Pikaboo_View
    {9, Rat_Catching_View::createScene, Transition::FadeBL},  // Rat_Catching_View
    {10, Memory_Match::createScene, Transition::FadeBL},  // Memory_Match
};

const Level_Route* route(int level) {
  for (const auto& r : kRoutes)
    if (r.level == level) return &r;
  return nullptr;
}

}  // namespace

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

void Replace_Level() {
  mew::RefPtr<mew::Scene> scene = Level_Scene(Selected_Level);
  if (!scene) return;
  mew::Director::instance().replaceScene(scene, Level_Transition(Selected_Level), 0.5f);
}
