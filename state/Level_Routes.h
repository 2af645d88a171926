#pragma once
// The level routes: the first scene of each level and the transition that leads into it. The
// table starts empty; start-up fills it (Register_Levels in app/) before the first scene runs, so
// the screens that open levels need no scene headers. A level without a registered scene has no
// scene, and routing to it does nothing.
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using Scene_Factory = mew::RefPtr<mew::Scene> (*)();

// Sets the route of `level` (0 = the level screen); a later call for the same level replaces it.
// A null factory keeps the level's transition while its scene is not built.
void Register_Level(int level, Scene_Factory createScene, mew::Transition transition);
// Empties the table (a fresh process).
void Clear_Level_Routes();

// Replaces the whole scene stack with the first scene of level Selected_Level through its
// transition of 0.5 s. Levels outside 0 to 10 (and levels not registered) do nothing.
void Replace_Level();

// The first scene of `level`, newly made; null for a level without a route.
mew::RefPtr<mew::Scene> Level_Scene(int level);
// True when `level` has a first scene (without building it).
bool Level_Has_Scene(int level);
// The transition kind of `level`'s route; Transition::None for a level outside 0 to 10.
mew::Transition Level_Transition(int level);
