#pragma once
// Conversion between UTF-16 texts and 8-bit texts in the ANSI code page, and UTF-8; and the control
// characters, which a one-line field leaves out.
//
// On Windows the code page is the system's (CP_ACP); elsewhere it is Windows-1250, the Central European
// code page, so that a stored name means the same on both. A character that the code page lacks becomes
// '?', as does a byte that the code page leaves undefined.

#include <cstddef>
#include <string>

std::string ToAnsi(const std::u16string& text);
std::u16string FromAnsi(const std::string& text);
// UTF-16 from UTF-8; an invalid text gives an empty one.
std::u16string FromUtf8(const std::string& text);
// UTF-8 from UTF-16; a lone surrogate, which is no character, becomes U+FFFD.
std::string ToUtf8(const std::u16string& text);

// The longest leading part of text whose ANSI form fits in maxBytes, converted; never half a character
// (a surrogate pair or a double-byte character is kept whole or dropped whole).
std::string ToAnsiCut(const std::u16string& text, std::size_t maxBytes);

// Whether the UTF-16 unit is a control character: U+0000 to U+001F (Tab, the line breaks, Escape),
// U+007F (DEL) and U+0080 to U+009F. A one-line edit field takes none of them.
constexpr bool IsControlCharacter(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }
// The text without its control characters.
std::u16string WithoutControlCharacters(const std::u16string& text);

// What a one-line field that holds at most maxBytes in the ANSI code page keeps when typing or a paste
// turns its text from before into after: after without its control characters, and of what was typed
// or pasted (the part between what stayed the same at the start and at the end) only the leading part
// that fits, never half a character. A text set by the program is a paste into an empty field.
struct FittedEntry {
  std::u16string text;
  std::size_t caret = 0;  // just after what was kept of the typing or the paste
  bool cut = false;       // the limit left out some of it
};
FittedEntry FitEntry(const std::u16string& before, const std::u16string& after, std::size_t maxBytes);
