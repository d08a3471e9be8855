#pragma once
// The layouts are designed in Windows fonts. Where a face is missing (on Linux always, under Wine
// usually) the nearest free one stands in, the same in both front ends, so that the windows look alike.

#include <string_view>

struct FontStandIn {
  const char* face;
  const char* standIn;
};

inline constexpr FontStandIn kFontStandIns[] = {
    {"Segoe Print", "Comic Neue"},  // the handwriting of the commands
    {"Tahoma", "DejaVu Sans"},      // the labels, the memo and the dialog
};

// Under Wine a stand-in's smoothed strokes stay grey below this height in pixels (the layouts' 11-pixel
// labels up to 150 %, the 16-pixel bold as light as a regular weight): the Win32 front end draws a
// stand-in unsmoothed there.
inline constexpr int kStandInSmoothedFrom = 18;

// The stand-in for face, or null when it has none.
constexpr const char* StandInFor(std::string_view face) {
  for (const FontStandIn& entry : kFontStandIns)
    if (face == entry.face) return entry.standIn;
  return nullptr;
}
