// Compares two folders of screenshots pixel by pixel: for every PNG in the first folder, the
// file of the same name in the second. Prints a line per image (the largest channel difference,
// the mean difference, and the share of pixels that differ by more than the tolerance in any
// channel) and exits 1 when an image is missing, has another size, has more than the allowed
// share of pixels beyond the tolerance, or a mean difference above the allowed mean.
//
// usage: screen_diff BEFORE_DIR AFTER_DIR [TOLERANCE=24] [ALLOWED_PERCENT=0.5] [ALLOWED_MEAN=2]
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

SDL_Surface* loadRgba(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return rgba;
}

struct Difference {
  int maxChannel = 0;
  double mean = 0;
  double beyondPercent = 0;
};

Difference compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  Difference d;
  long long sum = 0, beyond = 0;
  const long long pixels = (long long)a->w * a->h;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = static_cast<const unsigned char*>(a->pixels) + (size_t)y * a->pitch;
    const auto* rb = static_cast<const unsigned char*>(b->pixels) + (size_t)y * b->pitch;
    for (int x = 0; x < a->w; ++x) {
      int worst = 0;
      for (int c = 0; c < 4; ++c) {
        int diff = std::abs(int(ra[x * 4 + c]) - int(rb[x * 4 + c]));
        worst = std::max(worst, diff);
        sum += diff;
      }
      d.maxChannel = std::max(d.maxChannel, worst);
      if (worst > tolerance) ++beyond;
    }
  }
  d.mean = pixels ? double(sum) / double(pixels * 4) : 0;
  d.beyondPercent = pixels ? 100.0 * double(beyond) / double(pixels) : 0;
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: %s BEFORE_DIR AFTER_DIR [TOLERANCE=24] [ALLOWED_PERCENT=0.5] [ALLOWED_MEAN=2]\n",
                 argv[0]);
    return 2;
  }
  const std::filesystem::path before = argv[1], after = argv[2];
  const int tolerance = argc > 3 ? std::atoi(argv[3]) : 24;
  const double allowed = argc > 4 ? std::atof(argv[4]) : 0.5;
  const double allowedMean = argc > 5 ? std::atof(argv[5]) : 2.0;
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& e : std::filesystem::recursive_directory_iterator(before, ec))
    if (e.is_regular_file() && e.path().extension() == ".png") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::fprintf(stderr, "screen_diff: no PNG in %s\n", before.c_str());
    return 2;
  }
  int failed = 0;
  double worstMean = 0, worstBeyond = 0;
  std::printf("image,max_channel,mean,beyond_percent,verdict\n");
  for (const auto& file : files) {
    const auto rel = std::filesystem::relative(file, before);
    SDL_Surface* a = loadRgba(file.string());
    SDL_Surface* b = loadRgba((after / rel).string());
    std::string verdict = "same";
    Difference d;
    if (!a || !b) {
      verdict = "MISSING";
    } else if (a->w != b->w || a->h != b->h) {
      verdict = "SIZE";
    } else {
      d = compare(a, b, tolerance);
      if (d.beyondPercent > allowed || d.mean > allowedMean) verdict = "DIFFERENT";
      worstMean = std::max(worstMean, d.mean);
      worstBeyond = std::max(worstBeyond, d.beyondPercent);
    }
    if (verdict != "same") ++failed;
    std::printf("%s,%d,%.3f,%.3f,%s\n", rel.c_str(), d.maxChannel, d.mean, d.beyondPercent, verdict.c_str());
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
  }
  std::printf(
      "# %zu images, %d different (beyond a difference of %d in more than %.2f %% of their pixels, or a mean "
      "difference above %.2f); worst mean %.3f, worst share beyond %.3f %%\n",
      files.size(), failed, tolerance, allowed, allowedMean, worstMean, worstBeyond);
  return failed ? 1 : 0;
}
