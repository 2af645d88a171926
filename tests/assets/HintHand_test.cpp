// The hint hand is anchored 60 % across its image's top edge, and the scenes place that anchor
// on the point to touch: the fingertip (the middle of the topmost opaque row) must be there.
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(HintHand, FingertipIsOnTheAnchorAtTheTopEdge) {
  const std::filesystem::path file = std::filesystem::path(MEW_ASSET_DIR) / "Hand_indication.png";
  cairo_surface_t* image = cairo_image_surface_create_from_png(file.string().c_str());
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << file;
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  int top = -1, first = -1, last = -1;
  for (int y = 0; y < h && top < 0; ++y)
    for (int x = 0; x < w; ++x)
      if (data[y * stride + x * 4 + 3] > 128) {  // ARGB32: alpha is the fourth byte on little-endian
        if (first < 0) first = x, top = y;
        last = x;
      }
  cairo_surface_destroy(image);
  ASSERT_GE(top, 0) << "the hand image is empty";
  EXPECT_LE(top, 3) << "the fingertip must touch the top edge";
  EXPECT_NEAR((first + last) / 2.0, 0.6 * w, 2.0) << "the fingertip must be 60 % across";
  EXPECT_LT(last - first, w * 0.2) << "the topmost ink must be one fingertip, not a wide edge";
}

}  // namespace
