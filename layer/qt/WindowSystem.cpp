#include "WindowSystem.h"

#include <wayland-client.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstring>

namespace {

constexpr const char* kChoice = "xcb;wayland";  // Wayland still, should the X server fail

bool PlayerChose(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
      !qEnvironmentVariableIsEmpty("QT_WAYLAND_DECORATION"))
    return true;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
  return false;
}

void OnGlobal(void* found, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0) *static_cast<bool*>(found) = true;
}

void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener = {OnGlobal, OnGlobalRemoved};

bool chosen = false;

}  // namespace

bool CompositorDrawsTitleBars() {
  // The compositor's globals, read over a connection of our own: one round trip.
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return false;
  bool found = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kListener, &found);
  wl_display_roundtrip(display);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  return found;
}

bool ChooseWindowSystem(int argc, char** argv) {
  if (PlayerChose(argc, argv) || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
      qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
    return false;
  if (CompositorDrawsTitleBars()) return false;
  chosen = qputenv("QT_QPA_PLATFORM", kChoice);
  return chosen;
}

void ForgetWindowSystemChoice() {
  if (chosen && qgetenv("QT_QPA_PLATFORM") == kChoice) qunsetenv("QT_QPA_PLATFORM");
  chosen = false;
}
