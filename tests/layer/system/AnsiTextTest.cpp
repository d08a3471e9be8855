/*
 * Checks the conversions between UTF-16 text, UTF-8 and the one-byte Windows-1250 code page, and
 * the fitting of an edited text to a byte limit. Tables of cases feed ToAnsi and FromAnsi in both
 * directions, then characters that the code page lacks, then ToAnsiCut. Two loops go further, one
 * over the byte values from 1 to 255, one over random texts whose cut form is held against the
 * full conversion. The UTF-8 tests compare whole strings, and FitEntry gets a text as it was
 * before and after an edit. The tests share only constants, so their order does not matter.
 */
#include "AnsiText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "CaseName.h"

namespace {

// The bytes that Windows-1250 leaves undefined.
const std::vector<unsigned char> kUndefinedBytes = {0x81, 0x83, 0x88, 0x90, 0x98};

// The parameter is unsigned because a plain char holding 0x81 may be negative, and would then
// equal none of the entries.
bool IsUndefined(unsigned char byte) {
  for (const unsigned char undefined : kUndefinedBytes)
    if (byte == undefined) return true;
  return false;
}

// A text and its bytes that convert into each other without loss. A character outside the code
// page belongs in MissingCase, because its question mark would not convert back.
struct AnsiCase {
  const char* label;
  std::u16string text;
  std::string ansi;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in its messages
// by the label, not by a dump of the object's bytes.
void PrintTo(const AnsiCase& value, std::ostream* out) { *out << value.label; }

class AnsiRoundTripTest : public testing::TestWithParam<AnsiCase> {};

TEST_P(AnsiRoundTripTest, ConvertsBothWays) {
  EXPECT_EQ(ToAnsi(GetParam().text), GetParam().ansi);
  EXPECT_EQ(FromAnsi(GetParam().ansi), GetParam().text);
}

// Every character takes one byte: the twelve of PolishPhrase give twelve bytes, with ż as 0xBF and
// the ASCII letters unchanged. ZeroByte is built from a count and a value, because a string made
// from a plain literal would end at the zero and be empty.
INSTANTIATE_TEST_SUITE_P(
    Windows1250, AnsiRoundTripTest,
    testing::Values(AnsiCase{"Empty", u"", ""}, AnsiCase{"Ascii", u"Ala 240", "Ala 240"},
                    AnsiCase{"PolishPhrase", u"Zażółć Gęślą",
                             "\x5A\x61\xBF\xF3\xB3\xE6\x20\x47\xEA\x9C\x6C\xB9"},
                    AnsiCase{"PolishCapitals", u"ĄĆĘŁŃÓŚŹŻ", "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
                    AnsiCase{"PolishSmall", u"ąćęłńóśźż", "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF"},
                    AnsiCase{"EuroSign", u"€", "\x80"},
                    AnsiCase{"ZeroByte", std::u16string(1, u'\0'), std::string(1, '\0')}),
    CaseName());

// Checked in one direction only: the question mark stands for any lost character, so the text
// cannot be had back from it.
struct MissingCase {
  const char* label;
  std::u16string text;
  std::string ansi;
};

void PrintTo(const MissingCase& value, std::ostream* out) { *out << value.label; }

class AnsiMissingCharacterTest : public testing::TestWithParam<MissingCase> {};

TEST_P(AnsiMissingCharacterTest, BecomesOneQuestionMark) {
  EXPECT_EQ(ToAnsi(GetParam().text), GetParam().ansi);
}

// A surrogate pair is two units but one lost character, so a😀b gives three bytes, while a
// surrogate without its partner costs a mark of its own. U+FF21 lies above the low surrogates, so
// the unit before it stays alone and both are marked. The literals with a lone surrogate are split
// because a hex escape takes in each hex digit that follows, and b is one.
INSTANTIATE_TEST_SUITE_P(
    Windows1250, AnsiMissingCharacterTest,
    testing::Values(MissingCase{"Cyrillic", u"ж", "?"}, MissingCase{"CyrillicBetween", u"aжb", "a?b"},
                    MissingCase{"Chinese", u"中", "?"}, MissingCase{"EmojiSurrogatePair", u"a😀b", "a?b"},
                    MissingCase{"TwoEmojis", u"😀😀", "??"},
                    MissingCase{"LoneHighSurrogate",
                                u"a\xD83D"
                                u"b",
                                "a?b"},
                    MissingCase{"LoneLowSurrogate",
                                u"a\xDE00"
                                u"b",
                                "a?b"},
                    MissingCase{"HighSurrogateAtEnd", u"ą\xD83D", "\xB9?"},
                    MissingCase{"HighSurrogateBeforeNonSurrogate", u"\xD83D\xFF21", "??"}),
    CaseName());

TEST(FromAnsiTest, EveryByteRoundTripsOrIsUndefined) {
  // Zero is left to the ZeroByte case above.
  for (int value = 1; value < 256; ++value) {
    SCOPED_TRACE(value);
    const std::string byte(1, static_cast<char>(value));
    const std::u16string text = FromAnsi(byte);
    ASSERT_EQ(text.size(), 1u);
    if (IsUndefined(static_cast<unsigned char>(value))) {
      // No way back is checked here: the question mark converts to 0x3F, not to the undefined
      // byte.
      EXPECT_EQ(text, u"?");
    } else {
      // Byte 0x3F is the question mark itself, the one defined byte for which this result is no
      // sign of loss.
      if (value != '?') {
        EXPECT_NE(text, u"?");
      }
      EXPECT_EQ(ToAnsi(text), byte);
    }
  }
}

// Each undefined byte is followed by 0xB9, the letter ą, so a decoder that stopped at the
// undefined byte or swallowed its neighbour would fail. The eleven bytes must give eleven units.
TEST(FromAnsiTest, UndefinedBytesAmongTextBecomeQuestionMarks) {
  std::string bytes = "a";
  std::u16string expected = u"a";
  for (const unsigned char undefined : kUndefinedBytes) {
    bytes += static_cast<char>(undefined);
    bytes += '\xB9';
    expected += u"?ą";
  }
  EXPECT_EQ(FromAnsi(bytes), expected);
}

struct CutCase {
  const char* label;
  std::u16string text;
  // Counts bytes of the code page, not UTF-16 units.
  std::size_t maxBytes;
  std::string ansi;
};

void PrintTo(const CutCase& value, std::ostream* out) { *out << value.label; }

class AnsiCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(AnsiCutTest, KeepsWholeCharactersWithinTheLimit) {
  EXPECT_EQ(ToAnsiCut(GetParam().text, GetParam().maxBytes), GetParam().ansi);
}

// Thirty filler characters put whatever follows them in the thirty-first place, the last one
// within the limit of 31.
const std::u16string k30 = std::u16string(30, u'a');
const std::string k30Ansi = std::string(30, 'a');

// EmojiInLastPlace has 32 units but 31 bytes, so it fits whole; a limit counted in units would
// split the pair. In EmojiPastTheCut the extra a takes byte 31, and the emoji leaves no trace.
INSTANTIATE_TEST_SUITE_P(
    Windows1250, AnsiCutTest,
    testing::Values(CutCase{"ShortTextWhole", u"Ola", 31, "Ola"}, CutCase{"ZeroLimit", u"Ola", 0, ""},
                    CutCase{"AsciiCutAt31", std::u16string(40, u'x'), 31, std::string(31, 'x')},
                    CutCase{"PolishCutAt31", std::u16string(40, u'ż'), 31, std::string(31, '\xBF')},
                    CutCase{"ExactlyFits", std::u16string(31, u'ł'), 31, std::string(31, '\xB3')},
                    CutCase{"EmojiInLastPlace", k30 + u"😀", 31, k30Ansi + "?"},
                    CutCase{"EmojiPastTheCut", k30 + u"a😀", 31, k30Ansi + "a"},
                    CutCase{"EmojiAtCutThenMore", k30 + u"😀bcd", 31, k30Ansi + "?"},
                    CutCase{"MissingCharacterAtCut", k30 + u"жж", 31, k30Ansi + "?"}),
    CaseName());

// In a one-byte code page every character, a surrogate pair included, is one byte, so the cut form is the
// leading part of the full form and never ends inside a character.
TEST(AnsiCutPropertyTest, RandomTextsCutToPrefixOfFullConversion) {
  // Pieces of one unit and of two, inside the code page and outside it; each must become exactly
  // one byte.
  const std::vector<std::u16string> pieces = {u"a", u"Z", u"ą", u"ś", u"€", u"ж", u"😀", u"𝄞", u" ", u"中"};
  // The fixed seed gives the same texts on each run, so a failing round can be repeated.
  std::mt19937 random(1250);
  for (int round = 0; round < 300; ++round) {
    std::u16string text;
    std::size_t characters = random() % 45;
    for (std::size_t i = 0; i < characters; ++i) text += pieces[random() % pieces.size()];
    // Limits run from 0 to 39 and lengths from 0 to 44, so some texts are cut and others fit
    // whole.
    const std::size_t maxBytes = random() % 40;
    SCOPED_TRACE(testing::Message() << "round " << round << ", limit " << maxBytes);
    const std::string full = ToAnsi(text);
    // Counts pieces, not units: an emoji adds 2 to text.size() but 1 here.
    ASSERT_EQ(full.size(), characters);
    // When the limit exceeds the length, substr gives the whole string, which is what an uncut
    // text must be.
    EXPECT_EQ(ToAnsiCut(text, maxBytes), full.substr(0, maxBytes));
  }
}

}  // namespace

// What a text field gives as UTF-8 reaches the code page whole: letters of every plane, and nothing of
// a text that is not UTF-8.
TEST(FromUtf8Test, DecodesEveryPlaneAndRejectsBrokenText) {
  // One bad byte rejects the whole text: the valid ab before the unfinished 0xC5 is dropped too.
  // An empty result therefore does not tell broken input from empty input.
  const struct {
    const char* label;
    std::string utf8;
    std::u16string expected;
  } cases[] = {
      {"Empty", "", u""},
      {"Polish", "Zażółć", u"Zażółć"},
      {"OutsideTheBasicPlane", "a😀b", u"a😀b"},
      {"TruncatedSequence", "ab\xC5", u""},
      {"StrayContinuationByte", "a\x80z", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(FromUtf8(c.utf8), c.expected) << c.label;
}

// Paths and the system's texts reach UTF-8 whole, from every plane; a lone surrogate, which Windows
// allows in names, costs only itself.
TEST(ToUtf8Test, EncodesEveryPlaneAndMarksLoneSurrogates) {
  const struct {
    const char* label;
    std::u16string text;
    std::string utf8;
  } cases[] = {
      {"Empty", u"", ""},
      {"Ascii", u"C:\\Users\\Public", "C:\\Users\\Public"},
      {"Polish", u"Zażółć", "Zażółć"},
      {"Cyrillic", u"Публичный", "Публичный"},
      {"Chinese", u"公共文档", "公共文档"},
      {"OutsideTheBasicPlane", u"a😀b", "a😀b"},
      {"LoneHighSurrogate", std::u16string(u"a") + char16_t(0xD83D) + u"b",
       "a\xEF\xBF\xBD"
       "b"},
      {"LoneLowSurrogate", std::u16string(u"a") + char16_t(0xDE00), "a\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUtf8(c.text), c.utf8) << c.label;
    // The bytes EF BF BD are U+FFFD, the mark for a lone surrogate. Those cases are left out of
    // the way back, which cannot restore the lost unit.
    if (c.utf8.find("\xEF\xBF\xBD") == std::string::npos) {
      EXPECT_EQ(FromUtf8(c.utf8), c.text) << c.label;
    }
  }
}

// What an edit of a field limited to 6 bytes keeps: of what was typed or pasted between the unchanged
// start and end, its leading part that fits; the caret after it.
TEST(FitEntryTest, KeepsTheUnchangedPartsAndWhatFitsOfTheInsertion) {
  // In PastedInTheMiddle the unchanged Al and "a m" take 5 of the 6 bytes, so only X of XYZ stays
  // and the caret is at 3. In the case of two pairs with the same high unit, a comparison by
  // single units would take that unit for unchanged and start the insertion inside a pair; the
  // caret at 4 shows that the new pair was taken whole.
  struct {
    const char* label;
    std::u16string before;
    std::u16string after;
    std::u16string text;
    // Counted in UTF-16 units, so a pair moves it by 2: in PairCountsOneByte it is 7 although the
    // text takes 6 bytes.
    std::size_t caret;
    // Set when the limit dropped something; control characters left out do not count.
    bool cut;
  } cases[] = {
      {"SetIntoEmpty", u"", u"Żółwik", u"Żółwik", 6, false},
      {"SetTooLong", u"", u"Żółwiki", u"Żółwik", 6, true},
      {"TypedAtTheEnd", u"Ala", u"Alan", u"Alan", 4, false},
      {"PastedInTheMiddle", u"Ala m", u"AlXYZa m", u"AlXa m", 3, true},
      {"PasteOverASelection", u"Ala ma", u"A123456", u"A12345", 6, true},
      {"ControlCharactersLeftOut", u"Ala", u"Al\ta\n", u"Ala", 3, false},
      {"DeletedText", u"Ala ma", u"Aa ma", u"Aa ma", 1, false},
      {"NewPairAfterAnotherWithTheSameHighUnit", u"ab\U0001F600", u"ab\U0001F601\U0001F600",
       u"ab\U0001F601\U0001F600", 4, false},
      {"PairCountsOneByte", u"abcd", u"abcd\U0001F600x", u"abcd\U0001F600x", 7, false},
      {"PairBeyondTheLimitLeftWhole", u"abcde", u"abcde\U0001F600\U0001F601", u"abcde\U0001F600", 7, true},
      {"BeforeOverALoweredLimit", u"Ala ma kota", u"Ala ma kot", u"Ala ma", 6, true},
  };
  for (const auto& c : cases) {
    const FittedEntry fitted = FitEntry(c.before, c.after, 6);
    EXPECT_EQ(fitted.text, c.text) << c.label;
    EXPECT_EQ(fitted.caret, c.caret) << c.label;
    EXPECT_EQ(fitted.cut, c.cut) << c.label;
  }
}
