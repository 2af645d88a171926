#include "engine/render/AlphaCoverage.h"

#include <algorithm>
#include <cstring>

namespace mew {

PixelRect clearBounds(const uint8_t* pixels, int width, int height, size_t stride) {
  if (!pixels || width <= 0 || height <= 0) return {};
  int x0 = width, x1 = -1, y0 = height, y1 = -1;
  for (int y = 0; y < height; ++y) {
    const uint8_t* line = pixels + size_t(y) * stride;
    auto nonZero = [line](int x) {
      uint32_t word;
      std::memcpy(&word, line + size_t(x) * 4, 4);
      return word != 0;
    };
    int first = 0;
    while (first < width && !nonZero(first)) ++first;
    if (first == width) continue;
    int last = width - 1;
    while (!nonZero(last)) --last;
    x0 = std::min(x0, first);
    x1 = std::max(x1, last);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (x1 < 0) return {};
  x0 = std::max(0, x0 - 1);
  y0 = std::max(0, y0 - 1);
  x1 = std::min(width - 1, x1 + 1);
  y1 = std::min(height - 1, y1 + 1);
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

AlphaCoverage::AlphaCoverage(int width, int height)
    : width_(width),
      height_(height),
      blocksX_((width + kBlock - 1) / kBlock),
      blocksY_((height + kBlock - 1) / kBlock),
      sums_(size_t(blocksX_ + 1) * size_t(blocksY_ + 1), 0) {}

std::unique_ptr<const AlphaCoverage> AlphaCoverage::build(const uint8_t* pixels, int width, int height,
                                                          size_t stride) {
  if (!pixels || width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<AlphaCoverage> c(new AlphaCoverage(width, height));
  const int bw = c->blocksX_, bh = c->blocksY_;
  std::vector<uint8_t> marks(size_t(bw) * size_t(bh), 0);
  std::vector<uint8_t> solid(size_t(bw) * size_t(bh), 1);  // every texel of the block at 255
  std::vector<uint8_t> row(static_cast<size_t>(bw), 0);
  for (int y = 0; y < height; ++y) {
    // The blocks this row shows in, its texels' left and right neighbours included.
    std::fill(row.begin(), row.end(), uint8_t(0));
    bool any = false;
    const uint8_t* alpha = pixels + size_t(y) * stride + 3;
    uint8_t* solidRow = solid.data() + size_t(y / kBlock) * size_t(bw);
    for (int x = 0; x < width; ++x) {
      if (alpha[size_t(x) * 4] != 255) solidRow[x / kBlock] = 0;
      if (!alpha[size_t(x) * 4]) continue;
      any = true;
      const int bx = x / kBlock, r = x % kBlock;
      row[size_t(bx)] = 1;
      if (r == 0 && bx > 0) row[size_t(bx - 1)] = 1;
      if (r == kBlock - 1 && bx + 1 < bw) row[size_t(bx + 1)] = 1;
    }
    if (!any) continue;
    // Into the row's own block row, and the one above or below when the row lies on its edge.
    const int by = y / kBlock, r = y % kBlock;
    auto mark = [&](int blockRow) {
      uint8_t* m = marks.data() + size_t(blockRow) * size_t(bw);
      for (int bx = 0; bx < bw; ++bx) m[bx] |= row[size_t(bx)];
    };
    mark(by);
    if (r == 0 && by > 0) mark(by - 1);
    if (r == kBlock - 1 && by + 1 < bh) mark(by + 1);
  }
  // Blocks cut by the image's right or bottom edge count as solid only over their own texels.
  // The largest rectangle of solid blocks: per block row, the run of solid blocks above each
  // column, and the widest rectangle under that skyline (a stack of rising heights).
  std::vector<int> heights(size_t(bw) + 1, 0);
  long best = 0;
  PixelRect blocks;
  for (int by = 0; by < bh; ++by) {
    for (int bx = 0; bx < bw; ++bx)
      heights[size_t(bx)] = solid[size_t(by) * size_t(bw) + size_t(bx)] ? heights[size_t(bx)] + 1 : 0;
    std::vector<int> stack;
    for (int bx = 0; bx <= bw; ++bx) {
      const int hgt = bx < bw ? heights[size_t(bx)] : 0;
      while (!stack.empty() && heights[size_t(stack.back())] >= hgt) {
        const int top = heights[size_t(stack.back())];
        stack.pop_back();
        const int left = stack.empty() ? 0 : stack.back() + 1;
        const long area = long(top) * long(bx - left);
        if (top > 0 && area > best) {
          best = area;
          blocks = PixelRect{left, by - top + 1, bx - left, top};
        }
      }
      stack.push_back(bx);
    }
  }
  if (best > 0) {
    const int x0 = blocks.x * kBlock + 1, y0 = blocks.y * kBlock + 1;
    const int x1 = std::min(width, (blocks.x + blocks.w) * kBlock) - 1;
    const int y1 = std::min(height, (blocks.y + blocks.h) * kBlock) - 1;
    if (x1 > x0 && y1 > y0) c->opaque_ = PixelRect{x0, y0, x1 - x0, y1 - y0};
  }
  if (c->opaque_.empty() && std::all_of(marks.begin(), marks.end(), [](uint8_t m) { return m != 0; }))
    return nullptr;
  const size_t pitch = size_t(bw) + 1;
  for (int by = 0; by < bh; ++by)
    for (int bx = 0; bx < bw; ++bx)
      c->sums_[size_t(by + 1) * pitch + size_t(bx + 1)] =
          marks[size_t(by) * size_t(bw) + size_t(bx)] + c->sums_[size_t(by) * pitch + size_t(bx + 1)] +
          c->sums_[size_t(by + 1) * pitch + size_t(bx)] - c->sums_[size_t(by) * pitch + size_t(bx)];
  return c;
}

uint32_t AlphaCoverage::count(int bx0, int by0, int bx1, int by1) const {
  const size_t pitch = size_t(blocksX_) + 1;
  auto at = [&](int bx, int by) { return sums_[size_t(by) * pitch + size_t(bx)]; };
  return at(bx1 + 1, by1 + 1) - at(bx0, by1 + 1) - at(bx1 + 1, by0) + at(bx0, by0);
}

bool AlphaCoverage::narrow(int& x0, int& y0, int& x1, int& y1) const {
  const int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0);
  const int cx1 = std::min(x1, width_), cy1 = std::min(y1, height_);
  if (cx1 <= cx0 || cy1 <= cy0) return false;
  const int bx0 = cx0 / kBlock, bx1 = (cx1 - 1) / kBlock, by0 = cy0 / kBlock, by1 = (cy1 - 1) / kBlock;
  if (count(bx0, by0, bx1, by1) == 0) return false;
  // The first and last block column (then row) that holds a counted block: the counts from one
  // end grow with the span, so each is a binary search. first() finds the lowest index in
  // [lo, hi] where `holds(index)` turns true; last() the highest where `holds` still is.
  auto first = [](int lo, int hi, auto holds) {
    while (lo < hi) {
      const int mid = (lo + hi) / 2;
      if (holds(mid))
        hi = mid;
      else
        lo = mid + 1;
    }
    return lo;
  };
  auto last = [](int lo, int hi, auto holds) {
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (holds(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
    return lo;
  };
  const int left = first(bx0, bx1, [&](int mid) { return count(bx0, by0, mid, by1) > 0; });
  const int right = last(left, bx1, [&](int mid) { return count(mid, by0, bx1, by1) > 0; });
  const int top = first(by0, by1, [&](int mid) { return count(left, by0, right, mid) > 0; });
  const int bottom = last(top, by1, [&](int mid) { return count(left, mid, right, by1) > 0; });
  x0 = std::max(cx0, left * kBlock);
  x1 = std::min(cx1, (right + 1) * kBlock);
  y0 = std::max(cy0, top * kBlock);
  y1 = std::min(cy1, (bottom + 1) * kBlock);
  return true;
}

}  // namespace mew
