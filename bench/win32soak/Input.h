#pragma once
// Synthetic mouse and keyboard input through SendInput: it enters the system's input queue as a real
// device's does, so the game cannot tell it from a person's.

#include <windows.h>

// Moves the pointer to a point of the screen.
bool MoveTo(POINT point);
// Moves the pointer to the point and presses and releases the left or right button there.
bool ClickAt(POINT point, bool right = false);
// Presses and releases a virtual key, with Alt held around it when alt is true.
bool PressKey(WORD key, bool alt = false);
