#include "engine/render/ImageResample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mew {

int scaledSide(int size, float scale) {
  if (size <= 0) return 0;
  if (!(scale > 0.0f) || scale >= 1.0f) return size;
  // A hair below an exact product stays on it: 100 * 0.3f is 30.000001 in float.
  double scaled = double(size) * double(scale);
  int side = int(std::ceil(scaled - 1e-4));
  return std::clamp(side, 1, size);
}

namespace {

// For each destination index along one axis, the source span it covers with each source index's
// weight (the covered length of that source pixel).
struct Tap {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Tap> taps(int srcSize, int dstSize) {
  std::vector<Tap> out(size_t(std::max(dstSize, 0)));
  const double step = double(srcSize) / double(dstSize);
  for (int d = 0; d < dstSize; ++d) {
    double begin = d * step, end = (d + 1) * step;
    int first = int(std::floor(begin));
    int last = std::min(srcSize - 1, int(std::ceil(end)) - 1);
    Tap& tap = out[size_t(d)];
    tap.first = first;
    for (int s = first; s <= last; ++s) {
      double covered = std::min(end, double(s + 1)) - std::max(begin, double(s));
      tap.weights.push_back(float(std::max(0.0, covered)));
    }
  }
  return out;
}

}  // namespace

void resampleArea(const uint8_t* src, int srcW, int srcH, size_t srcStride, uint8_t* dst, int dstW, int dstH,
                  size_t dstStride) {
  if (!src || !dst || srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
  dstW = std::min(dstW, srcW);
  dstH = std::min(dstH, srcH);
  const std::vector<Tap> across = taps(srcW, dstW), down = taps(srcH, dstH);
  // One destination row at a time: its source rows summed down into one row of premultiplied
  // floats (colour times alpha, and alpha, each times the rows' weights), then across. Only
  // one source-wide row of floats is held, whatever the image's size.
  std::vector<float> row(size_t(srcW) * 4);
  for (int d = 0; d < dstH; ++d) {
    const Tap& tapY = down[size_t(d)];
    std::fill(row.begin(), row.end(), 0.0f);
    float totalY = 0;
    for (size_t i = 0; i < tapY.weights.size(); ++i) {
      const uint8_t* line = src + size_t(tapY.first + int(i)) * srcStride;
      const float w = tapY.weights[i];
      totalY += w;
      for (int x = 0; x < srcW; ++x) {
        const uint8_t* p = line + size_t(x) * 4;
        float* r = row.data() + size_t(x) * 4;
        const float wa = w * float(p[3]);
        r[0] += wa * p[0];
        r[1] += wa * p[1];
        r[2] += wa * p[2];
        r[3] += wa;
      }
    }
    uint8_t* out = dst + size_t(d) * dstStride;
    for (int x = 0; x < dstW; ++x) {
      const Tap& tapX = across[size_t(x)];
      float c0 = 0, c1 = 0, c2 = 0, a = 0, totalX = 0;
      for (size_t i = 0; i < tapX.weights.size(); ++i) {
        const float* r = row.data() + size_t(tapX.first + int(i)) * 4;
        const float w = tapX.weights[i];
        c0 += w * r[0];
        c1 += w * r[1];
        c2 += w * r[2];
        a += w * r[3];
        totalX += w;
      }
      uint8_t* o = out + size_t(x) * 4;
      const float alpha = a / (totalX * totalY);
      if (!(a > 0.0f)) {
        o[0] = o[1] = o[2] = o[3] = 0;
        continue;
      }
      // Colour times alpha over alpha: the straight colour of the covered area.
      auto channel = [&](float premultiplied) {
        return uint8_t(std::clamp(std::lround(premultiplied / a), 0L, 255L));
      };
      o[0] = channel(c0);
      o[1] = channel(c1);
      o[2] = channel(c2);
      o[3] = uint8_t(std::clamp(std::lround(alpha), 0L, 255L));
    }
  }
}

bool allOpaque(const uint8_t* pixels, int width, int height, size_t stride) {
  if (!pixels) return false;
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = pixels + size_t(y) * stride + 3;
    for (int x = 0; x < width; ++x, p += 4)
      if (*p != 255) return false;
  }
  return true;
}

}  // namespace mew
