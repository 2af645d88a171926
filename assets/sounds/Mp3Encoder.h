// Encodes a mono sound to an MP3 file with LAME (constant bit rate, with the LAME info frame so
// that decoders can trim the encoder's padding). Writes to a temporary name and renames, so an
// interrupted run never leaves a truncated file under the final name.
#pragma once

#include <string>

#include "assets/sounds/SoundBuffer.h"

namespace mew::sound {

class Mp3Encoder {
 public:
  // Returns false and fills `error` when encoding or writing fails.
  static bool write(const SoundBuffer& sound, const std::string& path, int kbps, std::string& error);
};

}  // namespace mew::sound
