/*
 * Backs a panel with a QFrame, setting colour and border together on kLooks and leaving every
 * other aspect to the base class.
 */
#include "Native.h"

TPanel::Native::Native(TPanel& control)
    : TControl::Native(control, new ContainerView<QFrame>(control, ParentView(control.Parent()))),
      panel(control) {
  // Has Qt fill the frame with its palette's Window colour, which Apply sets.
  Frame().setAutoFillBackground(true);
}

void TPanel::Native::Apply(frontend::Aspect aspect) {
  if (aspect != frontend::Aspect::kLooks) {
    TControl::Native::Apply(aspect);
    return;
  }
  QPalette colours = Frame().palette();
  colours.setColor(QPalette::Window, ToQColor(panel.Color()));
  Frame().setPalette(colours);
  Frame().setFrameStyle(panel.BorderStyle() == bsSingle ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
  Frame().setLineWidth(1);
}
