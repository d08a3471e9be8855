#pragma once
// The types that the windows' events and settings are made of, the same for every front end.

#include <cstdint>
#include <functional>

using TColor = std::uint32_t;  // 0x00BBGGRR, as the system's COLORREF
constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}
constexpr TColor clBlack = 0x000000, clRed = 0x0000FF, clWhite = 0xFFFFFF;

// Every control and form derives from it.
class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TKeyEvent = std::function<void(TObject* Sender, int& Key)>;  // set Key = 0 when handled

// Binds a member function as an event handler.
template <class T>
TNotifyEvent Handler(T* owner, void (T::*method)(TObject*)) {
  return [owner, method](TObject* Sender) { (owner->*method)(Sender); };
}

// Virtual key codes (the system's values); letters are their capital ASCII code ('N').
constexpr int vkReturn = 0x0D, vkEscape = 0x1B, vkSpace = 0x20, vkLeft = 0x25, vkUp = 0x26, vkRight = 0x27,
              vkDown = 0x28;

struct TRect {
  int Left, Top, Width, Height;
  bool Intersects(const TRect& other) const {
    return Left < other.Left + other.Width && other.Left < Left + Width && Top < other.Top + other.Height &&
           other.Top < Top + Height;
  }
};
