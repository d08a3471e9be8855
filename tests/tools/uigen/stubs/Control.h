#pragma once
// Stand-ins for the windowing layer, with the calls that generated layouts make: each keeps what it
// was given, so that a test can read back what setupUi did.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using TColor = std::uint32_t;
constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>(r) | static_cast<TColor>(g) << 8 | static_cast<TColor>(b) << 16;
}

class TObject {
 public:
  virtual ~TObject() = default;
};

class TControl : public TObject {
 public:
  explicit TControl(TControl* parent) : parent_(parent) {
    if (parent != nullptr) parent->children_.emplace_back(this);
  }
  void SetName(const std::string& name) { name_ = name; }
  void SetBounds(int left, int top, int width, int height) { bounds = {left, top, width, height}; }
  void SetVisible(bool on) { visible = on; }
  void SetEnabled(bool on) { enabled = on; }
  void SetAccessibleName(const std::string& name) { accessibleName = name; }
  void SetAccessibleHidden(bool hidden) { accessibleHidden = hidden; }

  std::string Name() const { return name_; }
  TControl* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<TControl>>& Children() const { return children_; }

  std::vector<int> bounds;
  bool visible = true;
  bool enabled = true;
  std::string accessibleName;
  bool accessibleHidden = false;

 private:
  std::string name_;
  TControl* parent_;
  std::vector<std::unique_ptr<TControl>> children_;
};

// Text and font of a control that has them; the font stays empty unless the layout sets it.
class TTextControl : public TControl {
 public:
  using TControl::TControl;
  void SetCaption(const std::string& text) { caption = text; }
  void SetFontName(const std::string& name) { fontName = name; }
  void SetFontBold(bool bold) { fontBold = bold; }
  void SetFontHeight(int height) { fontHeight = height; }
  void SetFontColor(TColor color) { fontColor = color; }

  std::string caption;
  std::string fontName;
  bool fontBold = false;
  int fontHeight = 0;
  TColor fontColor = 0;
};
