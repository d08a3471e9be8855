#pragma once
// File-system tests on 8-bit paths. On Windows a path is UTF-8, converted to UTF-16 for each system
// call, so that it can name any file, also one whose name the ANSI code page lacks letters for; a path
// that is not UTF-8 names no file. Elsewhere a path is the system's own bytes, passed as they are.
// A failure's reason is UTF-8 on Windows too.

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates one folder level; false when it could not be made (something there already, also a folder;
// the parent missing; no permission...).
bool CreateDir(const std::string& path);

// Reads up to size bytes from the start of a regular file, or of one a link leads to, into buffer: the
// number of bytes read, or nothing when no regular file is read there. Never waits: a FIFO or a device
// at the path is not opened for reading. When failure is given it is set to why a file there could not
// be read (no permission, another program holding it, a read error), or emptied when the file was read
// or there is none (nothing, a broken link, a folder, a FIFO, a device...).
std::optional<std::size_t> ReadFilePrefix(const std::string& path, char* buffer, std::size_t size,
                                          std::string* failure = nullptr);

// Replaces the content of the regular file at path, or of the one a link leads to, in one step: the bytes
// go to a temporary file of this save's own beside it, are flushed to the disk and renamed over the old
// file, so the file is always either the old content or the new. Saves to one file take turns by a lock
// file beside it (name.lock, which stays), waiting at most lockWait for the lock; holding it, a save
// removes what saves that died half-way left. Anything other than a regular file or a missing one is left
// alone, and so is a read-only file: one without any write permission (even for root), one this user may
// not write, or on Windows one with the read-only attribute. A replaced file keeps the old one's
// permissions (on Unix its mode bits, access list and extended attributes, and its owner and group where
// the system allows; on Windows its attributes and access list), a new one gets the umask's. On failure the
// old file is left as it was and the reason is returned; an empty text means success. A folder or a link in
// the lock file's place is not followed: the save fails, and its reason names the lock.
std::string ReplaceFileContent(const std::string& path, const char* data, std::size_t size,
                               std::chrono::milliseconds lockWait = std::chrono::seconds(5));

// A replaced file's new content, made from the first bytes of the old one (none when there was none).
using NewContent = std::function<std::string(const std::string& old)>;

// Replaces the file's content as above, with content made while the lock is held from the file as it is
// then: up to oldSize bytes of it are read (none when oldSize is 0), so that no other save can come
// between the read and the write. A file there that cannot be read is left as it was, and content is
// not called.
std::string ReplaceFileContent(const std::string& path, std::size_t oldSize, const NewContent& content,
                               std::chrono::milliseconds lockWait = std::chrono::seconds(5));
