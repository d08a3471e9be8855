/*
 * Gives the system's window text colour, read afresh at each call.
 */
#include "Native.h"
#include "frontend/Canvas.h"

TColor TextColour() { return GetSysColor(COLOR_WINDOWTEXT); }
