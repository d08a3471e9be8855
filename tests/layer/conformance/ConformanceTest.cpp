// What the game relies on from the windowing layer, checked alike on each front end (the Qt one in the
// Linux build, the Win32 one under Wine, the null one without a screen): labels' captions, sizes, colours and
// clicks, images' pictures and clicks, which control a click reaches, the keys that the form previews, Tab,
// the pictures at each screen scale, and the message loop's status. Driver.h bridges what the front ends make
// differently.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "AnsiText.h"
#include "Application.h"
#include "CaseName.h"
#include "Dialogs.h"
#include "Driver.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "StdCtrls.h"

void PrintTo(const TRect& rect, std::ostream* out) {
  *out << "{" << rect.Left << ", " << rect.Top << ", " << rect.Width << " by " << rect.Height << "}";
}

namespace {

struct Spy {
  std::vector<TObject*> senders;
  TNotifyEvent Handler() {
    return [this](TObject* Sender) { senders.push_back(Sender); };
  }
};

bool Near(TColor pixel, TColor colour, int tolerance) {
  return std::abs(RedOf(pixel) - RedOf(colour)) <= tolerance &&
         std::abs(GreenOf(pixel) - GreenOf(colour)) <= tolerance &&
         std::abs(BlueOf(pixel) - BlueOf(colour)) <= tolerance;
}

int Count(const driver::Drawing& drawing, TColor colour, int tolerance) {
  int count = 0;
  for (const TColor pixel : drawing.pixels) count += Near(pixel, colour, tolerance);
  return count;
}

// The box around what is not white, or an empty one.
TRect Inked(const driver::Drawing& drawing) {
  int left = drawing.width, top = drawing.height, right = -1, bottom = -1;
  for (int y = 0; y < drawing.height; ++y)
    for (int x = 0; x < drawing.width; ++x)
      if (!Near(drawing.At(x, y), clWhite, 8)) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

class Conformance : public testing::Test {
 protected:
  void TearDown() override { driver::ResetScale(); }

  std::unique_ptr<TForm> form_{driver::NewForm(300, 200)};
};

// ---- labels

struct LabelSizeCase {
  const char* name;
  bool autoSize;
  TRect designed;
  // A point inside the designed bounds, away from the caption's text.
  int clickX;
  int clickY;
  bool keepsDesign;
};
void PrintTo(const LabelSizeCase& c, std::ostream* out) { *out << c.name; }

class LabelSize : public Conformance, public testing::WithParamInterface<LabelSizeCase> {};

// Set as a layout sets it (size first, caption last), before the form is first shown.
TEST_P(LabelSize, FixedSizeKeepsItsBoundsAndClickAreaAutoSizeFitsTheCaption) {
  const LabelSizeCase& c = GetParam();
  TLabel* label = driver::NewLabel(*form_);
  label->SetAutoSize(c.autoSize);
  label->SetBounds(c.designed.Left, c.designed.Top, c.designed.Width, c.designed.Height);
  label->SetFontHeight(-13);
  label->SetCaption("Koniec");
  Spy spy;
  label->OnClick = spy.Handler();
  driver::Show(*form_);
  const TRect bounds = label->BoundsRect();
  EXPECT_EQ(bounds.Left, c.designed.Left);
  EXPECT_EQ(bounds.Top, c.designed.Top);
  if (c.keepsDesign) {
    EXPECT_EQ(bounds, c.designed);
  } else {
    // Fitted to "Koniec" at 13 pixels: far smaller than the design, never empty.
    EXPECT_GT(bounds.Width, 10);
    EXPECT_LT(bounds.Width, c.designed.Width / 2);
    EXPECT_GT(bounds.Height, 8);
    EXPECT_LT(bounds.Height, c.designed.Height / 2);
  }
  driver::ClickAt(*form_, c.clickX, c.clickY);
  EXPECT_EQ(spy.senders.size(), c.keepsDesign ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(
    Conformance, LabelSize,
    testing::Values(
        // The main window's "Koniec": 44 by 23, a click below its text still ends the game.
        LabelSizeCase{"FixedSize", false, {152, 54, 44, 23}, 193, 58, true},
        LabelSizeCase{"AutoSize", true, {20, 20, 200, 120}, 200, 120, false}),
    CaseName());

struct LabelColourCase {
  const char* name;
  TColor colour;
};
void PrintTo(const LabelColourCase& c, std::ostream* out) { *out << c.name; }

class LabelColour : public Conformance, public testing::WithParamInterface<LabelColourCase> {};

// The score turns red at a record: the text itself is drawn in the font colour, and only in it.
TEST_P(LabelColour, CaptionIsDrawnInTheFontColour) {
  const TColor colour = GetParam().colour;
  TLabel* label = driver::NewLabel(*form_);
  label->SetBounds(10, 10, 10, 10);
  label->SetFontHeight(-24);
  label->SetCaption("Wynik 8");
  label->SetFontColor(colour);
  driver::Show(*form_);
  const driver::Drawing drawing = driver::Drawn(*label);
  EXPECT_GT(Count(drawing, colour, 40), 20);
  for (const TColor other : {clBlack, clRed, RGBColor(0, 0, 255)})
    if (other != colour) {
      EXPECT_EQ(Count(drawing, other, 40), 0) << "a pixel of another colour";
    }
}

INSTANTIATE_TEST_SUITE_P(Conformance, LabelColour,
                         testing::Values(LabelColourCase{"Black", clBlack}, LabelColourCase{"Red", clRed},
                                         LabelColourCase{"Blue", RGBColor(0, 0, 255)}),
                         CaseName());

// The instructions and the dialog's labels are small, in the layouts' handwriting face or its stand-in:
// their strokes still reach the font colour, not only greys around it.
TEST_F(Conformance, ASmallCaptionReachesItsFontColour) {
  TLabel* label = driver::NewLabel(*form_);
  label->SetFontName("Segoe Print");
  label->SetFontHeight(-11);
  label->SetCaption("Kliknij w grupę dwóch lub więcej kulek");
  driver::Show(*form_);
  EXPECT_GT(Count(driver::Drawn(*label), clBlack, 64), 60);
}

struct FaceAtScale {
  const char* name;
  const char* face;
  double scale;
};
void PrintTo(const FaceAtScale& c, std::ostream* out) { *out << c.name; }

class CaptionFaces : public Conformance, public testing::WithParamInterface<FaceAtScale> {
 protected:
  driver::Drawing DrawnCaption(int height, bool bold) {
    TLabel* label = driver::NewLabel(*form_);
    label->SetFontName(GetParam().face);
    label->SetFontHeight(height);
    label->SetFontBold(bold);
    label->SetCaption("Kliknij w grupę dwóch lub więcej kulek");
    driver::Show(*form_);
    return driver::Drawn(*label);
  }
};

// The dialog's labels, small in the layouts' faces, reach their font colour at every screen scale, as
// they do at 100 %.
TEST_P(CaptionFaces, ASmallCaptionReachesItsFontColourAtEveryScale) {
  if (!driver::SetScale(GetParam().scale)) GTEST_SKIP() << "this process draws at another scale";
  EXPECT_GT(Count(DrawnCaption(-11, false), clBlack, 64), 60);
}

// The score bar and the dialog's title are bold: solid strokes, a third of the caption's pixels or more
// in the font colour, where smoothed thin ones leave greys (about a fifth, as a regular weight looks).
TEST_P(CaptionFaces, ABoldCaptionIsSolid) {
  if (!driver::SetScale(GetParam().scale)) GTEST_SKIP() << "this process draws at another scale";
  const driver::Drawing drawing = DrawnCaption(-16, true);
  const int inked = static_cast<int>(drawing.pixels.size()) - Count(drawing, clWhite, 8);
  EXPECT_GE(3 * Count(drawing, clBlack, 64), inked) << inked << " pixels inked";
}

INSTANTIATE_TEST_SUITE_P(Conformance, CaptionFaces,
                         testing::Values(FaceAtScale{"Handwriting100", "Segoe Print", 1.0},
                                         FaceAtScale{"Handwriting125", "Segoe Print", 1.25},
                                         FaceAtScale{"Handwriting150", "Segoe Print", 1.5},
                                         FaceAtScale{"Handwriting200", "Segoe Print", 2.0},
                                         FaceAtScale{"Dialog100", "Tahoma", 1.0},
                                         FaceAtScale{"Dialog125", "Tahoma", 1.25},
                                         FaceAtScale{"Dialog150", "Tahoma", 1.5},
                                         FaceAtScale{"Dialog200", "Tahoma", 2.0}),
                         CaseName());

TEST_F(Conformance, LabelDrawsItsCaptionAndNothingWithoutOne) {
  TLabel* label = driver::NewLabel(*form_);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 120, 40);
  label->SetFontHeight(-20);
  driver::Show(*form_);
  EXPECT_EQ(Inked(driver::Drawn(*label)), TRect{});
  label->SetCaption("Nowa gra");
  const TRect inked = Inked(driver::Drawn(*label));
  EXPECT_GT(inked.Width, 20);
  EXPECT_GT(inked.Height, 5);
}

// ---- which control a click reaches

struct ClickCase {
  const char* name;
  bool upperIsLabel;
  bool upperHidden;
  int x;
  int y;
  int reached;  // 0 none, 1 the lower image, 2 the upper control
  // The lower image has the keyboard (a tab stop that Tab reached), as a command of the game can.
  bool lowerFocused;
};
void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ClickTarget : public Conformance, public testing::WithParamInterface<ClickCase> {};

// Two controls overlap: the later lies above; a hidden one is neither seen nor clicked.
TEST_P(ClickTarget, ReachesTheVisibleControlOnTop) {
  const ClickCase& c = GetParam();
  TImage* lower = driver::NewImage(*form_);
  lower->SetBounds(20, 20, 60, 60);
  driver::LoadProbePicture(*lower);
  lower->SetTag(7);
  Spy spy;
  lower->OnClick = spy.Handler();
  TObject* upper = nullptr;
  if (c.upperIsLabel) {
    TLabel* label = driver::NewLabel(*form_);
    label->SetAutoSize(false);
    label->SetBounds(50, 50, 60, 60);
    label->SetCaption("Rekordy");
    label->OnClick = spy.Handler();
    label->SetVisible(!c.upperHidden);
    upper = label;
  } else {
    TImage* image = driver::NewImage(*form_);
    image->SetBounds(50, 50, 60, 60);
    driver::LoadProbePicture(*image);
    image->SetTag(8);
    image->OnClick = spy.Handler();
    image->SetVisible(!c.upperHidden);
    upper = image;
  }
  if (c.lowerFocused) {
    lower->SetTabStop(true);
    form_->SetTabOrder({lower});
  }
  driver::Show(*form_);
  if (c.lowerFocused) {
    driver::PressKey(*form_, driver::kTab);
    ASSERT_EQ(form_->ActiveControl(), lower);
  }
  driver::ClickAt(*form_, c.x, c.y);
  const std::vector<TObject*> expected =
      c.reached == 0 ? std::vector<TObject*>{}
                     : std::vector<TObject*>{c.reached == 1 ? static_cast<TObject*>(lower) : upper};
  EXPECT_EQ(spy.senders, expected);
  // The game tells the balls apart by their tags.
  if (c.reached == 1 && !spy.senders.empty()) {
    EXPECT_EQ(static_cast<TImage*>(spy.senders.front())->Tag(), 7);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Conformance, ClickTarget,
    testing::Values(ClickCase{"ImageOverImage", false, false, 60, 60, 2, false},
                    ClickCase{"LabelOverImage", true, false, 60, 60, 2, false},
                    ClickCase{"LowerImageOutsideTheUpper", false, false, 30, 30, 1, false},
                    ClickCase{"HiddenImageIsNotClicked", false, true, 100, 100, 0, false},
                    ClickCase{"HiddenImageLetsTheClickThrough", false, true, 60, 60, 1, false},
                    ClickCase{"HiddenLabelLetsTheClickThrough", true, true, 60, 60, 1, false},
                    ClickCase{"LabelOverAnImageWithTheKeyboard", true, false, 60, 60, 2, true},
                    ClickCase{"ImageWithTheKeyboardOutsideTheLabel", true, false, 30, 30, 1, true}),
    CaseName());

// ---- the instructions: a memo with a button inside it, both hidden and disabled until shown

TEST_F(Conformance, AMemoAndItsButtonShownLaterKeepTheirTextAndTakeTheClicks) {
  auto* memo = new TMemo(form_.get());
  memo->SetBounds(10, 10, 200, 150);
  memo->SetText("Kliknij w grupę\nkolorowych kulek");
  auto* button = new TButton(form_.get());
  button->SetBounds(60, 100, 75, 25);
  button->SetCaption("OK");
  button->SetParent(memo);
  Spy spy;
  button->OnClick = spy.Handler();
  for (TControl* control : {static_cast<TControl*>(memo), static_cast<TControl*>(button)}) {
    control->SetEnabled(false);
    control->SetVisible(false);
  }
  driver::Show(*form_);
  // The button's place counts from the memo's corner.
  driver::ClickAt(*form_, 107, 122);
  EXPECT_TRUE(spy.senders.empty());
  for (TControl* control : {static_cast<TControl*>(memo), static_cast<TControl*>(button)}) {
    control->SetEnabled(true);
    control->SetVisible(true);
  }
  driver::ClickAt(*form_, 107, 122);
  EXPECT_EQ(spy.senders, std::vector<TObject*>{button});
  EXPECT_EQ(memo->Text(), "Kliknij w grupę\nkolorowych kulek");
}

// ---- the name field: one line of text

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

struct EntryCase {
  const char* name;
  std::u16string entered;
  const char* kept;              // UTF-8
  std::size_t limit = kNoLimit;  // of bytes in the ANSI code page
  // What a paste that keeps only the text's first line leaves, where that differs.
  const char* firstLineKept = nullptr;
};
void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class FieldEntry : public Conformance, public testing::WithParamInterface<EntryCase> {};

// Control characters that a paste brings, a key gives or the program sets are left out, and take no
// room in the limit: a name stays one line.
TEST_P(FieldEntry, LeavesOutControlCharacters) {
  const EntryCase& c = GetParam();
  auto* edit = new TEdit(form_.get());
  edit->SetBounds(10, 10, 177, 21);
  edit->SetMaxAnsiBytes(c.limit);
  form_->SetTabOrder({edit});
  driver::Show(*form_);
  edit->SetText(ToUtf8(c.entered));
  EXPECT_EQ(edit->Text(), c.kept) << "set";
  edit->SetText("");
  if (driver::Paste(*form_, c.entered)) {
    const bool firstLine = driver::PastesFirstLineOnly() && c.firstLineKept != nullptr;
    EXPECT_EQ(edit->Text(), firstLine ? c.firstLineKept : c.kept) << "pasted";
  }
  edit->SetText("");
  if (driver::Type(*form_, c.entered)) {
    EXPECT_EQ(edit->Text(), c.kept) << "typed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Conformance, FieldEntry,
    testing::Values(EntryCase{"TabAndLineFeed", u"Ala\tma\nkota", "Alamakota", kNoLimit, "Alama"},
                    EntryCase{"CarriageReturnAndLineFeed", u"Ala\r\nOla", "AlaOla", kNoLimit, "Ala"},
                    EntryCase{"StartOfHeadingAndDelete",
                              u"\x01"
                              u"Ala\x7F",
                              "Ala"},
                    EntryCase{"EscapeAndNextLine",
                              u"Ola\x1B"
                              u"\x85"
                              u"!",
                              "Ola!"},
                    EntryCase{"PolishLettersStay", u"Zażółć\tgęślą", "Zażółćgęślą"},
                    EntryCase{"ControlsTakeNoRoomInTheLimit", u"ab\tcd\nefg", "abcde", 5, "abcd"}),
    CaseName());

// ---- hints

struct HintCase {
  const char* name;
  bool showHint;
  bool changedAfterShown;
  const char* shown;
};
void PrintTo(const HintCase& c, std::ostream* out) { *out << c.name; }

class Hint : public Conformance, public testing::WithParamInterface<HintCase> {};

// A ball's hint is the points it would earn, shown while ShowHint is on, and new after every click.
TEST_P(Hint, TheImagesHintIsWhatTheMouseShows) {
  const HintCase& c = GetParam();
  TImage* image = driver::NewImage(*form_);
  image->SetBounds(40, 40, 30, 30);
  image->SetHint("6");
  image->SetShowHint(c.showHint);
  driver::Show(*form_);
  EXPECT_EQ(driver::HintShown(*form_, *image), c.showHint ? "6" : "");
  if (!c.changedAfterShown) return;
  image->SetHint("12");
  EXPECT_EQ(driver::HintShown(*form_, *image), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Conformance, Hint,
                         testing::Values(HintCase{"Shown", true, false, "6"},
                                         HintCase{"NotShownWithShowHintOff", false, false, ""},
                                         HintCase{"ChangedWhileShown", true, true, "12"}),
                         CaseName());

// A player without a mouse sees a ball's points when the game pops its hint up, until it goes as a
// hover's would.
enum class HintGoes { Hidden, MousePressed, HintChanged, ViewFreed };
struct PopUpCase {
  const char* name;
  HintGoes goes;
};
void PrintTo(const PopUpCase& c, std::ostream* out) { *out << c.name; }

class PopUp : public Conformance, public testing::WithParamInterface<PopUpCase> {};

TEST_P(PopUp, TheHintShowsWithoutTheMouseUntilItGoes) {
  TImage* image = driver::NewImage(*form_);
  image->SetBounds(40, 40, 30, 30);
  image->SetHint("6");
  TImage* silent = driver::NewImage(*form_);
  silent->SetBounds(100, 40, 30, 30);
  silent->SetHint("2");
  driver::Show(*form_);
  silent->PopUpHint();  // ShowHint is off: nothing to show
  EXPECT_EQ(TImage::HintPoppedUp(), nullptr);
  image->SetShowHint(true);
  image->PopUpHint();
  EXPECT_EQ(TImage::HintPoppedUp(), image);
  EXPECT_TRUE(driver::HintPoppedUp(*form_, "6"));
  switch (GetParam().goes) {
    case HintGoes::Hidden:
      TImage::HideHint();
      break;
    case HintGoes::MousePressed:
      driver::ClickAt(*form_, 250, 150);
      break;
    case HintGoes::HintChanged:
      image->SetHint("0");
      break;
    case HintGoes::ViewFreed:
      delete image;
      break;
  }
  EXPECT_EQ(TImage::HintPoppedUp(), nullptr);
  EXPECT_TRUE(driver::NoHintPoppedUp(*form_));
}

INSTANTIATE_TEST_SUITE_P(Conformance, PopUp,
                         testing::Values(PopUpCase{"Hidden", HintGoes::Hidden},
                                         PopUpCase{"MousePressed", HintGoes::MousePressed},
                                         PopUpCase{"HintChanged", HintGoes::HintChanged},
                                         PopUpCase{"ViewFreed", HintGoes::ViewFreed}),
                         CaseName());

// ---- the keyboard

struct KeyCase {
  const char* name;
  bool commandFocused;  // a tab stop has the keyboard
  bool inMessageBox;
  int key;
  bool formHears;
  bool commandClicked;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// A form whose OnKeyDown takes every key but Tab, and a command (a view that takes the keyboard).
class Keys : public Conformance, public testing::WithParamInterface<KeyCase> {
 protected:
  void SetUp() override {
    form_->OnKeyDown = [this](TObject*, int& Key) {
      if (Key == driver::kTab) return;
      heard_.push_back(Key);
      Key = 0;
    };
    command_->SetBounds(10, 10, 40, 30);
    command_->SetTabStop(true);
    command_->OnClick = spy_.Handler();
  }

  void Press(int key, bool inMessageBox) {
    if (inMessageBox)
      driver::WhileMessageBoxOpen(*form_, [&] { driver::PressKey(*form_, key); });
    else
      driver::PressKey(*form_, key);
  }

  void ExpectHeardAndClicked(const KeyCase& c) const {
    EXPECT_EQ(heard_, c.formHears ? std::vector<int>{c.key} : std::vector<int>{});
    EXPECT_EQ(spy_.senders.size(), c.commandClicked ? 1U : 0U);
  }

  std::vector<int> heard_;
  TImage* command_ = driver::NewImage(*form_);
  Spy spy_;
};

class KeyPreview : public Keys {};

// The board's keys reach the main form whatever has the keyboard, also while a TOP 10 box is open.
TEST_P(KeyPreview, FormHearsTheKeysItsFocusedControlLeaves) {
  const KeyCase& c = GetParam();
  form_->SetKeyPreview(true);
  form_->SetTabOrder({command_});
  driver::Show(*form_);
  if (c.commandFocused) driver::PressKey(*form_, driver::kTab);
  ASSERT_EQ(form_->ActiveControl(), c.commandFocused ? command_ : nullptr);
  Press(c.key, c.inMessageBox);
  ExpectHeardAndClicked(c);
}

INSTANTIATE_TEST_SUITE_P(
    Conformance, KeyPreview,
    testing::Values(KeyCase{"ArrowOnTheForm", false, false, vkLeft, true, false},
                    KeyCase{"LetterOnTheForm", false, false, 'N', true, false},
                    KeyCase{"ArrowLeftByACommand", true, false, vkDown, true, false},
                    KeyCase{"SpaceClicksTheCommand", true, false, vkSpace, false, true},
                    KeyCase{"EnterClicksTheCommand", true, false, vkReturn, false, true},
                    KeyCase{"ArrowWhileAMessageBoxIsOpen", false, true, vkRight, true, false},
                    KeyCase{"SpaceOnACommandWhileAMessageBoxIsOpen", true, true, vkSpace, false, true}),
    CaseName());

class KeysWithoutPreview : public Keys {};

// Without KeyPreview the form hears only the keys that come while it has the keyboard itself: it keeps
// the keyboard where no control takes it, and gives it to the first of its tab order as it is shown.
TEST_P(KeysWithoutPreview, FormHearsOnlyWhileItHasTheKeyboardItself) {
  const KeyCase& c = GetParam();
  command_->SetTabStop(c.commandFocused);
  if (c.commandFocused) form_->SetTabOrder({command_});
  driver::Show(*form_);
  ASSERT_EQ(form_->ActiveControl(), c.commandFocused ? command_ : nullptr);
  Press(c.key, c.inMessageBox);
  ExpectHeardAndClicked(c);
}

INSTANTIATE_TEST_SUITE_P(
    Conformance, KeysWithoutPreview,
    testing::Values(KeyCase{"LetterOnTheForm", false, false, 'N', true, false},
                    KeyCase{"ArrowOnTheFormWhileAMessageBoxIsOpen", false, true, vkLeft, true, false},
                    KeyCase{"ArrowLeftByACommandIsNotHeard", true, false, vkDown, false, false},
                    KeyCase{"SpaceClicksTheCommand", true, false, vkSpace, false, true}),
    CaseName());

// Tab walks the form's order (not the order the controls were made in), past hidden controls, and
// marks the control that has the keyboard; the form keeps the keyboard itself until the first Tab.
TEST_F(Conformance, TabWalksTheTabOrderAndMarksTheFocusedControl) {
  form_->SetKeyPreview(true);
  form_->OnKeyDown = [](TObject*, int&) {};
  std::vector<TImage*> images;
  for (int i = 0; i < 3; ++i) {
    TImage* image = driver::NewImage(*form_);
    image->SetBounds(10 + 60 * i, 10, 40, 30);
    image->SetTabStop(true);
    images.push_back(image);
  }
  form_->SetTabOrder({images[2], images[0], images[1]});
  images[1]->SetVisible(false);
  driver::Show(*form_);
  EXPECT_EQ(form_->ActiveControl(), nullptr);
  EXPECT_EQ(Inked(driver::Drawn(*images[2])), TRect{});
  const std::vector<TObject*> expected = {images[2], images[0], images[2]};
  std::vector<TObject*> walked;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    driver::PressKey(*form_, driver::kTab);
    walked.push_back(form_->ActiveControl());
  }
  EXPECT_EQ(walked, expected);
  // The focused control shows a mark about its edge, where its picture does not reach.
  EXPECT_GT(Inked(driver::Drawn(*images[2])).Width, 0);
  EXPECT_EQ(Inked(driver::Drawn(*images[0])), TRect{});
  form_->FocusForm();
  EXPECT_EQ(form_->ActiveControl(), nullptr);
}

// The contrast of two colours as the web's accessibility guidelines measure it, 1 to 21.
double Contrast(TColor a, TColor b) {
  const auto luminance = [](TColor colour) {
    const auto linear = [](int channel) {
      const double c = channel / 255.0;
      return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(RedOf(colour)) + 0.7152 * linear(GreenOf(colour)) +
           0.0722 * linear(BlueOf(colour));
  };
  const double lighter = std::max(luminance(a), luminance(b));
  const double darker = std::min(luminance(a), luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

// The mark of the control with the keyboard is a dotted frame, every other pixel of its edge, that stands
// out from the white window by at least 3:1, as the Windows build's DrawFocusRect draws it.
TEST_F(Conformance, TheFocusMarkIsADottedFrameOfAtLeastThreeToOneContrast) {
  form_->SetKeyPreview(true);
  form_->OnKeyDown = [](TObject*, int&) {};
  TImage* command = driver::NewImage(*form_);
  command->SetBounds(10, 10, 40, 30);
  command->SetTabStop(true);
  form_->SetTabOrder({command});
  driver::Show(*form_);
  driver::PressKey(*form_, driver::kTab);
  ASSERT_EQ(form_->ActiveControl(), command);
  const driver::Drawing drawing = driver::Drawn(*command);
  const TRect mark = Inked(drawing);
  ASSERT_GT(mark.Width, 4);
  for (const int y : {mark.Top, mark.Top + mark.Height - 1}) {
    int inked = 0;
    for (int x = mark.Left; x < mark.Left + mark.Width; ++x) {
      const TColor pixel = drawing.At(x, y);
      if (Near(pixel, clWhite, 8)) continue;
      ++inked;
      EXPECT_GE(Contrast(pixel, clWhite), 3.0) << "at " << x << ", " << y;
      if (x + 1 < mark.Left + mark.Width) {
        EXPECT_TRUE(Near(drawing.At(x + 1, y), clWhite, 8)) << "solid at " << x << ", " << y;
      }
    }
    EXPECT_GE(inked, mark.Width / 2 - 1) << "row " << y;
  }
}

// The game draws its own focus mark on the board only while the form itself has the keyboard: the form
// hears each move of the keyboard to a control and back.
TEST_F(Conformance, TheFormHearsTheKeyboardMoveToItsControlsAndBack) {
  form_->SetKeyPreview(true);
  form_->OnKeyDown = [](TObject*, int&) {};
  TImage* command = driver::NewImage(*form_);
  command->SetBounds(10, 10, 40, 30);
  command->SetTabStop(true);
  form_->SetTabOrder({command});
  driver::Show(*form_);
  std::vector<TObject*> heard;  // who has the keyboard at each move, a repetition left out
  form_->OnFocusChange = [this, &heard](TObject*) {
    if (heard.empty() || heard.back() != form_->ActiveControl()) heard.push_back(form_->ActiveControl());
  };
  driver::PressKey(*form_, driver::kTab);
  form_->FocusForm();
  EXPECT_EQ(heard, (std::vector<TObject*>{command, nullptr}));
}

// ---- pictures at each scale

struct ScaleCase {
  const char* name;
  double scale;
};
void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class Pictures : public Conformance, public testing::WithParamInterface<ScaleCase> {};

// The picture covers its layout size times the scale from the view's corner, drawn from the larger
// variant above 100 %, and smoothed where that one is shrunk (no stair-stepped edges).
void ExpectPictureDrawnAt(const driver::Drawing& drawing, double scale) {
  const auto device = [scale](int layout) { return static_cast<int>(layout * scale + 0.5); };
  EXPECT_NEAR(drawing.width, device(40), 1);
  const TRect inked = Inked(drawing);
  EXPECT_EQ(inked.Left, 0);
  EXPECT_EQ(inked.Top, 0);
  EXPECT_NEAR(inked.Width, device(30), 1);
  EXPECT_NEAR(inked.Height, device(20), 1);
  const TColor blue = RGBColor(0, 0, 255);
  const int blues = Count(drawing, blue, 40);
  if (scale == 1.0) {
    EXPECT_EQ(blues, 30 * 20);
    return;
  }
  EXPECT_EQ(blues, 0) << "the small picture scaled up";
  // Inside the picture, away from its edges: stripes kept one to one at 200 %, blended below.
  int pure = 0;
  int blended = 0;
  for (int y = 2; y < inked.Height - 2; ++y)
    for (int x = 2; x < inked.Width - 2; ++x) {
      const TColor pixel = drawing.At(x, y);
      if (Near(pixel, clRed, 30) || Near(pixel, RGBColor(0, 255, 0), 30))
        ++pure;
      else
        ++blended;
    }
  if (scale == 2.0) {
    EXPECT_EQ(blended, 0);
  } else {
    EXPECT_GT(blended, pure) << "shrunk without smoothing";
  }
}

TEST_P(Pictures, DrawnAtTheLayoutSizeTimesTheScaleFromTheBestSource) {
  const double scale = GetParam().scale;
  if (!driver::SetScale(scale)) GTEST_SKIP() << "this process draws at another scale";
  form_.reset(driver::NewForm(200, 100));
  TImage* image = driver::NewImage(*form_);
  image->SetBounds(12, 8, 40, 30);
  driver::LoadProbePicture(*image);
  driver::Show(*form_);
  ExpectPictureDrawnAt(driver::Drawn(*image), scale);
}

// A shown form whose screen changes its scale (moved to another monitor, or the setting changed) is
// laid out again at the new one: its pictures drawn at their size times that scale from the best
// source, its texts in fonts of that scale.
TEST_F(Conformance, AShownFormFollowsAChangeOfItsScreensScale) {
  form_.reset(driver::NewForm(200, 100));
  TImage* image = driver::NewImage(*form_);
  image->SetBounds(12, 8, 40, 30);
  driver::LoadProbePicture(*image);
  TLabel* label = driver::NewLabel(*form_);
  label->SetBounds(10, 60, 0, 0);
  label->SetFontHeight(-11);
  label->SetCaption("Zelbrin");
  driver::Show(*form_);
  const TRect before = Inked(driver::Drawn(*label));
  if (!driver::ChangeScale(*form_, 1.5)) GTEST_SKIP() << "this front end's scale is the process's";
  ExpectPictureDrawnAt(driver::Drawn(*image), 1.5);
  const TRect after = Inked(driver::Drawn(*label));
  EXPECT_NEAR(after.Height, before.Height * 1.5, 2) << "the caption kept its font";
  EXPECT_NEAR(after.Width, before.Width * 1.5, 3);
}

INSTANTIATE_TEST_SUITE_P(Conformance, Pictures,
                         testing::Values(ScaleCase{"Scale100", 1.0}, ScaleCase{"Scale125", 1.25},
                                         ScaleCase{"Scale150", 1.5}, ScaleCase{"Scale200", 2.0}),
                         CaseName());

// ---- the message loop

struct StatusCase {
  const char* name;
  int status;
};
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.name; }

// Last of all (instantiated last): a loop that has ended stays ended on the Win32 front end.
class RunStatus : public testing::TestWithParam<StatusCase> {};

// A loop that ends with a failure says so: the program's exit status is Run's.
TEST_P(RunStatus, RunReturnsTheLoopsStatus) {
  TForm* main = nullptr;
  Application->CreateForm(&main);
  ASSERT_NE(main, nullptr);
  driver::EndLoopWith(GetParam().status);
  EXPECT_EQ(Application->Run(), GetParam().status);
  delete main;
}

INSTANTIATE_TEST_SUITE_P(Conformance, RunStatus, testing::Values(StatusCase{"Failure", 3}), CaseName());

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the cases needs no windows (nor a display).
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  TApplication application(argc, argv);
  application.Initialize();
  return RUN_ALL_TESTS();
}
