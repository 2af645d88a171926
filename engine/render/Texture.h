#pragma once
// A texture known by its file name. Its size is always known (read from the file even without a
// window); the backend may attach pixels (a GPU texture) behind `handle`. Shared and immutable
// once loaded; the TextureCache keeps one per file name.
#include <string>

#include "engine/core/Ref.h"

namespace mew {

class Texture : public Ref {
 public:
  Texture(std::string name, int width, int height, void* handle = nullptr)
      : name_(std::move(name)), width_(width), height_(height), handle_(handle) {}
  ~Texture() override;
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Backend data (an SDL_Texture* for the SDL backend), or nullptr when nothing can be drawn.
  void* handle() const { return handle_; }
  // Called by the destructor to free the backend data; set by the backend that made `handle`.
  void setDeleter(void (*deleter)(void*)) { deleter_ = deleter; }

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  void* handle_ = nullptr;
  void (*deleter_)(void*) = nullptr;
};

inline Texture::~Texture() {
  if (deleter_ && handle_) deleter_(handle_);
}

}  // namespace mew
