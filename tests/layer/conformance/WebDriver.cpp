// The conformance suite's driver for the web front end, run in a page of its own (tests/web): the mouse
// and the keys are DOM events dispatched at the page's elements, which page.js queues as it queues the
// player's, and the program then runs the queue as its loop does; drawings are the pixels read back from
// the canvases. The suite's end is told in the page's title for the runner (conformance_test.py).

#include <emscripten.h>
#include <gtest/gtest.h>

#include <string>

#include "AccessibleTree.h"
#include "Application.h"
#include "Dialogs.h"
#include "Driver.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Native.h"
#include "StdCtrls.h"

void PumpEvents();
void MirrorWaiting();

namespace {

// The page's side of the driver.
EM_JS(int, zc_queued, (), { return ZelbrinPage.queue.length; });
// Queues an event that changes nothing, so that a loop about to start wakes once and runs its later
// actions.
EM_JS(void, zc_queue_nothing, (), { ZelbrinPage.queue.push({type : 0}); });
// The pointer (move: moved with no button down, else a press and release of the left button) at a point of an
// element's client area (layout pixels), on the element that the page finds there.
EM_JS(void, zc_pointer, (int move, int element, int x, int y), {
  var entry = ZelbrinPage.elements[element];
  var rect = entry.client.getBoundingClientRect();
  var ratio = rect.width / Math.max(1, entry.width);
  var at = {
    bubbles : true,
    cancelable : true,
    composed : true,
    clientX : rect.left + (x + 0.5) * ratio,
    clientY : rect.top + (y + 0.5) * ratio,
    pointerId : 1,
    pointerType : 'mouse',
    isPrimary : true,
    button : 0,
    buttons : 0
  };
  var target = document.elementFromPoint(at.clientX, at.clientY);
  if (!target) return;
  if (move) {
    target.dispatchEvent(new PointerEvent('pointermove', at));
    return;
  }
  target.dispatchEvent(new PointerEvent('pointerdown', Object.assign({}, at, {buttons : 1})));
  target.dispatchEvent(new PointerEvent('pointerup', at));
  target.dispatchEvent(new MouseEvent('click', at));
});
// A key pressed where a form's keyboard is: the page's focus when it is in the form's window, else
// the form's own element (a message box of the page may have the focus).
EM_JS(void, zc_key, (int form, const char* key), {
  var node = ZelbrinPage.elements[form].node;
  var target =
      node.contains(document.activeElement) ? document.activeElement : ZelbrinPage.elements[form].client;
  target.dispatchEvent(new KeyboardEvent(
      'keydown', {key : UTF8ToString(key), bubbles : true, cancelable : true, composed : true}));
});
// Text put in where a form's keyboard is, as the browser puts in what is typed (paste: 0, one
// character) or pasted (1): in place of the selection of the focused field, then its input event. False
// when the focus is on no field of the form.
EM_JS(int, zc_insert, (int form, const char16_t* text, int length, int paste), {
  var field = document.activeElement;
  if (!ZelbrinPage.elements[form].node.contains(field) || !field.matches('input, textarea')) return 0;
  var data = UTF16ToString(text, length * 2);
  field.setRangeText(data, field.selectionStart, field.selectionEnd, 'end');
  field.dispatchEvent(new InputEvent(
      'input', {bubbles : true, data : data, inputType : paste ? 'insertFromPaste' : 'insertText'}));
  return 1;
});
// An element's canvas: its backing store's size for a size of layout pixels, and its pixels (RGBA) of
// an area of layout pixels into pixels.
EM_JS(int, zc_canvas_pixels, (int element, int length, int vertical), {
  var entry = ZelbrinPage.elements[element];
  if (!entry || !entry.canvas) return 0;
  return vertical ? Math.round(length * entry.canvas.height / Math.max(1, entry.height))
                  : Math.round(length * entry.canvas.width / Math.max(1, entry.width));
});
EM_JS(void, zc_canvas_read, (int element, int left, int top, int width, int height, unsigned char* pixels), {
  var entry = ZelbrinPage.elements[element];
  var ratio = entry.canvas.width / Math.max(1, entry.width);
  var data = entry.canvas.getContext('2d')
                 .getImageData(Math.round(left * ratio), Math.round(top * ratio), width, height)
                 .data;
  HEAPU8.set(data, pixels);
});
// The hint's text while it shows, else ''; the caller frees it.
EM_JS(char*, zc_hint, (), {
  var hint = document.getElementById('zw-hint');
  var text = hint.hidden ? "" : hint.textContent;
  var size = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
// The OK of the last message box pressed.
EM_JS(void, zc_box_ok, (), {
  var boxes = document.querySelectorAll('.box .ok');
  if (boxes.length > 0) boxes[boxes.length - 1].click();
});
EM_JS(double, zc_ratio, (), { return window.devicePixelRatio || 1; });
// A form's window in the page, in the screen's pixels, into place (left, top, width, height).
EM_JS(void, zc_window_place, (int element, int* place), {
  var rect = ZelbrinPage.elements[element].node.getBoundingClientRect();
  var ratio = window.devicePixelRatio || 1;
  HEAP32[(place >> 2) + 0] = Math.round(rect.left * ratio);
  HEAP32[(place >> 2) + 1] = Math.round(rect.top * ratio);
  HEAP32[(place >> 2) + 2] = Math.round(rect.width * ratio);
  HEAP32[(place >> 2) + 3] = Math.round(rect.height * ratio);
});
EM_JS(void, zc_report, (const char* line), {
  document.title = UTF8ToString(line);
  console.log(document.title);
});

// Runs what the page has queued, as the loop does, and draws what that changed; never sleeps.
void RunQueued() {
  while (zc_queued() > 0) PumpEvents();
  PaintWaiting();
  MirrorWaiting();
}

// The DOM's name of a virtual key code.
std::string KeyName(int key) {
  switch (key) {
    case driver::kTab:
      return "Tab";
    case vkReturn:
      return "Enter";
    case vkEscape:
      return "Escape";
    case vkSpace:
      return " ";
    case vkLeft:
      return "ArrowLeft";
    case vkUp:
      return "ArrowUp";
    case vkRight:
      return "ArrowRight";
    case vkDown:
      return "ArrowDown";
    default:
      return std::string(1, static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key));
  }
}

// A region of an element's canvas, in its backing store's pixels: the region of layout pixels times
// the canvas's ratio.
driver::Drawing CanvasPixels(int element, const TRect& area) {
  PaintWaiting();
  driver::Drawing drawing{
      zc_canvas_pixels(element, area.Width, 0), zc_canvas_pixels(element, area.Height, 1), {}};
  if (drawing.width <= 0 || drawing.height <= 0) return {};
  const auto count = static_cast<std::size_t>(drawing.width) * static_cast<std::size_t>(drawing.height);
  std::vector<unsigned char> rgba(count * 4);
  zc_canvas_read(element, area.Left, area.Top, drawing.width, drawing.height, rgba.data());
  drawing.pixels.reserve(count);
  for (std::size_t i = 0; i < rgba.size(); i += 4)
    drawing.pixels.push_back(RGBColor(rgba[i], rgba[i + 1], rgba[i + 2]));
  return drawing;
}

// A painted control's pixels on its container's canvas.
driver::Drawing PaintedPixels(TControl& control) {
  const TControl* container = control.Parent();
  while (container != nullptr && container->native().id == 0) container = container->Parent();
  if (container == nullptr) return {};
  TRect area = control.BoundsRect();
  for (const TControl* between = control.Parent(); between != container; between = between->Parent()) {
    area.Left += between->BoundsRect().Left;
    area.Top += between->BoundsRect().Top;
  }
  return CanvasPixels(container->native().id, area);
}

// The suite's counts, in the page's title once it has run: "conformance: passed N, skipped N, failed N".
class TitleReport : public testing::EmptyTestEventListener {
  void OnTestProgramEnd(const testing::UnitTest& unit) override {
    const std::string title = "conformance: passed " + std::to_string(unit.successful_test_count()) +
                              ", skipped " + std::to_string(unit.skipped_test_count()) + ", failed " +
                              std::to_string(unit.failed_test_count());
    zc_report(title.c_str());
  }
};

const bool reported = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new TitleReport);
  return true;
}();

}  // namespace

namespace driver {

void Show(TForm& form) {
  form.Show();
  RunQueued();
}

void ClickAt(TForm& form, int x, int y) {
  zc_pointer(0, form.native().id, x, y);
  RunQueued();
}

void PressKey(TForm& form, int key) {
  zc_key(form.native().id, KeyName(key).c_str());
  RunQueued();
}

// A character beyond the first plane is one key: both of its units at once.
bool Type(TForm& form, const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool pair = text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size();
    if (zc_insert(form.native().id, text.data() + i, pair ? 2 : 1, 0) == 0) return false;
    i += pair ? 1 : 0;
    RunQueued();
  }
  return true;
}

bool Paste(TForm& form, const std::u16string& text) {
  if (zc_insert(form.native().id, text.data(), static_cast<int>(text.size()), 1) == 0) return false;
  RunQueued();
  return true;
}

bool PastesFirstLineOnly() { return false; }

std::string HintShown(TForm& form, TImage& image) {
  const TRect place = image.BoundsRect();
  zc_pointer(1, form.native().id, place.Left + place.Width / 2, place.Top + place.Height / 2);
  RunQueued();
  char* text = zc_hint();
  std::string shown(text);
  free(text);
  return shown;
}

bool HintPoppedUp(TForm&, const std::string& text) {
  char* shown = zc_hint();
  const bool same = text == shown && !text.empty();
  free(shown);
  return same;
}

bool NoHintPoppedUp(TForm&) {
  char* shown = zc_hint();
  const bool none = *shown == '\0';
  free(shown);
  return none;
}

// The page's box returns at once, open: during() runs with it on the page, then its OK closes it.
void WhileMessageBoxOpen(TForm&, const std::function<void()>& during) {
  ShowMessageBox("TOP 10", "Conformance");
  RunQueued();
  during();
  zc_box_ok();
  RunQueued();
}

// The page ends a loop only when the program asks it to; this asks it with the status, from inside the
// loop once it runs.
void EndLoopWith(int status) {
  AddLaterAction([status] {
    Application->native().exitCode = status;
    Application->Terminate();
  });
  zc_queue_nothing();
}

bool SetScale(double scale) { return zc_ratio() == scale; }

void ResetScale() {}

// The ratio is the browser's: a page cannot change it itself.
bool ChangeScale(TForm&, double) { return false; }

Drawing Drawn(TImage& image) { return PaintedPixels(image); }

Drawing Drawn(TLabel& label) { return PaintedPixels(label); }

Drawing Drawn(TPanel& panel) {
  return CanvasPixels(panel.native().id, {0, 0, panel.BoundsRect().Width, panel.BoundsRect().Height});
}

}  // namespace driver

// ---- for the shapes, the stacking of controls, the fonts and the change of scale with a place

namespace driver {

Drawing DrawnForm(TForm& form) {
  return CanvasPixels(form.native().id, {0, 0, form.BoundsRect().Width, form.BoundsRect().Height});
}

TRect WindowPlace(TForm& form) {
  TRect place{};
  zc_window_place(form.native().id, &place.Left);
  return place;
}

TRect ChangeScaleSuggesting(TForm&, double, int, int) { return {}; }
}  // namespace driver

// ---- screen readers
namespace driver {

std::vector<HeardNode> HeardTree(TForm&) { return {}; }

bool FoldsTitles() { return false; }

// ShowModal's loop wakes once on a queued event that changes nothing, and runs during() after it.
void WhileShownModally(TForm& form, const std::function<void()>& during) {
  AddLaterAction([&during] { during(); });
  zc_queue_nothing();
  form.ShowModal();
}

}  // namespace driver
