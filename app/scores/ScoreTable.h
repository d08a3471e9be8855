#pragma once
// The TOP 10 table. In memory and on disk it is the same 360 bytes: ten entries of a 32-byte name
// (8-bit ANSI text, zero-terminated) and a signed 32-bit little-endian score, best first, no header.
// TopTen[0].Score is the record.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

constexpr std::size_t kNameSize = 32;
constexpr std::size_t kTableEntries = 10;

struct TScoreEntry {
  char Name[kNameSize];
  std::int32_t Score;
};

using TTopTen = std::array<TScoreEntry, kTableEntries>;

constexpr std::size_t kScoreFileSize = 360;

// The file is a verbatim image of the table, so the layout must be the same on every compiler.
static_assert(std::is_standard_layout_v<TScoreEntry> && std::is_trivially_copyable_v<TScoreEntry>);
static_assert(sizeof(TScoreEntry) == 36 && offsetof(TScoreEntry, Score) == 32);
static_assert(sizeof(TTopTen) == kScoreFileSize);
static_assert(std::endian::native == std::endian::little, "the score file stores little-endian scores");

// The name as text: up to its zero byte, or all 32 bytes of a field that holds none.
std::string NameOf(const TScoreEntry& entry);

// Copies a name as a zero-terminated text: its bytes and one zero byte, the rest of the field left as it
// was. A name of 32 bytes or more keeps its first 31.
void SetName(TScoreEntry& entry, const std::string& name);

// Copies the name held in another field the same way; a full 32-byte name without a terminator is
// copied whole.
void CopyName(TScoreEntry& to, const TScoreEntry& from);
