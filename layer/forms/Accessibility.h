#pragma once
// Screen readers see every image view and label that has a click handler as a button with a press
// action; labels are named by their accessible name or else their caption.

void InstallClickableAccessibility();
