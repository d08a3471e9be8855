// The fonts of the layouts: bold captions, the Windows faces that the layouts name (drawn in their
// stand-ins where the system lacks them, as on Linux and under Wine), and the font that a control
// without one of its own takes from the control it lies in. Measured by labels that fit their captions.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseName.h"
#include "FontStandIns.h"
#include "FormPicture.h"
#include "Label.h"
#include "Shapes.h"

namespace conformance {
namespace {

constexpr const char* kCaptionText = "Twój wynik: 242";

struct Font {
  const char* face;  // "" for none of its own
  int height;        // 0 for none of its own
  bool bold;
};

class Fonts : public OnAForm {
 protected:
  // A label that fits its caption, in the font given (only what the font sets), on the form or in the
  // container.
  TLabel* Caption(const Font& font, TControl* container = nullptr) {
    auto* label = new TLabel(container != nullptr ? container : form_.get());
    label->SetBounds(10, next_, 0, 0);
    next_ += 40;
    if (*font.face != '\0') label->SetFontName(font.face);
    if (font.height != 0) label->SetFontHeight(font.height);
    if (font.bold) label->SetFontBold(true);
    label->SetCaption(kCaptionText);
    return label;
  }

  // The size of that caption once the form is shown.
  TRect Measured(const Font& font) {
    form_.reset(driver::NewForm(300, 200));
    next_ = 10;
    TLabel* label = Caption(font);
    driver::Show(*form_);
    return label->BoundsRect();
  }

  int next_ = 10;
};

struct WeightCase {
  const char* name;
  const char* face;
  int height;
};
void PrintTo(const WeightCase& c, std::ostream* out) { *out << c.name; }

class BoldCaption : public Fonts, public testing::WithParamInterface<WeightCase> {};

// The score bar's, the commands' and the dialog's bold captions take more room than plain ones.
TEST_P(BoldCaption, IsWiderThanThePlainOne) {
  if (!driver::kScreen) GTEST_SKIP() << "no screen: no fonts";
  const WeightCase& c = GetParam();
  const TRect plain = Measured({c.face, c.height, false});
  const TRect bold = Measured({c.face, c.height, true});
  EXPECT_GT(bold.Width, plain.Width);
  EXPECT_GE(bold.Height, plain.Height);
  EXPECT_LE(bold.Height, plain.Height + 2) << "bold taller than its height";
}

INSTANTIATE_TEST_SUITE_P(Conformance, BoldCaption,
                         testing::Values(WeightCase{"ScoreBar", "Segoe Print", -16},
                                         WeightCase{"Command", "Segoe Print", -13},
                                         WeightCase{"Dialog", "Tahoma", -11}),
                         CaseName());

struct FaceCase {
  const char* name;
  const char* face;
  const char* otherFace;  // another face of the layouts, which measures otherwise
};
void PrintTo(const FaceCase& c, std::ostream* out) { *out << c.name; }

class NamedFace : public Fonts, public testing::WithParamInterface<FaceCase> {};

// The layouts' face is drawn in its stand-in: the caption measures as in that face, and not as in the
// other face of the layouts.
TEST_P(NamedFace, MeasuresAsItsStandIn) {
  if (!driver::kScreen) GTEST_SKIP() << "no screen: no fonts";
  const FaceCase& c = GetParam();
  const char* standIn = StandInFor(c.face);
  ASSERT_NE(standIn, nullptr);
  for (const bool bold : {false, true}) {
    const TRect named = Measured({c.face, -16, bold});
    EXPECT_EQ(named, Measured({standIn, -16, bold})) << (bold ? "bold" : "plain");
    EXPECT_NE(named.Width, Measured({c.otherFace, -16, bold}).Width) << "the face left unused";
  }
}

INSTANTIATE_TEST_SUITE_P(Conformance, NamedFace,
                         testing::Values(FaceCase{"Handwriting", "Segoe Print", "Tahoma"},
                                         FaceCase{"Dialog", "Tahoma", "Segoe Print"}),
                         CaseName());

struct InheritCase {
  const char* name;
  Font form;
  bool inPanel;
  Font panel;
  Font own;
  bool formsFontLater;  // the form's font set after the label was made
  Font expected;        // all that the label is drawn in
};
void PrintTo(const InheritCase& c, std::ostream* out) { *out << c.name; }

class FontOfItsParent : public Fonts, public testing::WithParamInterface<InheritCase> {};

void SetFont(TControl& control, const Font& font) {
  if (*font.face != '\0') control.SetFontName(font.face);
  if (font.height != 0) control.SetFontHeight(font.height);
}

// A control without a face or a height of its own takes those of the control it lies in, up to the
// form, as the layouts set one font for a whole form; bold is each control's own.
TEST_P(FontOfItsParent, ALabelWithoutAFontOfItsOwnTakesItsContainers) {
  const InheritCase& c = GetParam();
  if (!c.formsFontLater) SetFont(*form_, c.form);
  TControl* container = form_.get();
  if (c.inPanel) {
    auto* panel = new TPanel(form_.get());
    panel->SetBounds(0, 0, 300, 100);
    SetFont(*panel, c.panel);
    container = panel;
  }
  TLabel* label = Caption(c.own, container);
  if (c.formsFontLater) SetFont(*form_, c.form);
  EXPECT_EQ(label->FontName(), c.expected.face);
  EXPECT_EQ(label->FontHeight(), c.expected.height);
  if (!driver::kScreen) return;
  next_ = 120;  // below the panel
  TLabel* reference = Caption(c.expected);
  driver::Show(*form_);
  const TRect measured = label->BoundsRect();
  const TRect wanted = reference->BoundsRect();
  EXPECT_EQ(measured.Width, wanted.Width);
  EXPECT_EQ(measured.Height, wanted.Height);
}

constexpr Font kNoFont{"", 0, false};

INSTANTIATE_TEST_SUITE_P(Conformance, FontOfItsParent,
                         testing::Values(InheritCase{"FormsFace",
                                                     {"Segoe Print", -16, false},
                                                     false,
                                                     kNoFont,
                                                     kNoFont,
                                                     false,
                                                     {"Segoe Print", -16, false}},
                                         InheritCase{"OwnHeightInTheFormsFace",
                                                     {"Segoe Print", -11, false},
                                                     false,
                                                     kNoFont,
                                                     {"", -20, false},
                                                     false,
                                                     {"Segoe Print", -20, false}},
                                         InheritCase{"OwnFaceAtTheFormsHeight",
                                                     {"Tahoma", -20, false},
                                                     false,
                                                     kNoFont,
                                                     {"Segoe Print", 0, false},
                                                     false,
                                                     {"Segoe Print", -20, false}},
                                         InheritCase{"OwnBoldInTheFormsFont",
                                                     {"Segoe Print", -16, false},
                                                     false,
                                                     kNoFont,
                                                     {"", 0, true},
                                                     false,
                                                     {"Segoe Print", -16, true}},
                                         InheritCase{"PanelsFontOverTheForms",
                                                     {"Tahoma", -11, false},
                                                     true,
                                                     {"Segoe Print", -16, false},
                                                     kNoFont,
                                                     false,
                                                     {"Segoe Print", -16, false}},
                                         InheritCase{"ThroughAPanelWithoutOne",
                                                     {"Segoe Print", -16, false},
                                                     true,
                                                     kNoFont,
                                                     kNoFont,
                                                     false,
                                                     {"Segoe Print", -16, false}},
                                         InheritCase{"FormsFontSetAfterTheLabel",
                                                     {"Segoe Print", -16, false},
                                                     true,
                                                     kNoFont,
                                                     kNoFont,
                                                     true,
                                                     {"Segoe Print", -16, false}}),
                         CaseName());

}  // namespace
}  // namespace conformance
