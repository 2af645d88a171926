#pragma once
// A valid 16-bit mono WAV file of `samples` samples of silence at 22050 Hz, as bytes.
#include <cstdint>
#include <string>

namespace mew::test {

inline std::string silentWav(uint32_t samples) {
  const uint32_t rate = 22050;
  std::string d;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) d.push_back(char((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](uint16_t v) {
    d.push_back(char(v & 0xff));
    d.push_back(char(v >> 8));
  };
  d += "RIFF";
  u32(36 + samples * 2);
  d += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  d += "data";
  u32(samples * 2);
  d.append(samples * 2, '\0');
  return d;
}

}  // namespace mew::test
