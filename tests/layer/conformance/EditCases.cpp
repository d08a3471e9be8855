// The name field's limit of bytes in the ANSI code page, the same whether the program sets the text or
// the player types or pastes it, and the panel that the board lies on: its colour, its border and the
// clicks over it. Built into the conformance suite with ConformanceTest.cpp, on each front end.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "CaseName.h"
#include "Driver.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Shapes.h"
#include "StdCtrls.h"

namespace {

// The score file keeps a name of 31 bytes and its terminating zero.
constexpr std::size_t kNameBytes = 31;

class EditCases : public testing::Test {
 protected:
  TEdit* ShownField() {
    auto* edit = new TEdit(form_.get());
    edit->SetBounds(10, 10, 177, 21);
    edit->SetMaxAnsiBytes(kNameBytes);
    form_->SetTabOrder({edit});
    driver::Show(*form_);
    return edit;
  }

  std::unique_ptr<TForm> form_{driver::NewForm(300, 200)};
};

struct NameCase {
  const char* name;
  std::u16string entered;
  std::u16string kept;
};
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

class NameLimit : public EditCases, public testing::WithParamInterface<NameCase> {};

// A Polish letter takes one byte of the code page; one that the code page lacks is stored as its one
// '?', a character beyond UTF-16's first plane as well.
TEST_P(NameLimit, KeepsWhatFitsTheLimitWhetherSetTypedOrPasted) {
  const NameCase& c = GetParam();
  TEdit* edit = ShownField();
  edit->SetText(ToUtf8(c.entered));
  EXPECT_EQ(edit->Text(), ToUtf8(c.kept)) << "set";
  edit->SetText("");
  if (driver::Paste(*form_, c.entered)) {
    EXPECT_EQ(edit->Text(), ToUtf8(c.kept)) << "pasted";
  }
  edit->SetText("");
  if (driver::Type(*form_, c.entered)) {
    EXPECT_EQ(edit->Text(), ToUtf8(c.kept)) << "typed";
  }
}

const std::u16string k30 = u"Zażółć gęślą jaźń, Łódź i Kępa";  // 30 characters

INSTANTIATE_TEST_SUITE_P(
    Conformance, NameLimit,
    testing::Values(NameCase{"Ascii", u"Jan Kowalski", u"Jan Kowalski"},
                    NameCase{"PolishLetters", u"Zażółć gęślą jaźń", u"Zażółć gęślą jaźń"},
                    NameCase{"LetterOutsideTheCodePage", u"Ñandú Żak", u"Ñandú Żak"},
                    NameCase{"ExactlyTheLimit", k30 + u"!", k30 + u"!"},
                    NameCase{"OneByteOver", k30 + u"!?", k30 + u"!"},
                    NameCase{"LetterOutsideTheCodePageAtTheLimit", k30 + u"Жx", k30 + u"Ж"},
                    NameCase{"PairOfUnitsAtTheLimit", k30 + u"\U0001F600x", k30 + u"\U0001F600"},
                    NameCase{"FarOver", k30 + k30, k30 + u"Z"}),
    CaseName());

// A paste after what is typed keeps the typed name and as much of the paste as fits.
TEST_F(EditCases, APasteAfterTypedTextKeepsOnlyItsPartThatFits) {
  TEdit* edit = ShownField();
  if (!driver::Type(*form_, u"Ala ")) GTEST_SKIP() << "this front end has no typing";
  ASSERT_EQ(edit->Text(), "Ala ");
  ASSERT_TRUE(driver::Paste(*form_, k30));
  EXPECT_EQ(edit->Text(), ToUtf8(u"Ala " + k30.substr(0, kNameBytes - 4)));
  // Full: typing stops.
  driver::Type(*form_, u"xyz");
  EXPECT_EQ(edit->Text(), ToUtf8(u"Ala " + k30.substr(0, kNameBytes - 4)));
}

// ---- the panel

struct PanelLooks {
  const char* name;
  TColor colour;
  TPanel::TBorderStyle border;
};
void PrintTo(const PanelLooks& c, std::ostream* out) { *out << c.name; }

class PanelDrawing : public EditCases, public testing::WithParamInterface<PanelLooks> {};

// Filled with its colour; a single border is a black line along its edge, inside it.
TEST_P(PanelDrawing, FillsItsColourInsideItsBorder) {
  if (!driver::kScreen) GTEST_SKIP() << "no screen: windowed controls are not drawn";
  const PanelLooks& c = GetParam();
  auto* panel = new TPanel(form_.get());
  panel->SetBounds(20, 20, 60, 40);
  panel->SetColor(c.colour);
  panel->SetBorderStyle(c.border);
  driver::Show(*form_);
  const driver::Drawing drawing = driver::Drawn(*panel);
  ASSERT_GT(drawing.width, 10);
  ASSERT_GT(drawing.height, 10);
  EXPECT_EQ(drawing.At(drawing.width / 2, drawing.height / 2), c.colour);
  const TColor edge = c.border == TPanel::bsSingle ? clBlack : c.colour;
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{
           {0, 0}, {drawing.width - 1, drawing.height - 1}, {drawing.width / 2, 0}, {0, drawing.height / 2}})
    EXPECT_EQ(drawing.At(x, y), edge) << "at " << x << ", " << y;
  EXPECT_EQ(drawing.At(3, 3), c.colour) << "inside the border";
}

INSTANTIATE_TEST_SUITE_P(Conformance, PanelDrawing,
                         testing::Values(PanelLooks{"WhiteWithBorder", clWhite, TPanel::bsSingle},
                                         PanelLooks{"GreenWithBorder", RGBColor(0, 128, 0), TPanel::bsSingle},
                                         PanelLooks{"BlueWithoutBorder", RGBColor(0, 0, 255),
                                                    TPanel::bsNone}),
                         CaseName());

struct Spy {
  std::vector<TObject*> senders;
  TNotifyEvent Handler() {
    return [this](TObject* Sender) { senders.push_back(Sender); };
  }
};

// The board's panel lies over the form: a click on it reaches the control inside it under the mouse,
// or nothing; never what lies below the panel.
TEST_F(EditCases, APanelTakesTheClicksThatItsControlsLeave) {
  Spy spy;
  TImage* below = driver::NewImage(*form_);
  below->SetBounds(10, 10, 150, 150);
  driver::LoadProbePicture(*below);
  below->OnClick = spy.Handler();
  auto* panel = new TPanel(form_.get());
  panel->SetBounds(40, 40, 100, 100);
  panel->SetColor(clWhite);
  panel->SetBorderStyle(TPanel::bsSingle);
  auto* inside = new TLabel(panel);
  inside->SetAutoSize(false);
  inside->SetBounds(50, 50, 30, 20);
  inside->SetCaption("Tu");
  inside->OnClick = spy.Handler();
  driver::Show(*form_);
  driver::ClickAt(*form_, 20, 20);  // the image, beside the panel
  driver::ClickAt(*form_, 60, 60);  // the panel alone
  driver::ClickAt(*form_, 95, 95);  // the label inside it
  EXPECT_EQ(spy.senders, (std::vector<TObject*>{below, inside}));
}

}  // namespace
