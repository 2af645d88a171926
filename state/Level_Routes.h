#pragma once
// The level routes: the first scene of each level and the transition that leads into it. The
// table starts empty; start-up fills it (Register_Levels in app/) before the first scene runs, so
// the screens that open levels need no scene headers. A level without a registered scene has no
// scene, and routing to it does nothing.
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

using Scene_Factory = mew::RefPtr<mew::Scene> (*)();
// The images a scene shows from its first frame, by name.
using Image_List = std::vector<std::string> (*)();

// Sets the route of `level` (0 = the level screen); a later call for the same level replaces it.
// A null factory keeps the level's transition while its scene is not built. `firstFrameImages`, when
// given, names what the scene shows from its first frame (see Level_Images).
void Register_Level(int level, Scene_Factory createScene, mew::Transition transition,
                    Image_List firstFrameImages = nullptr);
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
// The images `level`'s first scene shows from its first frame (empty when its route names none).
// A tile transition draws the incoming scene from its first frame, so a screen that leads there
// keeps these (Node::keepTextures): they are decoded before the change, not waited for in it.
std::vector<std::string> Level_Images(int level);
