#pragma once
// `mewlington --check-asset FILE [--atlas FILE] [--pose ANIMATION --at SECONDS]`: loads one content file with
// the engine's own loader and prints one JSON line describing what it found, so content from
// outside (an artist's file) can be checked before it ships.
//
// FILE is a path (its folder is searched first, so a skeleton's atlas and images are found beside
// it) or a plain asset name found on the asset search path. By extension:
//   .png                  image: width, height
//   .plist                particle list: emitter type, duration, maximum particles, texture,
//                         blend and every other value the file holds
//   .json                 skeleton: version, bones, slots, skins, animations with their lengths,
//                         constraints, events, and the atlas's pages. The atlas is the one that
//                         `atlasFile` names, else the one of the same base name (.atlas) when it
//                         exists; with neither, the skeleton is read without images ("atlas":
//                         null) and still poses: bones and slots need none
//   .atlas                atlas: pages with sizes, regions
//   .ttf .otf             font: size and format from its first bytes
//   .mp3 .wav .ogg        sound: size and format from its first bytes
// With a skeleton and a pose animation: after applying that animation (looping, track 0, from the
// set-up pose) at `at` seconds, also every bone's world transform (name, a, b, c, d, worldX,
// worldY) and every slot's attachment and colour (RRGGBBAA).
// Returns 0 after printing, or 1 with the loader's error on stderr (nothing on `out`).
#include <ostream>
#include <string>

namespace mew {

int runAssetCheck(const std::string& file, const std::string& poseAnimation, float at, std::ostream& out,
                  const std::string& atlasFile = "");

}  // namespace mew
