// The ANSI code page on the real Windows API. The other tests here assume Windows-1250, so each run of
// this program starts with one clear message when the system's code page is another.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "AnsiText.h"
#include "WindowsSupport.h"

namespace {

std::string CodePageProblem() {
  return "the ANSI code page is " + std::to_string(GetACP()) +
         ", not 1250 (Central European): under Wine set LANG and LC_ALL to pl_PL.UTF-8 and generate that "
         "locale; on Windows set the language for non-Unicode programs to Polish";
}

// A failure here, before any test, heads the output; it is not fatal, since GoogleTest would then mark
// every test skipped instead of failed.
class CentralEuropeanCodePage : public testing::Environment {
 public:
  void SetUp() override { EXPECT_EQ(GetACP(), 1250u) << CodePageProblem(); }
};

[[maybe_unused]] testing::Environment* const kCodePageCheck =
    testing::AddGlobalTestEnvironment(new CentralEuropeanCodePage);

TEST(CodePageTest, SystemAnsiCodePageIs1250) { ASSERT_EQ(GetACP(), 1250u) << CodePageProblem(); }

struct ConversionCase {
  const char* label;
  std::u16string text;
  std::string ansi;
};

// Names through CP_ACP both ways, checked against the bytes of Windows-1250.
TEST(CodePageTest, PolishNamesConvertBothWays) {
  const ConversionCase cases[] = {
      {"Phrase", u"Zażółć Gęślą", "\x5A\x61\xBF\xF3\xB3\xE6\x20\x47\xEA\x9C\x6C\xB9"},
      {"Capitals", u"ĄĆĘŁŃÓŚŹŻ", "\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF"},
      {"Name", u"Świętopełk", "\x8Cwi\xEAtope\xB3k"},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ToAnsi(c.text), c.ansi);
    EXPECT_EQ(FromAnsi(c.ansi), c.text);
    const std::wstring system = FromWindows1250(c.ansi);
    EXPECT_EQ(std::u16string(system.begin(), system.end()), c.text);
  }
}

struct CutCase {
  const char* label;
  std::u16string text;
  std::string ansi;
};

// The name field keeps 31 bytes: whole characters only, a missing one counting as its '?'.
TEST(CodePageTest, NamesCutAt31Bytes) {
  const std::u16string polish30 = u"Żółtowski-Brzęczyński Ścibór Ź";  // 30 characters
  const std::string polish30Ansi =
      "\xAF\xF3\xB3towski-Brz\xEA"
      "czy\xF1ski \x8C"
      "cib\xF3r \x8F";
  ASSERT_EQ(polish30.size(), 30u);
  ASSERT_EQ(polish30Ansi.size(), 30u);
  const CutCase cases[] = {
      {"ShortWhole", u"Zażółć", "Za\xBF\xF3\xB3\xE6"},
      {"ThirtyTwoPolish", u"Świętopełk Żółtowski-Brzęczyński",
       "\x8Cwi\xEAtope\xB3k \xAF\xF3\xB3towski-Brz\xEA"
       "czy\xF1sk"},
      {"ExactlyThirtyOne", polish30 + u"ą", polish30Ansi + "\xB9"},
      {"EmojiLast", polish30 + u"😀", polish30Ansi + "?"},
      {"EmojiPastTheCut", polish30 + u"ę😀", polish30Ansi + "\xEA"},
      {"MissingCharacterLast", polish30 + u"жж", polish30Ansi + "?"},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ToAnsiCut(c.text, 31), c.ansi);
  }
}

}  // namespace
