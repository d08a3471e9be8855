#pragma once
// What every control of the layer offers besides its own settings, on top of the Qt widget it is.

#include <QRect>
#include <QString>
#include <string>

#include "Accessibility.h"
#include "Events.h"

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

template <class Widget>
class TControl : public Widget, public TObject {
 public:
  using Widget::Widget;

  void SetBounds(int left, int top, int width, int height) { this->setGeometry(left, top, width, height); }
  TRect BoundsRect() const {
    const QRect place = this->geometry();
    return {place.x(), place.y(), place.width(), place.height()};
  }
  // The control's own visibility, whether or not its window is shown yet.
  bool Visible() const { return !this->isHidden(); }
  // The form library's name for it, not an override of Qt's setVisible.
  void SetVisible(bool visible) { this->setVisible(visible); }  // NOLINT(bugprone-virtual-near-miss)
  bool Enabled() const { return this->isEnabled(); }
  void SetEnabled(bool enabled) { this->setEnabled(enabled); }
  std::string Name() const { return FromQString(this->objectName()); }
  void SetName(const std::string& name) { this->setObjectName(ToQString(name)); }
  // Below its siblings: they cover it.
  void SendToBack() { this->lower(); }
  void SetAccessibleName(const std::string& name) { this->setAccessibleName(ToQString(name)); }
  // Left out of what screen readers see.
  void SetAccessibleHidden(bool hidden) { this->setProperty(kAccessibleHidden, hidden); }
};
