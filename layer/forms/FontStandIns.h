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

// The stand-in for face, or null when it has none.
constexpr const char* StandInFor(std::string_view face) {
  for (const FontStandIn& entry : kFontStandIns)
    if (face == entry.face) return entry.standIn;
  return nullptr;
}
