// The mewlington executable: the game in a window, or headless for scripts, with the desktop
// host standing in for the Java side. Everything is in the game library.
#include "app/Game_Main.h"

int main(int argc, char** argv) { return Mewlington_Main(argc, argv); }
