#include "AnsiText.h"

#include <bit>

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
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

constexpr const char* kCodePage = "WINDOWS-1250";
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// An iconv descriptor for one conversion, closed when it goes out of scope.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Iconv() {
    if (Valid()) iconv_close(handle_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // iconv_open's failure value is (iconv_t)-1.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  bool Valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts size bytes at in into out (room for outSize bytes); the number of bytes written, or -1.
  long Convert(const char* in, std::size_t size, char* out, std::size_t outSize) {
    if (!Valid()) return -1;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    char* input = const_cast<char*>(in);
    char* output = out;
    std::size_t inLeft = size;
    std::size_t outLeft = outSize;
    if (iconv(handle_, &input, &inLeft, &output, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0)
      return -1;
    return static_cast<long>(outSize - outLeft);
  }

 private:
  iconv_t handle_;
};

class CharEncoder {
 public:
  std::string operator()(const char16_t* units, std::size_t count) {
    char out[8];
    const long written =
        iconv_.Convert(reinterpret_cast<const char*>(units), count * sizeof(char16_t), out, sizeof out);
    if (written <= 0) return "?";
    return std::string(out, static_cast<std::size_t>(written));
  }

 private:
  Iconv iconv_{kCodePage, kUtf16};
};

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
  // Windows-1250 has one byte per character, so each byte converts on its own.
  Iconv decode(kUtf16, kCodePage);
  for (const char byte : text) {
    char16_t unit[2];
    const long written = decode.Convert(&byte, 1, reinterpret_cast<char*>(unit), sizeof unit);
    result += written == static_cast<long>(sizeof(char16_t)) ? unit[0] : u'?';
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
  // At most one UTF-16 unit for each byte.
  std::u16string units(text.size(), u'\0');
  Iconv decode(kUtf16, "UTF-8");
  const long written = decode.Convert(text.data(), text.size(), reinterpret_cast<char*>(units.data()),
                                      units.size() * sizeof(char16_t));
  if (written > 0) result.assign(units.data(), static_cast<std::size_t>(written) / sizeof(char16_t));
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
  // Character by character, so that a lone surrogate, which iconv refuses, costs only itself.
  Iconv encode("UTF-8", kUtf16);
  for (std::size_t index = 0; index < text.size();) {
    const std::size_t length = CharLength(text, index);
    char out[4];
    const long written = encode.Convert(reinterpret_cast<const char*>(text.data() + index),
                                        length * sizeof(char16_t), out, sizeof out);
    result += written > 0 ? std::string(out, static_cast<std::size_t>(written)) : "\xEF\xBF\xBD";
    index += length;
  }
#endif
  return result;
}
