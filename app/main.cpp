// Start-up of the mewlington executable (window or headless).
#include <cstdio>

int main(int argc, char** argv) {
  std::printf("mewlington %s\n", MEW_VERSION);
  return 0;
}
