#include "WindowSystem.h"

#include <dlfcn.h>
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

// libwayland-client, loaded only to ask a compositor: off Wayland the game never needs it (linked, it cost
// every start the loading of it and libffi). Its functions are looked up by name, so the protocol's
// inline helpers, which would link them, are written out here.
class WaylandClient {
 public:
  WaylandClient() : library_(dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL)) {}
  ~WaylandClient() {
    if (library_ != nullptr) dlclose(library_);
  }
  WaylandClient(const WaylandClient&) = delete;
  WaylandClient& operator=(const WaylandClient&) = delete;

  template <class Function>
  Function* Find(const char* name) const {
    return library_ != nullptr ? reinterpret_cast<Function*>(dlsym(library_, name)) : nullptr;
  }

 private:
  void* library_;
};

}  // namespace

bool CompositorDrawsTitleBars() {
  const WaylandClient wayland;
  auto* connect = wayland.Find<decltype(wl_display_connect)>("wl_display_connect");
  auto* disconnect = wayland.Find<decltype(wl_display_disconnect)>("wl_display_disconnect");
  auto* roundtrip = wayland.Find<decltype(wl_display_roundtrip)>("wl_display_roundtrip");
  auto* marshal = wayland.Find<decltype(wl_proxy_marshal_flags)>("wl_proxy_marshal_flags");
  auto* version = wayland.Find<decltype(wl_proxy_get_version)>("wl_proxy_get_version");
  auto* listen = wayland.Find<decltype(wl_proxy_add_listener)>("wl_proxy_add_listener");
  auto* destroy = wayland.Find<decltype(wl_proxy_destroy)>("wl_proxy_destroy");
  const auto* registryInterface = wayland.Find<const wl_interface>("wl_registry_interface");
  if (connect == nullptr || disconnect == nullptr || roundtrip == nullptr || marshal == nullptr ||
      version == nullptr || listen == nullptr || destroy == nullptr || registryInterface == nullptr)
    return false;
  // The compositor's globals, read over a connection of our own: one round trip.
  wl_display* display = connect(nullptr);
  if (display == nullptr) return false;
  bool found = false;
  auto* asProxy = reinterpret_cast<wl_proxy*>(display);
  wl_proxy* registry =
      marshal(asProxy, WL_DISPLAY_GET_REGISTRY, registryInterface, version(asProxy), 0, nullptr);
  if (registry != nullptr) {
    // The listener is a table of functions, which the library only reads.
    wl_registry_listener listener = kListener;
    listen(registry, reinterpret_cast<void (**)()>(&listener), &found);
    roundtrip(display);
    destroy(registry);
  }
  disconnect(display);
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
