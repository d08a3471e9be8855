#pragma once
// What the layer's controls share on every front end: the base of controls and forms, their event
// handlers, colours, rectangles and key codes. Nothing here names a toolkit.

#include <cstdint>
#include <functional>

// 0x00BBGGRR, the order the system's colour values use.
using TColor = std::uint32_t;

constexpr TColor RGBColor(int red, int green, int blue) {
  return static_cast<TColor>(red & 0xFF) | static_cast<TColor>(green & 0xFF) << 8 |
         static_cast<TColor>(blue & 0xFF) << 16;
}
constexpr int RedOf(TColor color) { return static_cast<int>(color & 0xFF); }
constexpr int GreenOf(TColor color) { return static_cast<int>(color >> 8 & 0xFF); }
constexpr int BlueOf(TColor color) { return static_cast<int>(color >> 16 & 0xFF); }

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);

// Every control and form is one; handlers receive the control that raised the event.
class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Key is a virtual key code (below; a letter is its capital); a handler that uses the key sets it to 0.
using TKeyEvent = std::function<void(TObject* Sender, int& Key)>;

// A handler that calls a member function of owner.
template <class Owner>
TNotifyEvent Handler(Owner* owner, void (Owner::*method)(TObject*)) {
  return [owner, method](TObject* Sender) { (owner->*method)(Sender); };
}

// The system's virtual key codes.
constexpr int vkReturn = 0x0D;
constexpr int vkEscape = 0x1B;
constexpr int vkSpace = 0x20;
constexpr int vkLeft = 0x25;
constexpr int vkUp = 0x26;
constexpr int vkRight = 0x27;
constexpr int vkDown = 0x28;

// A control's place in its parent's client area.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  bool Intersects(const TRect& other) const {
    return Width > 0 && Height > 0 && other.Width > 0 && other.Height > 0 &&
           Left < other.Left + other.Width && other.Left < Left + Width && Top < other.Top + other.Height &&
           other.Top < Top + Height;
  }
  bool operator==(const TRect&) const = default;
};
