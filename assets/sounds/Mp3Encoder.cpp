/*
 * Encodes a sound buffer to a mono MP3 with LAME and puts it on disk. The whole stream is built in
 * memory first, because its opening frame can be completed only after the last sample is encoded.
 * The bytes then go to a temporary file that is renamed to the requested path. Each failure
 * returns false with a message in error, which success leaves untouched.
 */
#include "assets/sounds/Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace mew::sound {

namespace {

struct LameDeleter {
  void operator()(lame_global_flags* g) const { lame_close(g); }
};

}  // namespace

bool Mp3Encoder::write(const SoundBuffer& sound, const std::string& path, int kbps, std::string& error) {
  std::unique_ptr<lame_global_flags, LameDeleter> lame(lame_init());
  if (!lame) {
    error = "lame_init failed";
    return false;
  }
  lame_set_num_channels(lame.get(), 1);
  lame_set_in_samplerate(lame.get(), kSampleRate);
  lame_set_out_samplerate(lame.get(), kSampleRate);
  lame_set_mode(lame.get(), MONO);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 5);
  lame_set_bWriteVbrTag(lame.get(), 1);
  // Settings take effect here, so every setter must come before this call and all encoding after
  // it.
  if (lame_init_params(lame.get()) < 0) {
    error = "lame_init_params failed";
    return false;
  }

  std::vector<float> pcm(sound.samples());
  // Float input to LAME is full scale at 1.0, so louder peaks are cut: 1.3 becomes 1.0.
  for (float& s : pcm) s = std::clamp(s, -1.0f, 1.0f);
  std::vector<unsigned char> out;
  const size_t chunk = 8192;
  // LAME's worst case is 1.25 times the samples plus 7200 bytes, here 17440; the flush reuses the
  // buffer.
  std::vector<unsigned char> buffer(chunk * 5 / 4 + 7200);
  for (size_t at = 0; at < pcm.size(); at += chunk) {
    const int n = static_cast<int>(std::min(chunk, pcm.size() - at));
    const int got = lame_encode_buffer_ieee_float(lame.get(), pcm.data() + at, nullptr, n, buffer.data(),
                                                  static_cast<int>(buffer.size()));
    if (got < 0) {
      error = "lame_encode_buffer_ieee_float failed (" + std::to_string(got) + ")";
      return false;
    }
    // got may be 0 while LAME is still collecting a full frame.
    out.insert(out.end(), buffer.begin(), buffer.begin() + got);
  }
  const int tail = lame_encode_flush(lame.get(), buffer.data(), static_cast<int>(buffer.size()));
  if (tail < 0) {
    error = "lame_encode_flush failed";
    return false;
  }
  out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
  // The first frame was reserved for the info tag (delay, padding, length); fill it in now.
  unsigned char tag[4096];
  const size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof(tag));
  if (tagSize > 0 && tagSize <= out.size()) std::copy(tag, tag + tagSize, out.begin());

  const std::string temp = path + ".part";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) {
    error = "cannot open " + temp + " for writing";
    return false;
  }
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose comes first so that the file is closed even after a short write, and because buffered
  // data may fail only then.
  if (std::fclose(f) != 0 || !ok) {
    std::remove(temp.c_str());
    error = "cannot write " + temp;
    return false;
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    error = "cannot rename " + temp + " to " + path;
    return false;
  }
  return true;
}

}  // namespace mew::sound
