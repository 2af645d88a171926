#pragma once
// Level routing: the first scene of each level and the transition that leads into it. The table
// lives in Level_Routing.cpp, one line per level; a level whose scene class is not built yet has
// no scene and routing to it does nothing.
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

// Replaces the running scene with the first scene of level Selected_Level through its transition
// of 0.5 s. Levels outside 0 to 10 (and levels not built) do nothing.
void Replace_Level();

// The first scene of `level` (0 = the level screen), newly made; null for any other level.
mew::RefPtr<mew::Scene> Level_Scene(int level);
// True when `level` has a first scene (without building it).
bool Level_Has_Scene(int level);
// The transition kind of `level`'s table line; Transition::None for any other level.
mew::Transition Level_Transition(int level);
