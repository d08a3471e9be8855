// The form's own rules, checked alike on each front end: where Tab and the first focus take the
// keyboard.

#include <gtest/gtest.h>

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

}  // namespace
