#include "FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#ifdef _WIN32
#include <io.h>

#include "AnsiText.h"
#else
#include <unistd.h>
#endif

namespace {

std::filesystem::path NativePath(const std::string& path) {
#ifdef _WIN32
  const std::u16string wide = FromAnsi(path);
  return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
#else
  return std::filesystem::path(path);
#endif
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(NativePath(path), error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

bool DirectoryExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(NativePath(path), error);
}

bool CreateDir(const std::string& path) {
  std::error_code error;
  return std::filesystem::create_directory(NativePath(path), error);
}

std::size_t ReadFilePrefix(const std::string& path, char* buffer, std::size_t size) {
  std::ifstream file(NativePath(path), std::ios::binary);
  if (!file) return 0;
  file.read(buffer, static_cast<std::streamsize>(size));
  return static_cast<std::size_t>(file.gcount());
}

namespace {

// Writes the bytes to a new file and flushes them to the disk before it is closed.
std::string WriteDurably(const std::filesystem::path& path, const char* data, std::size_t size) {
#ifdef _WIN32
  FILE* file = _wfopen(path.c_str(), L"wb");
#else
  FILE* file = std::fopen(path.c_str(), "wb");
#endif
  if (file == nullptr) return std::strerror(errno);
  bool written = std::fwrite(data, 1, size, file) == size && std::fflush(file) == 0;
#ifdef _WIN32
  written = written && _commit(_fileno(file)) == 0;
#else
  written = written && fsync(fileno(file)) == 0;
#endif
  const std::string reason = written ? "" : std::strerror(errno);
  const bool closed = std::fclose(file) == 0;
  if (!written) return reason.empty() ? "write failed" : reason;
  if (!closed) return std::strerror(errno);
  return "";
}

}  // namespace

std::string ReplaceFile(const std::string& path, const char* data, std::size_t size) {
  const std::filesystem::path target = NativePath(path);
  std::filesystem::path temporary = target;
  temporary += ".new";
  std::string reason = WriteDurably(temporary, data, size);
  std::error_code error;
  if (reason.empty()) {
    std::filesystem::rename(temporary, target, error);
    if (!error) return "";
    reason = error.message();
  }
  std::filesystem::remove(temporary, error);
  return reason;
}
