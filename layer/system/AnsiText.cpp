#include "AnsiText.h"

#include <iterator>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code units of the character that starts at index: 2 for a surrogate pair, else 1.
std::size_t CharLength(const std::u16string& text, std::size_t index) {
  return index + 1 < text.size() && IsHighSurrogate(text[index]) && IsLowSurrogate(text[index + 1]) ? 2 : 1;
}

#ifdef _WIN32

// One character in the system code page, or "?" when the code page lacks it.
class CharEncoder {
 public:
  std::string operator()(const char16_t* units, std::size_t count) {
    char out[8];
    BOOL usedDefault = FALSE;
    const int written =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(units),
                            static_cast<int>(count), out, sizeof out, nullptr, &usedDefault);
    if (written <= 0 || usedDefault) return "?";
    return std::string(out, static_cast<std::size_t>(written));
  }
};

#else

// Windows-1250 from 0x80 on (below, ASCII): the character of each byte, 0 where it has none. A table
// rather than iconv, whose conversions differ (musl's writes '*' for a character that the code page
// lacks and calls that a success) and whose other code pages a program that needs one would carry.
constexpr char16_t kUpperHalf[128] = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

class CharEncoder {
 public:
  std::string operator()(const char16_t* units, std::size_t count) {
    const char16_t unit = units[0];
    if (count != 1) return "?";
    if (unit < 0x80) return std::string(1, static_cast<char>(unit));
    for (std::size_t index = 0; index < std::size(kUpperHalf); ++index)
      if (kUpperHalf[index] == unit) return std::string(1, static_cast<char>(0x80 + index));
    return "?";
  }
};

// The code point of the UTF-8 sequence at text[index] (its length in length), or -1 where no character
// starts: a stray or missing continuation byte, a longer form than needed, a surrogate, or past U+10FFFF.
long DecodeUtf8(const std::string& text, std::size_t index, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[index]);
  long point = 0;
  long least = 0;
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    point = lead & 0x1F;
    least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    point = lead & 0x0F;
    least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    point = lead & 0x07;
    least = 0x10000;
  } else {
    return -1;
  }
  if (index + length > text.size()) return -1;
  for (std::size_t next = 1; next < length; ++next) {
    const auto byte = static_cast<unsigned char>(text[index + next]);
    if ((byte & 0xC0) != 0x80) return -1;
    point = point << 6 | (byte & 0x3F);
  }
  if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return -1;
  return point;
}

void AppendUtf8(std::string& out, unsigned long point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
    return;
  }
  // The lead byte's marker and its share of the bits, then six bits in each continuation byte.
  const int continuations = point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
  const unsigned long marker = continuations == 1 ? 0xC0 : continuations == 2 ? 0xE0 : 0xF0;
  out += static_cast<char>(marker | point >> (6 * continuations));
  for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
    out += static_cast<char>(0x80 | (point >> shift & 0x3F));
}

#endif

// Converts text character by character, stopping before the first character that would take the result
// past maxBytes; units, when given, gets the number of UTF-16 units converted.
std::string Encode(const std::u16string& text, std::size_t maxBytes, std::size_t* units = nullptr) {
  CharEncoder encode;
  std::string result;
  std::size_t index = 0;
  while (index < text.size()) {
    const std::size_t length = CharLength(text, index);
    const std::string piece = encode(text.data() + index, length);
    if (result.size() + piece.size() > maxBytes) break;
    result += piece;
    index += length;
  }
  if (units != nullptr) *units = index;
  return result;
}

}  // namespace

std::string ToAnsi(const std::u16string& text) { return Encode(text, std::string::npos); }

std::string ToAnsiCut(const std::u16string& text, std::size_t maxBytes) { return Encode(text, maxBytes); }

std::u16string WithoutControlCharacters(const std::u16string& text) {
  std::u16string kept;
  for (const char16_t unit : text)
    if (!IsControlCharacter(unit)) kept += unit;
  return kept;
}

// Each character takes its own bytes in the code page, so the parts of a text can be counted apart.
FittedEntry FitEntry(const std::u16string& before, const std::u16string& after, std::size_t maxBytes) {
  const std::u16string text = WithoutControlCharacters(after);
  std::size_t head = 0;
  while (head < text.size() && head < before.size() && text[head] == before[head]) ++head;
  if (head > 0 && head < text.size() && IsHighSurrogate(text[head - 1])) --head;
  std::size_t tail = 0;
  while (tail < text.size() - head && tail < before.size() - head &&
         text[text.size() - 1 - tail] == before[before.size() - 1 - tail])
    ++tail;
  if (tail > 0 && IsLowSurrogate(text[text.size() - tail])) --tail;
  std::size_t keptBytes = Encode(text.substr(0, head), std::string::npos).size() +
                          Encode(text.substr(text.size() - tail), std::string::npos).size();
  // What stayed does not fit either (the limit came down): the text is cut as a paste is.
  if (keptBytes > maxBytes) head = tail = keptBytes = 0;
  const std::u16string inserted = text.substr(head, text.size() - head - tail);
  std::size_t units = 0;
  Encode(inserted, maxBytes - keptBytes, &units);
  FittedEntry fitted;
  fitted.text = text.substr(0, head + units) + text.substr(text.size() - tail);
  fitted.caret = head + units;
  fitted.cut = units < inserted.size();
  return fitted;
}

std::u16string FromAnsi(const std::string& text) {
  std::u16string result;
#ifdef _WIN32
  if (text.empty()) return result;
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (length <= 0) return result;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  // Windows turns a byte that its code page leaves undefined into the C1 control of the same number
  // (0x81 -> U+0081); no ANSI code page has a character there, so these become '?' as on Linux.
  for (const wchar_t unit : wide) result += unit >= 0x80 && unit <= 0x9F ? u'?' : static_cast<char16_t>(unit);
#else
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80)
      result += static_cast<char16_t>(code);
    else
      result += kUpperHalf[code - 0x80] != 0 ? kUpperHalf[code - 0x80] : u'?';
  }
#endif
  return result;
}

std::u16string FromUtf8(const std::string& text) {
  std::u16string result;
  if (text.empty()) return result;
#ifdef _WIN32
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) return result;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, wide.data(), length);
  result.assign(wide.begin(), wide.end());
#else
  for (std::size_t index = 0, length = 0; index < text.size(); index += length) {
    const long point = DecodeUtf8(text, index, length);
    if (point < 0) return {};
    if (point < 0x10000) {
      result += static_cast<char16_t>(point);
    } else {
      result += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      result += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    }
  }
#endif
  return result;
}

std::string ToUtf8(const std::u16string& text) {
  std::string result;
  if (text.empty()) return result;
#ifdef _WIN32
  // Without WC_ERR_INVALID_CHARS Windows writes U+FFFD for a lone surrogate.
  const auto* units = reinterpret_cast<const wchar_t*>(text.data());
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, units, size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return result;
  result.resize(static_cast<std::size_t>(length));
  WideCharToMultiByte(CP_UTF8, 0, units, size, result.data(), length, nullptr, nullptr);
#else
  // A lone surrogate, which is no character, costs only itself.
  for (std::size_t index = 0; index < text.size();) {
    const std::size_t length = CharLength(text, index);
    const char16_t unit = text[index];
    if (length == 2)
      AppendUtf8(result,
                 0x10000 + ((static_cast<unsigned long>(unit) - 0xD800) << 10) + (text[index + 1] - 0xDC00u));
    else
      AppendUtf8(result, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? 0xFFFDu : unit);
    index += length;
  }
#endif
  return result;
}
