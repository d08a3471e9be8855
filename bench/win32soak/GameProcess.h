#pragma once
// The game under the soak: its process, started and waited for, and its top-level windows.

#include <windows.h>

#include <string>
#include <vector>

struct GameWindow {
  HWND handle = nullptr;
  bool visible = false;
  bool minimized = false;
  RECT frame{};  // on the screen, with the non-client area
  std::wstring title;
  std::wstring className;
};

class GameProcess {
 public:
  GameProcess() = default;
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  // Ends a game still running.
  ~GameProcess();

  // Starts the program; false, with the system's reason in failure, when it cannot be started.
  bool Start(const std::wstring& exe, std::wstring& failure);
  bool Running() const;
  // Every top-level window of the process, shown or not, in the system's order (topmost first).
  std::vector<GameWindow> Windows() const;
  // Waits until a shown window titled title belongs to the process, or the process ends.
  bool WaitForWindow(const std::wstring& title, DWORD timeoutMs) const;
  // Waits until any window of the process shows or the process ends; false when neither did in time.
  bool WaitForWindowOrExit(DWORD timeoutMs) const;
  // Waits until the process ends and gives its exit status; false when it still runs after the time.
  bool WaitForExit(DWORD timeoutMs, DWORD& status);
  // Ends the process at once (a hung game) and waits until it is gone.
  void Terminate();

 private:
  void Release();

  PROCESS_INFORMATION process_{};
};

std::string Utf8(const std::wstring& text);
