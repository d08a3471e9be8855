#pragma once
// Helpers for the tests on the real Windows API: a scratch folder on drive C:, environment variables put
// back after a test, and files made, read and listed through the wide-character API, so that the checks
// do not lean on the code under test. Names are given in UTF-8, as the game's paths are.

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// Text in Windows-1250 to UTF-16, by the code page's number rather than the system's.
inline std::wstring FromWindows1250(const std::string& bytes) {
  if (bytes.empty()) return L"";
  const int size = static_cast<int>(bytes.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(1250, 0, bytes.data(), size, nullptr, 0)),
                    L'\0');
  MultiByteToWideChar(1250, 0, bytes.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

// UTF-8 to UTF-16 and back, by the system's own conversion; "" for a text that is not UTF-8.
inline std::wstring FromUtf8Text(const std::string& bytes) {
  if (bytes.empty()) return L"";
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) return L"";
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
  return wide;
}

inline bool IsUtf8(const std::string& bytes) { return bytes.empty() || !FromUtf8Text(bytes).empty(); }

inline bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

inline bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The whole file through CreateFileW and ReadFile; nullopt when it cannot be opened.
inline std::optional<std::string> ReadWhole(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
  CloseHandle(file);
  return bytes;
}

inline bool WriteWhole(const std::wstring& path, const std::string& bytes) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                  written == bytes.size();
  CloseHandle(file);
  return ok;
}

// The names in a folder, through FindFirstFileW.
inline std::set<std::wstring> Listing(const std::wstring& folder) {
  std::set<std::wstring> names;
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.insert(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  return names;
}

// Under Wine only: the Unix name of a Windows one, also of a file that is not there yet; nullopt
// elsewhere.
inline std::optional<std::string> UnixNameOf(const std::wstring& path) {
  using UnixName = char*(CDECL*)(LPCWSTR);
  const auto unixName = reinterpret_cast<UnixName>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (unixName == nullptr) return std::nullopt;
  char* name = unixName(path.c_str());
  if (name == nullptr) return std::nullopt;
  std::string result = name;
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

// Under Wine only: runs script (no double quotes or backslashes in it) with the Unix shell, and waits
// for it to end. Wine gives no handle that tells when a Unix program ends: the script's output goes to a
// file in folder, renamed into place at its end, and that file is waited for. What the script wrote;
// nullopt elsewhere, or when it did not end.
inline std::optional<std::string> RunUnixScript(const std::string& script, const std::wstring& folder) {
  const std::wstring output = folder + L"\\unix-script-output";
  const std::optional<std::string> unixOutput = UnixNameOf(output);
  if (!unixOutput || script.find_first_of("\"\\") != std::string::npos) return std::nullopt;
  std::wstring command = FromUtf8Text("sh -c \"{ " + script + "\n} >'" + *unixOutput + ".part' 2>&1; mv '" +
                                      *unixOutput + ".part' '" + *unixOutput + "'\"");
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return std::nullopt;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  for (int i = 0; i < 3000 && !Exists(output); ++i) Sleep(10);
  std::optional<std::string> written = ReadWhole(output);
  DeleteFileW(output.c_str());
  return written;
}

// Under Wine only: makes a Unix symbolic link at link (a Windows name) leading to target (a Unix name,
// relative to the link's folder) with the system's ln. False elsewhere, or when it did not appear.
inline bool MakeUnixLink(const std::wstring& link, const std::string& target) {
  const std::optional<std::string> name = UnixNameOf(link);
  const std::wstring folder = link.substr(0, link.find_last_of(L'\\'));
  return name && RunUnixScript("ln -s '" + target + "' '" + *name + "'", folder) && Exists(link);
}

// A fresh folder C:\zelbrin-test-<number>, removed with everything in it at scope end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const std::string candidate = "C:\\zelbrin-test-" + std::to_string(random() % 1000000);
      if (CreateDirectoryA(candidate.c_str(), nullptr)) path_ = candidate;
    }
  }
  ~ScratchFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(std::filesystem::path(Wide()), error);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder (plain ASCII) as the game's paths are, UTF-8, and as UTF-16, optionally followed by a
  // tail given in UTF-8.
  const std::string& Path() const { return path_; }
  std::string Utf8(const std::string& tail) const { return path_ + "\\" + tail; }
  std::wstring Wide(const std::string& tail = "") const {
    return FromUtf8Text(tail.empty() ? path_ : Utf8(tail));
  }

 private:
  std::string path_;
};

// Sets an environment variable, given in UTF-8, through the C runtime's wide-character call, which
// sets the system's copy too; nullopt or an empty text removes it.
inline void SetEnvironment(const char* name, const std::optional<std::string>& value) {
  _wputenv_s(FromUtf8Text(name).c_str(), value ? FromUtf8Text(*value).c_str() : L"");
}

// Keeps the named variables and the current folder, and puts them back at scope end.
class KeptEnvironment {
 public:
  explicit KeptEnvironment(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const std::wstring wideName = FromUtf8Text(name);
      std::wstring value(GetEnvironmentVariableW(wideName.c_str(), nullptr, 0), L'\0');
      if (value.empty()) {
        saved_.emplace_back(wideName, std::nullopt);
        continue;
      }
      value.resize(GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size())));
      saved_.emplace_back(wideName, value);
    }
    folder_.resize(MAX_PATH * 4);
    folder_.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder_.size()), folder_.data()));
  }
  ~KeptEnvironment() {
    for (const auto& [name, value] : saved_) _wputenv_s(name.c_str(), value ? value->c_str() : L"");
    SetCurrentDirectoryW(folder_.c_str());
  }
  KeptEnvironment(const KeptEnvironment&) = delete;
  KeptEnvironment& operator=(const KeptEnvironment&) = delete;

 private:
  std::vector<std::pair<std::wstring, std::optional<std::wstring>>> saved_;
  std::wstring folder_;
};
