/*
 * Starts one child process, holds its handles in process_, and finds its windows by walking the
 * system's top-level windows and keeping those whose owner has the child's process id. The two
 * window waits share LookUntil, which alternates a fresh enumeration with a short wait on the
 * process handle. The handles stay open after the process ends, so its exit status can still be
 * read until the next Start or the destructor closes them.
 */
#include "GameProcess.h"

#include <functional>

namespace {

// A window showing is seen by looking; between looks the wait is on the process, so that its end is
// noticed at once.
constexpr DWORD kLookEveryMs = 20;

struct Enumeration {
  DWORD processId = 0;
  std::vector<GameWindow>* windows = nullptr;
};

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return name;
}

// The title as the window manager reads it, without a message to the window: a hung window cannot
// hold up the enumeration.
std::wstring TitleOf(HWND window) {
  wchar_t title[256] = {};
  InternalGetWindowText(window, title, 256);
  return title;
}

// Returning TRUE keeps EnumWindows going, also past windows of other processes. The Enumeration
// behind data is a local of Windows(), valid because EnumWindows returns only after its last
// callback.
BOOL CALLBACK Collect(HWND window, LPARAM data) {
  auto* enumeration = reinterpret_cast<Enumeration*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != enumeration->processId) return TRUE;
  GameWindow found;
  found.handle = window;
  found.visible = IsWindowVisible(window) != FALSE;
  found.minimized = IsIconic(window) != FALSE;
  GetWindowRect(window, &found.frame);
  found.title = TitleOf(window);
  found.className = ClassOf(window);
  enumeration->windows->push_back(found);
  return TRUE;
}

}  // namespace

std::string Utf8(const std::wstring& text) {
  // The first call only measures. The size is passed without the terminator, so length counts the
  // text's own bytes: "ó" gives 2, an empty text 0.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
                      nullptr);
  return bytes;
}

GameProcess::~GameProcess() {
  // Terminate needs the process handle, so it must come before Release.
  if (Running()) Terminate();
  Release();
}

void GameProcess::Release() {
  if (process_.hThread != nullptr) CloseHandle(process_.hThread);
  if (process_.hProcess != nullptr) CloseHandle(process_.hProcess);
  // Cleared so that a second Release closes nothing and Running() sees no process.
  process_ = {};
}

bool GameProcess::Start(const std::wstring& exe, std::wstring& failure) {
  Release();
  // The quotes keep a path with spaces as one argument. CreateProcessW may write into the command
  // line, so it gets a mutable string.
  std::wstring command = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process_)) {
    failure = L"CreateProcess failed with error " + std::to_wstring(GetLastError());
    process_ = {};
    return false;
  }
  return true;
}

bool GameProcess::Running() const {
  return process_.hProcess != nullptr && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

std::vector<GameWindow> GameProcess::Windows() const {
  std::vector<GameWindow> windows;
  if (process_.hProcess == nullptr) return windows;
  Enumeration enumeration{process_.dwProcessId, &windows};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&enumeration));
  return windows;
}

namespace {

// Looks until shown() or the process ends; false when the time ran out first.
bool LookUntil(HANDLE process, DWORD timeoutMs, const std::function<bool()>& shown) {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (shown()) return true;
    // An ended process also gives true, so a caller that needs the window must check Running()
    // afterwards, as WaitForWindow does.
    if (WaitForSingleObject(process, kLookEveryMs) != WAIT_TIMEOUT) return true;
    // Checked after a look, so even a timeout of 0 looks once. With 50 ms it looks at about 0, 20
    // and 40, then gives up at about 60.
    if (GetTickCount64() >= deadline) return false;
  }
}

}  // namespace

bool GameProcess::WaitForWindow(const std::wstring& title, DWORD timeoutMs) const {
  return LookUntil(process_.hProcess, timeoutMs,
                   [&] {
                     for (const GameWindow& window : Windows())
                       if (window.visible && window.title == title) return true;
                     return false;
                   }) &&
         Running();
}

bool GameProcess::WaitForWindowOrExit(DWORD timeoutMs) const {
  return LookUntil(process_.hProcess, timeoutMs, [&] {
    for (const GameWindow& window : Windows())
      if (window.visible) return true;
    return false;
  });
}

bool GameProcess::WaitForExit(DWORD timeoutMs, DWORD& status) {
  if (WaitForSingleObject(process_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  status = 0;
  GetExitCodeProcess(process_.hProcess, &status);
  return true;
}

void GameProcess::Terminate() {
  // TerminateProcess only starts the ending, hence the wait; 255 becomes the exit status.
  TerminateProcess(process_.hProcess, 255);
  WaitForSingleObject(process_.hProcess, INFINITE);
}
