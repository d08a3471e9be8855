/*
 * Reads and writes the fixed name field; both setters go through WriteName, which relies on them
 * to keep length within kNameSize.
 */
#include "ScoreTable.h"

#include <algorithm>
#include <cstring>

namespace {

std::size_t NameLength(const char* name) {
  return static_cast<std::size_t>(std::find(name, name + kNameSize, '\0') - name);
}

void WriteName(TScoreEntry& entry, const char* bytes, std::size_t length) {
  std::memcpy(entry.Name, bytes, length);
  if (length < kNameSize) entry.Name[length] = '\0';
}

}  // namespace

std::string NameOf(const TScoreEntry& entry) { return std::string(entry.Name, NameLength(entry.Name)); }

void SetName(TScoreEntry& entry, const std::string& name) {
  WriteName(entry, name.data(), std::min(name.size(), kNameSize - 1));
}

void CopyName(TScoreEntry& to, const TScoreEntry& from) {
  // memcpy on overlapping memory is undefined, so copying an entry onto itself stops here.
  if (&to == &from) return;
  WriteName(to, from.Name, NameLength(from.Name));
}
