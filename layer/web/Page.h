#pragma once
// The page's side of the web front end (library.js, over page.js): the elements of the windows and
// widgets, the canvas of a container, the message boxes, and the queue of the player's input. Texts
// are UTF-8; places and sizes are layout pixels.

#include <cstdint>

// What an element stands for.
enum ElementKind { kFormElement = 1, kPanelElement, kMemoElement, kButtonElement, kEditElement };

// The player's input, as page.js queues it (PageEvent's type).
enum PageEventType {
  kNoEvent,
  kPointerDown,   // target: the container under the pointer (0: a widget); x, y in it; form
  kPointerUp,     // the same, where the pointer was let go
  kPointerMove,   // the same, where it hovers
  kPointerLeave,  // the pointer left the windows, or the press was taken away
  kKeyDown,       // form; key: a virtual key code; shift; target: the widget that had the focus, or 0
  kButtonClick,   // target: the button
  kTextInput,     // target: the edit field; its text is PageEventText
  kFocusIn,       // target: the element that got the page's focus (a form's or a widget's)
  kCloseBox,      // target: the form whose close box was pressed
  kStopRequest,   // the page is going away
  kRatioChange,   // the device pixel ratio or the windows' scale changed: paint everything again
  kPress,         // target: the accessible node that a screen reader pressed
};

struct PageEvent {
  std::int32_t type;
  std::int32_t target;
  std::int32_t form;
  std::int32_t x;
  std::int32_t y;
  std::int32_t key;
  std::int32_t shift;
  std::int32_t touch;  // the pointer is a finger or a pen
};

extern "C" {
void zw_make(int id, int kind, int parentId);
void zw_remove(int id);
void zw_bounds(int id, int left, int top, int width, int height);
void zw_visible(int id, int visible);
void zw_enabled(int id, int enabled);
void zw_font(int id, const char* face, int pixels, int bold);
void zw_text(int id, const char* text);
// The control's name, which the page keeps as the element's data-name for tests.
void zw_name(int id, const char* name);
void zw_looks(int id, std::uint32_t colour, int border);
void zw_caption(int id, const char* caption);
void zw_order(int id, int front);
void zw_reparent(int id, int parentId);
void zw_form_show(int id, int modal);
void zw_form_hide(int id);
void zw_form_inert(int id, int inert);
void zw_focus(int id);
// The memo's text; the caller frees it.
char* zw_memo_text(int id);
void zw_set_entry(int id, const char16_t* text, int length, int caret);
// The hint's tooltip beside an area of a container, and its end.
void zw_hint_show(int containerId, int left, int top, int width, int height, const char* text);
void zw_hint_hide();
void zw_box(const char* text, const char* caption);
void zw_boxes_close();
int zw_open(const char* address);
// Where a form's client area lies in the page, in CSS pixels.
void zw_client_rect(int id, std::int32_t* rect);

int zw_paint_begin(int id, int left, int top, int width, int height, std::uint32_t colour, int border);
void zw_rect(int left, int top, int width, int height, std::uint32_t fill, int filled, std::uint32_t outline,
             int outlined);
void zw_ellipse(int left, int top, int width, int height, std::uint32_t fill, int filled,
                std::uint32_t outline, int outlined);
void zw_focus_frame(int left, int top, int width, int height);
void zw_draw_text(int left, int top, int width, int height, const char* text, const char* face, int pixels,
                  int bold, std::uint32_t colour, int enabled);
void zw_picture(int left, int top, int width, int height, const char* file);
void zw_paint_end();
int zw_text_width(const char* text, const char* face, int pixels, int bold);
int zw_line_height(const char* face, int pixels, int bold);

// Waits until the page has input queued (the program sleeps meanwhile, the page runs).
void zw_wait();
// The next queued input into event, false when none is left.
int zw_next_event(PageEvent* event);
// The text of the last kTextInput, UTF-16, into room for size units; its length.
int zw_event_text(char16_t* text, int size);
void zw_ended();

// The accessible mirror: a node (id: its number in the tree) with its answers; element: the windowed
// control's own element, or 0 for one made for it in the holder's element, at its place there, after
// the nodes of a lower order; row: its row of a grid, or -1.
void zw_mirror_node(long id, int element, int holder, int order, int row, const char* role, const char* name,
                    const char* description, const char* shortcut, int invisible, int unavailable,
                    int focusable, int left, int top, int width, int height);
void zw_mirror_remove(long id);
void zw_mirror_focus(long id);
}
