// The form's own rules, checked alike on each front end: where Tab and the first focus take the
// keyboard, a modal form above its owner, and closing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "CaseName.h"
#include "Driver.h"
#include "Form.h"
#include "Image.h"
#include "Shapes.h"

namespace {

// ---- Tab and the first focus

// What keeps the middle control of the walk from the keyboard: it lies in a panel.
struct BarrierCase {
  const char* name;
  void (*block)(TPanel& panel, TImage& image);
};
void PrintTo(const BarrierCase& c, std::ostream* out) { *out << c.name; }

class TabStops : public testing::TestWithParam<BarrierCase> {
 protected:
  // Three commands side by side, the middle one in a panel, blocked as the case says.
  void SetUp() override {
    auto* panel = new TPanel(form_.get());
    panel->SetBounds(70, 10, 60, 50);
    for (const int left : {10, 10, 140}) {
      TImage* image = images_.size() == 1 ? new TImage(panel) : driver::NewImage(*form_);
      image->SetBounds(left, 10, 40, 30);
      image->SetTabStop(true);
      images_.push_back(image);
    }
    GetParam().block(*panel, *images_[1]);
  }

  std::unique_ptr<TForm> form_{driver::NewForm(300, 200)};
  std::vector<TImage*> images_;
};

TEST_P(TabStops, TabPassesOverAControlThatCannotTakeTheKeyboard) {
  form_->SetKeyPreview(true);
  form_->OnKeyDown = [](TObject*, int&) {};
  form_->SetTabOrder({images_[0], images_[1], images_[2]});
  driver::Show(*form_);
  std::vector<TObject*> walked;
  for (int i = 0; i < 3; ++i) {
    driver::PressKey(*form_, driver::kTab);
    walked.push_back(form_->ActiveControl());
  }
  EXPECT_EQ(walked, (std::vector<TObject*>{images_[0], images_[2], images_[0]}));
}

TEST_P(TabStops, AShownFormGivesTheKeyboardToTheFirstControlThatCanTakeIt) {
  form_->SetTabOrder({images_[1], images_[2], images_[0]});
  driver::Show(*form_);
  EXPECT_EQ(form_->ActiveControl(), images_[2]);
}

INSTANTIATE_TEST_SUITE_P(
    Form, TabStops,
    testing::Values(BarrierCase{"PanelHidden", [](TPanel& panel, TImage&) { panel.SetVisible(false); }},
                    BarrierCase{"PanelDisabled", [](TPanel& panel, TImage&) { panel.SetEnabled(false); }},
                    BarrierCase{"Hidden", [](TPanel&, TImage& image) { image.SetVisible(false); }},
                    BarrierCase{"Disabled", [](TPanel&, TImage& image) { image.SetEnabled(false); }}),
    CaseName());

// ---- the modal stack and closing

class FormRules : public testing::Test {
 protected:
  // The first form made: the main form, which stays open (closing it would end the program).
  std::unique_ptr<TForm> form_{driver::NewForm(300, 200)};
};

// The owner takes no clicks while a modal form is above it, and has its input and its keyboard back,
// on the control that had it, once the modal form closes.
TEST_F(FormRules, AModalFormTakesTheInputFromItsOwnerUntilItCloses) {
  form_->SetKeyPreview(true);
  form_->OnKeyDown = [](TObject*, int&) {};
  TImage* command = driver::NewImage(*form_);
  command->SetBounds(10, 10, 40, 30);
  command->SetTabStop(true);
  int clicks = 0;
  command->OnClick = [&clicks](TObject*) { ++clicks; };
  form_->SetTabOrder({command});
  driver::Show(*form_);
  driver::PressKey(*form_, driver::kTab);
  ASSERT_EQ(form_->ActiveControl(), command);

  const std::unique_ptr<TForm> dialog(driver::NewForm(200, 100));
  int closes = 0;
  dialog->OnClose = [&closes](TObject*) { ++closes; };
  int clicksWhileModal = -1;
  driver::WhileShownModally(*dialog, [&] {
    driver::ClickAt(*form_, 20, 20);
    clicksWhileModal = clicks;
    dialog->Close();
  });
  EXPECT_EQ(clicksWhileModal, 0);
  EXPECT_FALSE(dialog->Showing());
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(form_->ActiveControl(), command);
  driver::ClickAt(*form_, 20, 20);
  EXPECT_EQ(clicks, 1);
}

// A modal form opened from another's loop gives back the input it took when it closes: the one below
// it takes clicks again, and the main form once that one closes too.
TEST_F(FormRules, ANestedModalFormGivesTheFormBelowItsInputBack) {
  driver::Show(*form_);
  const std::unique_ptr<TForm> lower(driver::NewForm(200, 100));
  const std::unique_ptr<TForm> upper(driver::NewForm(100, 50));
  TImage* command = driver::NewImage(*lower);
  command->SetBounds(10, 10, 40, 30);
  int clicks = 0;
  command->OnClick = [&clicks](TObject*) { ++clicks; };
  int clicksWhileUpper = -1;
  driver::WhileShownModally(*lower, [&] {
    driver::WhileShownModally(*upper, [&] {
      driver::ClickAt(*lower, 20, 20);
      clicksWhileUpper = clicks;
      upper->Close();
    });
    driver::ClickAt(*lower, 20, 20);
    lower->Close();
  });
  EXPECT_EQ(clicksWhileUpper, 0);
  EXPECT_EQ(clicks, 1);
}

// OnClose runs once: a Close from inside it, or after the form has closed, does nothing more.
TEST_F(FormRules, ASecondCloseWhileClosingDoesNothing) {
  driver::Show(*form_);
  const std::unique_ptr<TForm> other(driver::NewForm(200, 100));
  int closes = 0;
  other->OnClose = [&](TObject*) {
    ++closes;
    if (closes < 5) other->Close();
  };
  driver::Show(*other);
  other->Close();
  other->Close();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(other->Showing());
}

// A view that its own click releases stays, hidden, until the click is over, and is gone after it; the
// view below it takes the next click.
TEST_F(FormRules, AViewReleasedByItsOwnClickGoesOnceTheClickIsOver) {
  TImage* below = driver::NewImage(*form_);
  below->SetBounds(10, 10, 40, 30);
  int belowClicks = 0;
  below->OnClick = [&belowClicks](TObject*) { ++belowClicks; };
  TImage* view = driver::NewImage(*form_);
  view->SetBounds(10, 10, 40, 30);
  bool keptDuringClick = false;
  view->OnClick = [this, view, &keptDuringClick](TObject*) {
    view->Release();
    const std::vector<TControl*>& children = form_->Children();
    keptDuringClick = !view->Visible() && std::find(children.begin(), children.end(), view) != children.end();
  };
  driver::Show(*form_);
  driver::ClickAt(*form_, 20, 20);
  EXPECT_TRUE(keptDuringClick);
  EXPECT_EQ(form_->Children(), std::vector<TControl*>{below});
  driver::ClickAt(*form_, 20, 20);
  EXPECT_EQ(belowClicks, 1);
}

}  // namespace
