#pragma once
// Small building blocks that every scene uses: a sprite placed and added in one call, a file
// name from a printf format and a number, and a sound as an action step of a sequence.
#include <string>

#include "engine/action/Action.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace mew {
class Node;
class Sprite;
}  // namespace mew

// A sprite of `file` at `at` with a uniform `scale`, added to `parent` at `z`; hidden when asked.
// Returns the sprite, owned by `parent`; null without a parent.
mew::Sprite* Add_Sprite(mew::Node* parent, const std::string& file, mew::Vec2 at, float scale, int z = 0,
                        bool hidden = false);

// `format` with one integer directive filled with `n`, for example ("WMV_Cloth_%d.png", 3).
std::string Numbered(const char* format, int n);
// The same with two integers.
std::string Numbered(const char* format, int a, int b);

// An instant action that plays the one-shot effect `file` when a sequence reaches it.
mew::RefPtr<mew::Action> Play_Action(const std::string& file);
