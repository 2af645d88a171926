#include "app/Level_Routing.h"

#include "scenes/care/Care_View.h"
#include "scenes/care/CatDentist_View.h"
#include "scenes/care/Sleeping_View.h"
#include "scenes/food/FishCatching_View.h"
#include "scenes/minigames/Memory_Match.h"
#include "scenes/minigames/Pikaboo_View.h"
#include "scenes/minigames/Rat_Catching_View.h"
#include "scenes/morning/WakeUp_View.h"
#include "scenes/wardrobe/Dressup_View.h"
#include "scenes/wardrobe/Washing_Machine.h"
#include "screens/LevelScreen.h"

using mew::Transition;

// Level → first scene → transition, one line per level. A level whose first scene is not built
// yet has a null factory and names its scene in the comment.
void Register_Levels() {
  Register_Level(0, LevelScreen::createScene, Transition::FadeTR, LevelScreen::shownImages);
  Register_Level(1, WakeUp_View::createScene, Transition::FadeTR);
  Register_Level(2, Care_View::createScene, Transition::FadeUp);
  Register_Level(3, FishCatching_View::createScene, Transition::FadeTR);
  Register_Level(4, Dressup_View::createScene, Transition::FadeUp);
  Register_Level(5, Washing_Machine::createScene, Transition::FadeDown);
  Register_Level(6, CatDentist_View::createScene, Transition::FadeBL);
  Register_Level(7, Sleeping_View::createScene, Transition::FadeDown);
  Register_Level(8, Pikaboo_View::createScene, Transition::FadeBL);
  Register_Level(9, Rat_Catching_View::createScene, Transition::FadeBL);
  Register_Level(10, Memory_Match::createScene, Transition::FadeBL);
}
