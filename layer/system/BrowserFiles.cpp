// FileSystem.h in the browser: folders are the runtime's memory file system (they only make the path),
// and a file is an entry of the page's local storage under its path, one character a byte. Local storage
// is written in one synchronous step, so a save is whole or not made, and a save's read and write run in
// one turn of the page, where no other tab's save can come between them.

#include <sys/stat.h>

#include "FileSystem.h"

extern "C" {
// The entry's length, or -1 when there is none, -2 (and why in failure, room for failureSize bytes)
// when the storage cannot be read or the entry holds something else than bytes.
int zw_store_read(const char* path, char* buffer, int size, char* failure, int failureSize);
// Empty on success, else why (in failure).
void zw_store_write(const char* path, const char* data, int size, char* failure, int failureSize);
}

namespace {

constexpr int kFailureSize = 200;

}  // namespace

bool FileExists(const std::string& path) {
  char failure[kFailureSize] = {};
  return zw_store_read(path.c_str(), nullptr, 0, failure, kFailureSize) >= 0;
}

bool DirectoryExists(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool CreateDir(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

std::optional<std::size_t> ReadFilePrefix(const std::string& path, char* buffer, std::size_t size,
                                          std::string* failure) {
  char reason[kFailureSize] = {};
  const int read = zw_store_read(path.c_str(), buffer, static_cast<int>(size), reason, kFailureSize);
  if (failure != nullptr) *failure = read == -2 ? reason : "";
  if (read < 0) return std::nullopt;
  return static_cast<std::size_t>(read) < size ? static_cast<std::size_t>(read) : size;
}

std::string ReplaceFileContent(const std::string& path, const char* data, std::size_t size,
                               std::chrono::milliseconds) {
  char reason[kFailureSize] = {};
  zw_store_write(path.c_str(), data, static_cast<int>(size), reason, kFailureSize);
  return reason;
}

std::string ReplaceFileContent(const std::string& path, std::size_t oldSize, const NewContent& content,
                               std::chrono::milliseconds lockWait) {
  std::string old;
  if (oldSize > 0) {
    old.resize(oldSize);
    std::string failure;
    const std::optional<std::size_t> read = ReadFilePrefix(path, old.data(), oldSize, &failure);
    if (!failure.empty()) return failure;
    old.resize(read.value_or(0));
  }
  const std::string written = content(old);
  return ReplaceFileContent(path, written.data(), written.size(), lockWait);
}
