// The mewlington executable: the game in a window, or headless for scripts, with the desktop
// host standing in for the Java side. Everything is in the game library.
#include "app/Game_Main.h"

#if defined(__SANITIZE_ADDRESS__)
// Address-sanitized builds: the leak check at exit does not walk the thread-local blocks of
// libraries loaded at run time. Its record of them goes stale once the C library grows its
// table of such blocks, and the check then crashes instead of reporting (seen at the end of a
// level script). The game's own thread-locals are static and are still scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

int main(int argc, char** argv) { return Mewlington_Main(argc, argv); }
