#pragma once
// A texture known by its file name. Its size is always known (read from the file even without a
// window); the backend may attach pixels (a GPU texture) behind `handle`. Shared and immutable
// once loaded; the TextureCache keeps one per file name.
// width() and height() are the image's content size, the space that nodes place children in and
// hit-test against. The pixels behind `handle` may be stored smaller (pixelWidth/pixelHeight),
// at the resolution the view needs: drawing maps texture coordinates 0..1, so a smaller store
// draws in the same place.
// A texture may be pending: its size is known (from the file's header) while its pixels are still
// being decoded off the main thread; the TextureCache attaches them later, on the main thread,
// and a renderer asks the cache to finish a pending texture before it draws it.
// Trimmed storage: when an image's edges are clear (every byte zero), the backend may keep only
// the part inside them. storedRect() then names that part in the pixel grid of pixelWidth() x
// pixelHeight(), and the pixels behind `handle` hold just it; texture coordinates still span the
// whole image, and a renderer maps them into the stored part (sampled with clamped edges it
// gives what the whole image gives, since the part keeps a clear ring where it was cut).
// coverage() tells, in the stored part's texels, where anything with alpha > 0 can show, so
// that a renderer may leave out the rest of a draw when that leaves the destination unchanged.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/AlphaCoverage.h"

namespace mew {

class Texture : public Ref {
 public:
  Texture(std::string name, int width, int height, void* handle = nullptr)
      : name_(std::move(name)), width_(width), height_(height), handle_(handle) {}
  ~Texture() override;
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The size of the stored pixels; the content size unless the backend stored them scaled.
  int pixelWidth() const { return pixelWidth_ > 0 ? pixelWidth_ : width_; }
  int pixelHeight() const { return pixelHeight_ > 0 ? pixelHeight_ : height_; }
  void setPixelSize(int width, int height) {
    pixelWidth_ = width;
    pixelHeight_ = height;
  }
  // The stored part of the pixel grid; empty (the default) when the whole grid is stored.
  const PixelRect& storedRect() const { return stored_; }
  bool trimmed() const { return !stored_.empty(); }
  // Where texels of the stored pixels can show; null when that may be anywhere.
  const AlphaCoverage* coverage() const { return coverage_.get(); }
  // Set with the pixels that they describe (main thread).
  void setStoredPart(PixelRect stored, std::shared_ptr<const AlphaCoverage> coverage) {
    stored_ = stored;
    coverage_ = std::move(coverage);
  }
  // True when every stored pixel is fully opaque: such an image may be drawn without blending.
  bool opaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  // Backend data (an SDL_Texture* for the SDL backend), or nullptr when nothing can be drawn.
  void* handle() const { return handle_; }
  // Called by the destructor to free the backend data; set by the backend that made `handle`.
  void setDeleter(void (*deleter)(void*)) { deleter_ = deleter; }
  // Takes the backend data of `from` (which is left without any), with its stored part, freeing
  // this one's own first. Main thread only.
  void adoptPixels(Texture& from) {
    if (&from == this) return;
    if (deleter_ && handle_) deleter_(handle_);
    handle_ = from.handle_;
    deleter_ = from.deleter_;
    stored_ = from.stored_;
    coverage_ = std::move(from.coverage_);
    from.handle_ = nullptr;
    from.deleter_ = nullptr;
    from.stored_ = PixelRect();
  }

  // True while the pixels are still being decoded (see TextureCache::finish).
  bool pending() const { return pending_; }
  void setPending(bool pending) { pending_ = pending; }
  // Told when a texture dies while still pending, so that its decode is abandoned.
  using PendingDropped = void (*)(Texture*);
  static void setPendingDropped(PendingDropped hook) { pendingDropped_ = hook; }

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  int pixelWidth_ = 0, pixelHeight_ = 0;
  PixelRect stored_;
  std::shared_ptr<const AlphaCoverage> coverage_;
  bool opaque_ = false;
  bool pending_ = false;
  inline static PendingDropped pendingDropped_ = nullptr;
  void* handle_ = nullptr;
  void (*deleter_)(void*) = nullptr;
};

inline Texture::~Texture() {
  if (pending_ && pendingDropped_) pendingDropped_(this);
  if (deleter_ && handle_) deleter_(handle_);
}

}  // namespace mew
