// The window system chosen before Qt starts, against a compositor of the test's own that offers or
// withholds the title-bar protocol, in each environment that changes the choice.

#include "WindowSystem.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <wayland-server.h>

#include <QTemporaryDir>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CaseName.h"

namespace {

// The protocol's manager as the globals list names it; the probe never binds it.
const wl_interface kDecorationManager = {"zxdg_decoration_manager_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface kOther = {"wl_seat", 7, 0, nullptr, 0, nullptr};

void Bind(wl_client* client, void*, uint32_t version, uint32_t id) {
  wl_resource_create(client, &kOther, static_cast<int>(version), id);
}

// A compositor on a socket in XDG_RUNTIME_DIR, answering on a thread of its own until a byte on its
// stop pipe ends its loop.
class Compositor {
 public:
  explicit Compositor(bool drawsTitleBars) : display_(wl_display_create()) {
    socket_ = wl_display_add_socket_auto(display_);
    wl_global_create(display_, &kOther, 7, nullptr, Bind);
    if (drawsTitleBars) wl_global_create(display_, &kDecorationManager, 1, nullptr, Bind);
    if (pipe(stop_) != 0) return;
    stopSource_ = wl_event_loop_add_fd(wl_display_get_event_loop(display_), stop_[0], WL_EVENT_READABLE, Stop,
                                       display_);
    thread_ = std::thread([this] { wl_display_run(display_); });
  }
  ~Compositor() {
    if (thread_.joinable()) {
      [[maybe_unused]] const auto written = write(stop_[1], "", 1);
      thread_.join();
      // The loop frees only the sources that are removed from it.
      wl_event_source_remove(stopSource_);
      close(stop_[0]);
      close(stop_[1]);
    }
    wl_display_destroy(display_);
  }
  std::string Socket() const { return socket_ != nullptr ? socket_ : ""; }

 private:
  static int Stop(int, uint32_t, void* display) {
    wl_display_terminate(static_cast<wl_display*>(display));
    return 0;
  }

  wl_display* display_;
  const char* socket_ = nullptr;
  int stop_[2] = {-1, -1};
  wl_event_source* stopSource_ = nullptr;
  std::thread thread_;
};

enum class Offer { Nothing, PlainCompositor, TitleBars };

struct ChoiceCase {
  const char* label;
  Offer offer;
  std::vector<std::pair<const char*, const char*>> environment;  // on top of DISPLAY=:0, no others
  std::vector<const char*> arguments;
  std::optional<std::string> platform;  // QT_QPA_PLATFORM for Qt to read
};

void PrintTo(const ChoiceCase& value, std::ostream* out) { *out << value.label; }

const char* const kVariables[] = {"QT_QPA_PLATFORM", "QT_WAYLAND_DECORATION", "WAYLAND_DISPLAY",
                                  "WAYLAND_SOCKET", "DISPLAY"};

// Whether the process has libwayland-client mapped.
bool WaylandClientMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find("libwayland-client") != std::string::npos) return true;
  return false;
}

class WindowSystemTest : public testing::TestWithParam<ChoiceCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    setenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit().constData(), 1);
    for (const char* name : kVariables) unsetenv(name);
  }
  void TearDown() override {
    ForgetWindowSystemChoice();
    for (const char* name : kVariables) unsetenv(name);
  }

  // The choice in the case's environment, with the case's compositor answering.
  bool Choose() {
    const ChoiceCase& test = GetParam();
    std::optional<Compositor> compositor;
    if (test.offer != Offer::Nothing) compositor.emplace(test.offer == Offer::TitleBars);
    setenv("WAYLAND_DISPLAY", compositor ? compositor->Socket().c_str() : "wayland-absent", 1);
    setenv("DISPLAY", ":0", 1);
    for (const auto& [name, value] : test.environment) setenv(name, value, 1);
    std::vector<char*> argv = {const_cast<char*>("zelbrin")};
    for (const char* argument : test.arguments) argv.push_back(const_cast<char*>(argument));
    argv.push_back(nullptr);
    return ChooseWindowSystem(static_cast<int>(argv.size()) - 1, argv.data());
  }

  QTemporaryDir runtime_;
};

TEST_P(WindowSystemTest, ChoosesX11OnlyWhereNobodyElseDecides) {
  const ChoiceCase& test = GetParam();
  const bool chose = Choose();
  const char* platform = getenv("QT_QPA_PLATFORM");
  EXPECT_EQ(platform != nullptr ? std::optional<std::string>(platform) : std::nullopt, test.platform);
  // Once Qt has started, a choice of the game's own is taken back, a player's is kept.
  ForgetWindowSystemChoice();
  const char* after = getenv("QT_QPA_PLATFORM");
  if (chose)
    EXPECT_EQ(after, nullptr);
  else
    EXPECT_EQ(after != nullptr ? std::optional<std::string>(after) : std::nullopt, test.platform);
}

// The compositor's library is loaded only to ask, and let go after: what Qt then needs, it loads itself.
TEST_P(WindowSystemTest, LeavesNothingOfWaylandLoaded) {
  Choose();
  EXPECT_FALSE(WaylandClientMapped());
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowSystemTest,
    testing::Values(
        ChoiceCase{"NoTitleBarsGoesToTheXServer", Offer::PlainCompositor, {}, {}, "xcb;wayland"},
        ChoiceCase{"TitleBarsKeepWayland", Offer::TitleBars, {}, {}, std::nullopt},
        ChoiceCase{"NoXServerKeepsWayland", Offer::PlainCompositor, {{"DISPLAY", ""}}, {}, std::nullopt},
        ChoiceCase{"NotOnWayland", Offer::Nothing, {{"WAYLAND_DISPLAY", ""}}, {}, std::nullopt},
        ChoiceCase{"NoCompositorAnswersGoesToTheXServer", Offer::Nothing, {}, {}, "xcb;wayland"},
        ChoiceCase{
            "PlayersPlatformWins", Offer::PlainCompositor, {{"QT_QPA_PLATFORM", "wayland"}}, {}, "wayland"},
        ChoiceCase{"PlayersPlatformArgumentWins",
                   Offer::PlainCompositor,
                   {},
                   {"-platform", "wayland"},
                   std::nullopt},
        ChoiceCase{"PlayersDecorationsWin",
                   Offer::PlainCompositor,
                   {{"QT_WAYLAND_DECORATION", "adwaita"}},
                   {},
                   std::nullopt},
        ChoiceCase{"HandedOverConnectionKeepsWayland",
                   Offer::PlainCompositor,
                   {{"WAYLAND_SOCKET", "3"}},
                   {},
                   std::nullopt}),
    CaseName());

}  // namespace
