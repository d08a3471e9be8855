#pragma once
// What screen readers get of the layer's controls: the windows' texts. Forms are named by their caption,
// labels and buttons by their text (a label with an accessible name by that name), image views by their
// spoken name, asked for when a reader asks; the name field by the label above it.

class TImage;

inline constexpr char kAccessibleHidden[] = "AccessibleHidden";

// Tells screen readers that the name, or the description, that the view gives them has changed.
// Costs nothing while no screen reader listens.
void NotifyAccessibleNameChanged(TImage& image);
void NotifyAccessibleDescriptionChanged(TImage& image);
