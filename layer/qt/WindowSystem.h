#pragma once
// The window system the program runs on, chosen before Qt starts.

// On a Wayland desktop whose compositor draws no title bars (GNOME's mutter, weston), Qt would draw its
// own stand-in, which fits small fixed-size windows badly; there the windows go to the desktop's X server
// (XWayland), whose window manager gives them the desktop's own. Nothing is chosen when the player chose
// (QT_QPA_PLATFORM, -platform, QT_WAYLAND_DECORATION), off Wayland (no WAYLAND_DISPLAY), when the desktop
// has no X server (no DISPLAY), or when the launcher handed over a Wayland connection (WAYLAND_SOCKET). Sets
// QT_QPA_PLATFORM and returns true when it chose; ForgetWindowSystemChoice takes it back once Qt has started,
// so that programs the game opens choose for themselves.
bool ChooseWindowSystem(int argc, char** argv);
void ForgetWindowSystemChoice();

// Whether the Wayland compositor named by WAYLAND_DISPLAY offers to draw the windows' title bars (the
// xdg-decoration protocol); false when no compositor answers.
bool CompositorDrawsTitleBars();
