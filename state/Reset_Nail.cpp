/*
 * Stores both image paths of a nail slot in the shared arrays, then deletes whichever of the two
 * files exist.
 */
#include "state/Reset_Nail.h"

#include <cstdio>

#include "engine/storage/FileUtils.h"
#include "state/Globals.h"

void Reset_Nail(int n) {
  if (n < 0 || n >= kNailSlotCount) return;
  mew::FileUtils& files = mew::FileUtils::shared();
  const std::string dir = files.getWritablePath();
  char name[64];
  std::snprintf(name, sizeof name, "%s%d.png", "Nail_Screenshot_Mask_", n);
  path[n] = dir + name;
  std::snprintf(name, sizeof name, "%s%d.png", "Nail_Without_Pattern_", n);
  path_1[n] = dir + name;
  // The paths are already set, so they hold even with nothing to delete.
  if (files.isFileExist(path[n])) files.removeFile(path[n]);
  if (files.isFileExist(path_1[n])) files.removeFile(path_1[n]);
}
