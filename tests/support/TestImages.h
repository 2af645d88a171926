#pragma once
// PNG files made at test time, kept tiny on disk even when they describe large images.
#include <cstdint>
#include <string>

namespace mew::test {

// A real PNG of width x height pixels (opaque white), encoded by the engine's own encoder.
std::string solidPng(int width, int height);
// The bytes of a 1 x 1 PNG whose header (with a correct checksum) claims width x height: a
// decoder that trusts it allocates for the claimed size.
std::string pngClaimingSize(uint32_t width, uint32_t height);

}  // namespace mew::test
