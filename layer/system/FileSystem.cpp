#include "FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include "AnsiText.h"
#else
#include <dirent.h>
#include <sys/file.h>
#include <unistd.h>

#include "FileAttributes.h"
#endif

namespace {

// A path as the system's calls take it: UTF-16 on Windows, the bytes as they are elsewhere. Plain
// strings and system calls: std::filesystem, with the locale support it brings along, would be most of
// the Windows game's code.
#ifdef _WIN32
using NativeName = std::wstring;
#else
using NativeName = std::string;
#endif

// On Windows the UTF-8 path in UTF-16, which names any file; a text that is not UTF-8 gives an empty
// path, which names none, so that every test on it is false and every call fails.
NativeName NativePath(const std::string& path) {
#ifdef _WIN32
  const std::u16string wide = FromUtf8(path);
  return NativeName(wide.begin(), wide.end());
#else
  return path;
#endif
}

// An ASCII text, such as a suffix, in the native form.
NativeName NativeText(const std::string& ascii) { return NativeName(ascii.begin(), ascii.end()); }

bool IsSeparator(NativeName::value_type c) {
#ifdef _WIN32
  return c == L'\\' || c == L'/';
#else
  return c == '/';
#endif
}

// Where the path's last part starts: after its last separator, on Windows also after a drive ("C:name").
std::size_t NameStart(const NativeName& path) {
  std::size_t start = path.size();
  while (start > 0 && !IsSeparator(path[start - 1])) --start;
#ifdef _WIN32
  if (start == 0 && path.size() >= 2 && path[1] == L':') start = 2;
#endif
  return start;
}

// The last part of the path: empty when it ends in a separator.
NativeName NameOf(const NativeName& path) { return path.substr(NameStart(path)); }

// The folder that the path's last part is in, without the separators after it but for a root's ("/",
// "C:\"); "." when the path names none.
NativeName FolderOf(const NativeName& path) {
  NativeName folder = path.substr(0, NameStart(path));
  std::size_t root = 0;
#ifdef _WIN32
  if (folder.size() >= 2 && folder[1] == L':') root = 2;
#endif
  while (folder.size() > root + 1 && IsSeparator(folder.back())) folder.pop_back();
  return folder.empty() ? NativeText(".") : folder;
}

// The path of name in folder.
NativeName Within(const NativeName& folder, const NativeName& name) {
  NativeName path = folder;
#ifdef _WIN32
  // Nothing goes between a drive alone, its current folder, and the name.
  if (!IsSeparator(path.back()) && !(path.size() == 2 && path[1] == L':')) path += L'\\';
#else
  if (!IsSeparator(path.back())) path += '/';
#endif
  return path + name;
}

// Calls each with the name of every entry of the folder but "." and ".."; with none when the folder
// cannot be read.
template <typename Each>
void ForEachName(const NativeName& folder, Each each) {
#ifdef _WIN32
  const NativeName pattern = Within(folder, L"*");
  WIN32_FIND_DATAW found;
  const HANDLE search =
      FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const NativeName name = found.cFileName;
    if (name != L"." && name != L"..") each(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
#else
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    const NativeName name = entry->d_name;
    if (name != "." && name != "..") each(name);
  }
  closedir(listing);
#endif
}

// Removes a file, or a folder if it is empty; a failure is let be.
void Remove(const NativeName& name) {
#ifdef _WIN32
  if (!DeleteFileW(name.c_str())) RemoveDirectoryW(name.c_str());
#else
  std::remove(name.c_str());
#endif
}

const char kNotRegular[] = "not a regular file";
const char kDanglingLink[] = "a link to a missing file";
const char kReadOnly[] = "a read-only file";

#ifdef _WIN32

// The system's text for an error, in UTF-8 like the paths it is reported with.
std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  std::string message = text != nullptr ? ToUtf8(std::u16string(text, text + length)) : "";
  LocalFree(text);
  std::replace_if(
      message.begin(), message.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  message.erase(message.find_last_not_of(' ') + 1);
  return message.empty() ? "system error " + std::to_string(code) : message;
}

bool IsRegular(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION information;
  return GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &information) &&
         (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The attributes of the file or folder at name, or of the one a link there leads to;
// INVALID_FILE_ATTRIBUTES when there is none.
DWORD AttributesOf(const NativeName& name) {
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
    return attributes;
  const HANDLE file =
      CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return INVALID_FILE_ATTRIBUTES;
  BY_HANDLE_FILE_INFORMATION information;
  const bool known = GetFileInformationByHandle(file, &information);
  CloseHandle(file);
  return known ? information.dwFileAttributes : INVALID_FILE_ATTRIBUTES;
}

HANDLE HandleOf(int file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file)); }

int WriteSome(int file, const char* data, std::size_t size) {
  return _write(file, data, static_cast<unsigned>(std::min<std::size_t>(size, 1u << 30)));
}
int Flush(int file) { return _commit(file); }
int Close(int file) { return _close(file); }

#else

// The number of bytes read; the reason of a read error.
std::size_t ReadUpTo(int file, char* buffer, std::size_t size, std::string& reason) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = read(file, buffer + done, size - done);
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      reason = std::strerror(errno);
      break;
    }
  }
  return done;
}

ssize_t WriteSome(int file, const char* data, std::size_t size) { return write(file, data, size); }
int Flush(int file) { return fsync(file); }
int Close(int file) { return close(file); }

#endif

// Where a save to path goes: path itself when it holds a regular file or nothing, else the regular file
// its links lead to. Otherwise the reason why it goes nowhere.
std::string SaveTarget(const NativeName& path, NativeName& target) {
  target = path;
#ifdef _WIN32
  // A name is followed to the file it opens, and that file is replaced where it is. Also a plain name:
  // some links are not marked as such (a Unix link seen through Wine looks like a plain file), and
  // only the file's final name shows them. The handle is open for a moment only; another save's rename
  // over the file meanwhile is tried again (MoveOver). For a plain name, a failure here leaves the name
  // as it is.
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return GetLastError() == ERROR_FILE_NOT_FOUND ? "" : SystemMessage(GetLastError());
  const bool marked = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (!marked && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) return kNotRegular;
  const HANDLE file =
      CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (!marked) return "";
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kDanglingLink
                                                                          : SystemMessage(error);
  }
  std::string reason = IsRegular(file) ? "" : kNotRegular;
  if (reason.empty()) {
    std::wstring real(GetFinalPathNameByHandleW(file, nullptr, 0, FILE_NAME_NORMALIZED), L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(file, real.data(), static_cast<DWORD>(real.size()), FILE_NAME_NORMALIZED);
    if (length == 0 || length >= real.size()) {
      if (marked) reason = SystemMessage(GetLastError());
    } else {
      real.resize(length);
      // \\?\C:\... is a drive's file in the long form; the usual form suits every call that follows.
      if (real.rfind(L"\\\\?\\", 0) == 0 && real.size() > 6 && real[5] == L':') real.erase(0, 4);
      target = real;
    }
  }
  CloseHandle(file);
  return reason;
#else
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  if (S_ISLNK(status.st_mode)) {
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return errno == ENOENT ? kDanglingLink : std::strerror(errno);
    target = real;
    std::free(real);
    if (stat(target.c_str(), &status) != 0) return std::strerror(errno);
  }
  return S_ISREG(status.st_mode) ? "" : kNotRegular;
#endif
}

constexpr std::chrono::microseconds kShortestPause{100};
constexpr std::chrono::microseconds kLongestPause{32000};

// Calls attempt, which is true when it is done, again after growing pauses until it is done or the wait
// is over; false then.
template <typename Attempt>
bool KeepTrying(std::chrono::milliseconds wait, Attempt attempt) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (auto pause = kShortestPause; !attempt(); pause = std::min(pause * 2, kLongestPause)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(pause);
  }
  return true;
}

// The path in UTF-8, as the public functions take it and as failures name it.
std::string Utf8Of(const NativeName& name) {
#ifdef _WIN32
  return ToUtf8(std::u16string(name.begin(), name.end()));
#else
  return name;
#endif
}

// An advisory lock on a file that stays beside the score file, so that saves to it take turns. A waiting
// save gives up after a while rather than hang its program's close. Reading is enough for the lock, so
// a lock file made by another user serves too. A link or a folder in its place is not followed: the save
// fails, with a reason that names the lock, for whoever may clear it away.
class SaveLock {
 public:
  SaveLock(const NativeName& path, std::chrono::milliseconds wait) {
#ifdef _WIN32
    DWORD error = ERROR_SUCCESS;
    const HANDLE file = OpenLockFile(path, error);
    if (file == INVALID_HANDLE_VALUE) {
      reason_ = error == ERROR_FILE_EXISTS ? "the lock file " + Utf8Of(path) + " is " + kDanglingLink
                                           : Refusal(path, SystemMessage(error));
      return;
    }
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileInformationByHandle(file, &information) &&
        (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) != 0) {
      CloseHandle(file);
      reason_ = Refusal(path, "");
      return;
    }
    file_ = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY);
    if (file_ < 0) {
      CloseHandle(file);
      reason_ = Refusal(path, std::strerror(errno));
      return;
    }
#else
    file_ = open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0666);
    if (file_ < 0) {
      reason_ = Refusal(path, std::strerror(errno));
      return;
    }
#endif
    const bool done = KeepTrying(wait, [this] { return TryLock() || !reason_.empty(); });
    if (!done) reason_ = "locked by another save";
    locked_ = reason_.empty();
  }
  ~SaveLock() {
#ifdef _WIN32
    OVERLAPPED start{};
    if (locked_) UnlockFileEx(HandleOf(file_), 0, 1, 0, &start);
#endif
    if (file_ >= 0) Close(file_);  // which ends a flock
  }
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  // Empty once the lock is held.
  const std::string& Reason() const { return reason_; }

 private:
#ifdef _WIN32
  // Opens the lock file, a link itself rather than what it leads to, making it when missing; else
  // sets error (ERROR_FILE_EXISTS: a name there that opens nothing, such as a Unix link to a missing
  // file seen through Wine). It is made only by CREATE_NEW, which follows no link, not even one that
  // Wine does not show as such.
  static HANDLE OpenLockFile(const NativeName& path, DWORD& error) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      for (const DWORD disposition : {OPEN_EXISTING, CREATE_NEW}) {
        const HANDLE file =
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE) return file;
        error = GetLastError();
        // Missing, or made by another save meanwhile: the other way next.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_FILE_EXISTS) return INVALID_HANDLE_VALUE;
      }
    }
    return INVALID_HANDLE_VALUE;
  }
#endif

  // Why the lock file at path cannot be had: what is there instead of one, else the system's error.
  static std::string Refusal(const NativeName& path, const std::string& error) {
    const std::string lock = "the lock file " + Utf8Of(path);
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
      return lock + " is a link";
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
      return lock + " is a folder";
#else
    struct stat status;
    if (lstat(path.c_str(), &status) == 0) {
      if (S_ISLNK(status.st_mode)) return lock + " is a link";
      if (S_ISDIR(status.st_mode)) return lock + " is a folder";
    }
#endif
    return lock + " cannot be opened: " + error;
  }

  // True when locked; false when another holds the lock, or with a reason when locking failed.
  bool TryLock() {
#ifdef _WIN32
    OVERLAPPED start{};
    if (LockFileEx(HandleOf(file_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &start))
      return true;
    if (GetLastError() != ERROR_LOCK_VIOLATION) reason_ = SystemMessage(GetLastError());
#else
    if (flock(file_, LOCK_EX | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK && errno != EINTR) reason_ = std::strerror(errno);
#endif
    return false;
  }

  int file_ = -1;
  bool locked_ = false;
  std::string reason_;
};

// A save's temporary file is the target's name followed by ".new-" and six letters or digits.
constexpr std::size_t kRandomLetters = 6;
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

NativeName LeftoverStem(const NativeName& target) { return NameOf(target) + NativeText(".new"); }

bool IsTemporaryName(const NativeName& name, const NativeName& stem) {
  if (name.size() != stem.size() + 1 + kRandomLetters || name.compare(0, stem.size(), stem) != 0 ||
      name[stem.size()] != '-')
    return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(stem.size() + 1), name.end(), [](auto c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

// Removes the temporary files of saves that died before their rename, and name.new, the one temporary
// name of older versions. Only while holding the lock: no other save is under way then.
void RemoveLeftovers(const NativeName& target) {
  const NativeName stem = LeftoverStem(target);
  const NativeName folder = FolderOf(target);
  ForEachName(folder, [&](const NativeName& name) {
    if (name == stem || IsTemporaryName(name, stem)) Remove(Within(folder, name));
  });
}

// Creates a new file with a name of its own beside the target, for writing; -1 and the reason when none
// can be made.
int CreateTemporary(const NativeName& target, NativeName& temporary, std::string& reason) {
  std::mt19937 random(std::random_device{}());
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string suffix = ".new-";
    for (std::size_t i = 0; i < kRandomLetters; ++i) suffix += kLetters[random() % (sizeof kLetters - 1)];
    temporary = target + NativeText(suffix);
#ifdef _WIN32
    const int file = _wopen(temporary.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
#else
    const int file = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
#endif
    if (file >= 0) return file;
    if (errno != EEXIST) break;
  }
  reason = std::strerror(errno);
  return -1;
}

// Writes all the bytes, flushes them to the disk and closes the file; the reason of a failure.
std::string WriteDurably(int file, const char* data, std::size_t size) {
  std::string reason;
  for (std::size_t done = 0; done < size && reason.empty();) {
    const auto written = WriteSome(file, data + done, size - done);
    if (written > 0)
      done += static_cast<std::size_t>(written);
    else if (written == 0 || errno != EINTR)
      reason = written == 0 ? "nothing written" : std::strerror(errno);
  }
  if (reason.empty() && Flush(file) != 0) reason = std::strerror(errno);
  if (Close(file) != 0 && reason.empty()) reason = std::strerror(errno);
  return reason;
}

#ifdef _WIN32
// Gives the temporary file the free name: a second name made in one step, which fails when something is
// there, and then the temporary one removed (or, if it stays, by the next save). Under Wine a broken Unix
// link is no file, not even in its folder's listing, but still holds its name: a rename would replace it,
// a new name fails. Where files have one name only (FAT), a rename that replaces no file shown.
std::string MoveToFreeName(const NativeName& from, const NativeName& to) {
  DWORD error = CreateHardLinkW(to.c_str(), from.c_str(), nullptr) ? ERROR_SUCCESS : GetLastError();
  const bool taken = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
  if (error == ERROR_SUCCESS)
    DeleteFileW(from.c_str());
  else if (!taken)
    error = MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? ERROR_SUCCESS : GetLastError();
  if (error == ERROR_SUCCESS) return "";
  // A name taken by nothing that Windows shows is a broken link's.
  if (taken && GetFileAttributesW(to.c_str()) == INVALID_FILE_ATTRIBUTES) return kDanglingLink;
  return SystemMessage(error);
}
#endif

// Renames the written temporary file to the target's name: over the old file when there was one, else
// only where the name is still free.
std::string MoveOver(const NativeName& from, const NativeName& to, [[maybe_unused]] bool replace) {
#ifdef _WIN32
  if (!replace) return MoveToFreeName(from, to);
  // Windows cannot replace a file while anyone has it open, as a starting game does for a moment to read
  // it, or a virus scanner; such a rename is tried again for a while.
  DWORD error = ERROR_SUCCESS;
  KeepTrying(std::chrono::seconds(1), [&] {
    error = MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                ? ERROR_SUCCESS
                : GetLastError();
    return error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION;
  });
  return error == ERROR_SUCCESS ? "" : SystemMessage(error);
#else
  return std::rename(from.c_str(), to.c_str()) == 0 ? "" : std::strerror(errno);
#endif
}

// What a replaced file keeps of the one it replaces.
struct OldFile {
  bool exists = false;
#ifdef _WIN32
  DWORD attributes = 0;
  // Holds the access list; null when there is none to copy.
  std::unique_ptr<void, decltype(&LocalFree)> security{nullptr, &LocalFree};
#else
  NativeName path;
  mode_t mode = 0;  // with the set-user-ID, set-group-ID and sticky bits
  uid_t owner = 0;
  gid_t group = 0;
#endif
};

// Learns what the file at target, if any, has to be kept; the reason why it must not be replaced.
std::string ExamineOld(const NativeName& target, OldFile& old) {
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES)
    return GetLastError() == ERROR_FILE_NOT_FOUND ? "" : SystemMessage(GetLastError());
  if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return kReadOnly;
  old.exists = true;
  old.attributes = attributes;
  // A descriptor without a list is not copied: as no list at all, it would let anyone in.
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(target.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                            &dacl, nullptr, &descriptor) == ERROR_SUCCESS)
    old.security.reset(descriptor);
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  if (old.security &&
      !(GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) && present && dacl != nullptr))
    old.security.reset();
  return "";
#else
  struct stat status;
  if (stat(target.c_str(), &status) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  // Root may write any file; one that nobody may write is read-only for root too.
  if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return kReadOnly;
  if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    return errno == EACCES ? kReadOnly : std::strerror(errno);
  old.exists = true;
  old.path = target;
  old.mode = status.st_mode & 07777;
  old.owner = status.st_uid;
  old.group = status.st_gid;
  return "";
#endif
}

#ifdef _WIN32
// The entries of a descriptor's access list, and whether it is protected from the folder's inherited
// ones; nothing when it has no list.
std::optional<std::pair<std::vector<std::string>, bool>> AccessEntries(PSECURITY_DESCRIPTOR descriptor) {
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL dacl = nullptr;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) || !present || dacl == nullptr ||
      !GetSecurityDescriptorControl(descriptor, &control, &revision))
    return std::nullopt;
  std::vector<std::string> entries;
  for (DWORD i = 0; i < dacl->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(dacl, i, &entry)) return std::nullopt;
    entries.emplace_back(static_cast<const char*>(entry), static_cast<ACE_HEADER*>(entry)->AceSize);
  }
  return std::make_pair(entries, (control & SE_DACL_PROTECTED) != 0);
}

// Whether the file at name has the access list of the descriptor already.
bool HasAccessList(const NativeName& name, PSECURITY_DESCRIPTOR wanted) {
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl,
                            nullptr, &descriptor) != ERROR_SUCCESS)
    return false;
  const auto entries = AccessEntries(descriptor);
  LocalFree(descriptor);
  return entries && entries == AccessEntries(wanted);
}

// Gives the written and closed temporary file the old file's access list and the attributes that are
// not about its content. Failures are let be (a file system without access lists, a network share): the
// file then has the folder's, as a new one would.
void KeepOld(const NativeName& temporary, const OldFile& old) {
  if (!old.exists) return;
  // The list as it was, inherited entries and all: the folder is the same. Only where the new file's
  // differs: under Wine a list is a view of the Unix file's mode that shows only part of it (reading
  // gives executing too, the owner's entry the group's bits), and setting one sets the mode it maps to,
  // so a 0644 file would become 0775. (Wine keeps a list as the mode only when given this way.)
  if (old.security && !HasAccessList(temporary, old.security.get()))
    SetFileSecurityW(temporary.c_str(), DACL_SECURITY_INFORMATION, old.security.get());
  const DWORD kept =
      old.attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  const DWORD attributes = GetFileAttributesW(temporary.c_str());
  if (kept != 0 && attributes != INVALID_FILE_ATTRIBUTES)
    SetFileAttributesW(temporary.c_str(), (attributes & ~FILE_ATTRIBUTE_NORMAL) | kept);
}
#else
// Opens the old file to copy what it has: for reading, or for writing when only that is allowed (which
// leaves its content as it is); -1 and the reason when neither works.
int OpenOld(const NativeName& path, std::string& reason) {
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int file = open(path.c_str(), O_RDONLY | flags);
  if (file < 0 && errno == EACCES) file = open(path.c_str(), O_WRONLY | flags);
  if (file < 0) reason = std::strerror(errno);
  return file;
}

// Gives the new, still empty temporary file what the old file has: its owner and group where the system
// allows (only root may give a file away, and only a member of the group give it that group; else the
// file is this user's, as when another user replaces a file of theirs), its access list and extended
// attributes, and its mode, the set-user-ID and set-group-ID bits only where the owner or the group was
// kept. In this order: a change of owner clears those bits, and so does an access list.
std::string KeepOld(int file, const OldFile& old) {
  if (!old.exists) return "";
  if (fchown(file, old.owner, old.group) != 0 && fchown(file, static_cast<uid_t>(-1), old.group) != 0) {
    // neither kept
  }
  std::string reason;
  const int from = OpenOld(old.path, reason);
  if (from < 0) return reason;
  reason = CopyAccessListAndAttributes(from, file);
  close(from);
  struct stat status;
  if (reason.empty() && fstat(file, &status) != 0) reason = std::strerror(errno);
  if (!reason.empty()) return reason;
  mode_t mode = old.mode;
  if (status.st_uid != old.owner) mode &= ~static_cast<mode_t>(S_ISUID);
  if (status.st_gid != old.group) mode &= ~static_cast<mode_t>(S_ISGID);
  return fchmod(file, mode) == 0 ? "" : std::strerror(errno);
}
#endif

// Flushes the folder's list of names, so that the rename, already done, also outlasts a power cut.
void SyncFolder([[maybe_unused]] const NativeName& folder) {
#ifndef _WIN32
  const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file < 0) return;
  fsync(file);
  close(file);
#endif
}

}  // namespace

bool FileExists(const std::string& path) {
#ifdef _WIN32
  const DWORD attributes = AttributesOf(NativePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
#else
  struct stat status;
  return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
#endif
}

bool DirectoryExists(const std::string& path) {
#ifdef _WIN32
  const DWORD attributes = AttributesOf(NativePath(path));
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
#else
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
#endif
}

bool CreateDir(const std::string& path) {
#ifdef _WIN32
  return CreateDirectoryW(NativePath(path).c_str(), nullptr) != 0;
#else
  return mkdir(path.c_str(), 0777) == 0;
#endif
}

std::optional<std::size_t> ReadFilePrefix(const std::string& path, char* buffer, std::size_t size,
                                          std::string* failure) {
  std::optional<std::size_t> read;
  std::string reason;
#ifdef _WIN32
  const NativeName name = NativePath(path);
  const HANDLE file =
      CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // A folder cannot be opened this way either; it is no file, not an unreadable one.
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(name.c_str());
    const bool noFile = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                        (attributes != INVALID_FILE_ATTRIBUTES &&
                         (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0);
    if (!noFile) reason = SystemMessage(error);
  } else {
    if (IsRegular(file)) {
      std::size_t done = 0;
      DWORD got = 0;
      while (done < size) {
        if (!ReadFile(file, buffer + done, static_cast<DWORD>(std::min<std::size_t>(size - done, 1u << 30)),
                      &got, nullptr)) {
          reason = SystemMessage(GetLastError());
          break;
        }
        if (got == 0) break;
        done += got;
      }
      if (reason.empty()) read = done;
    }
    CloseHandle(file);
  }
#else
  // The kind is asked first so that a device is not even opened; then again of what was opened, in
  // case the name was replaced between the two. A broken link or a loop of links is no file.
  struct stat status;
  if (stat(path.c_str(), &status) != 0) {
    if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) reason = std::strerror(errno);
  } else if (S_ISREG(status.st_mode)) {
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
      reason = std::strerror(errno);
    } else {
      if (fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
        const std::size_t done = ReadUpTo(file, buffer, size, reason);
        if (reason.empty()) read = done;
      }
      close(file);
    }
  }
#endif
  if (failure != nullptr) *failure = reason;
  return read;
}

std::string ReplaceFileContent(const std::string& path, const char* data, std::size_t size,
                               std::chrono::milliseconds lockWait) {
  return ReplaceFileContent(
      path, 0, [&](const std::string&) { return std::string(data, size); }, lockWait);
}

std::string ReplaceFileContent(const std::string& path, std::size_t oldSize, const NewContent& content,
                               std::chrono::milliseconds lockWait) {
  NativeName target;
  std::string reason = SaveTarget(NativePath(path), target);
  if (!reason.empty()) return reason;
  const SaveLock lock(target + NativeText(".lock"), lockWait);
  if (!lock.Reason().empty()) return lock.Reason();
  OldFile old;
  reason = ExamineOld(target, old);
  if (!reason.empty()) return reason;
  std::string oldContent;
  if (old.exists && oldSize > 0) {
    oldContent.resize(oldSize);
    const std::optional<std::size_t> read =
        ReadFilePrefix(Utf8Of(target), oldContent.data(), oldSize, &reason);
    if (!reason.empty()) return "could not be read (" + reason + ")";
    oldContent.resize(read.value_or(0));
  }
  const std::string data = content(oldContent);
  RemoveLeftovers(target);
  NativeName temporary;
  const int file = CreateTemporary(target, temporary, reason);
  if (file < 0) return reason;
#ifdef _WIN32
  reason = WriteDurably(file, data.data(), data.size());
  if (reason.empty()) KeepOld(temporary, old);
#else
  reason = KeepOld(file, old);
  if (reason.empty())
    reason = WriteDurably(file, data.data(), data.size());
  else
    close(file);
#endif
  if (reason.empty()) reason = MoveOver(temporary, target, old.exists);
  if (!reason.empty()) {
    Remove(temporary);
    return reason;
  }
  SyncFolder(FolderOf(target));
  return "";
}
