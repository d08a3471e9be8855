#pragma once
// File-system tests on 8-bit paths. On Windows the path is in the ANSI code page and is converted to
// UTF-16 for the system calls; elsewhere the path is passed as the system's own bytes.

#include <cstddef>
#include <string>

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates one folder level; false when it could not be made (the parent missing, no permission...).
bool CreateDir(const std::string& path);

// Reads up to size bytes from the start of the file into buffer; the number of bytes read (0 when the
// file cannot be opened).
std::size_t ReadFilePrefix(const std::string& path, char* buffer, std::size_t size);

// Replaces the file's content in one step: the bytes are written to a new file beside it, flushed to the
// disk and renamed over the old one, so the file is always either the old content or the new. On failure
// the old file is left as it was and the reason is returned; an empty text means success.
std::string ReplaceFile(const std::string& path, const char* data, std::size_t size);
