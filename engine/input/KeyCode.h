#pragma once
// Key codes delivered to keyboard listeners. Back is the Android back button and the desktop's
// Escape (the same value, 6), so both reach the same handler; the desktop host also maps
// Backspace to Back.
namespace mew {

enum class KeyCode {
  None = 0,
  Pause = 1,
  Back = 6,
  Escape = Back,
  Backspace = 7,
  Tab = 8,
  Enter = 10,
  Space = 59,
  Menu = 15,
  DpadLeft = 160,
  DpadRight = 161,
  DpadUp = 162,
  DpadDown = 163,
  DpadCenter = 164,
  Play = 166,
};

}  // namespace mew
