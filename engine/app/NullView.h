#pragma once
// An AppView with no pixels at all: it has a frame size (which decides the scale the game
// computes) but draws nothing. Engine and game tests run on it without SDL video.
#include "engine/app/AppView.h"

namespace mew {

class NullView : public AppView {
 public:
  NullView(std::string name, Size frameSize) : AppView(std::move(name)), frame_(frameSize) {}
  Size getFrameSize() const override { return frame_; }

 private:
  Size frame_;
};

}  // namespace mew
