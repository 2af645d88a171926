/*
 * Gives start-up the loading screen's scene to run first.
 */
#include "app/FirstScene.h"

#include "screens/Loading_Screen.h"

mew::RefPtr<mew::Scene> First_Scene() { return Loading_Screen::createScene(); }
