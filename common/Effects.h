#pragma once
// Small celebrations and loops shared by every screen: particle bursts (with or without their
// sound), frame-by-frame image animations played forwards or backwards, a breathing scale pulse
// and the praise hook. Each function builds engine actions on the node it is given and returns
// at once; none keeps any state. Bursts belong to their parent and remove themselves once their
// emission and its tail are over.
#include <string>

#include "engine/core/Math.h"

namespace mew {
class Action;
class Node;
class Sprite;
}  // namespace mew

// Praise cue of a finished tool or step; deliberately silent and without effect.
void Appriciation();

// A one-shot burst added to `parent` at `z`: after `delay` it moves to `position`, restarts and
// plays its sound; it removes itself after its emission duration plus a tail. `phase` picks the
// whole-phase burst ("PhaseCompleteParticle.plist", scale 1, 1 s tail) instead of the tool burst
// ("Tool_Complete.plist", scale Item_Scale, 2 s tail).
void Particle(mew::Node* parent, mew::Vec2 position, float delay, bool phase, int z);

// The same burst without sound; the phase kind is "fallingstar.plist".
void Particle_WO_SFX(mew::Node* parent, mew::Vec2 position, float delay, bool phase, int z);

// Plays the images "<prefix><n>.png" for n = first .. last (only those that exist) on `sprite`,
// `frame_time` seconds each, `repeats` times after `delay`; −1 repeats plays for as long as the
// sprite lives. The sprite keeps the last frame. Returns the action run on the sprite.
mew::Action* Frame_Animation_WO_SOUND(mew::Sprite* sprite, float delay, int first, int last,
                                      const std::string& prefix, int repeats, float frame_time);

// As Frame_Animation_WO_SOUND with the frames taken from `last` down to `first`.
mew::Action* Reverse_Frame_Animation(mew::Sprite* sprite, float delay, int first, int last,
                                     const std::string& prefix, int repeats, float frame_time);

// After `delay`, `repeats` pulses down by 0.05 on both axes and back (0.3 s each way), relative
// to the node's scale at the time of the call. Returns the action run on the node.
mew::Action* Scale_In_out(mew::Node* node, float delay, int repeats);
