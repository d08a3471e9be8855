// The functions of Page.h: each hands its arguments, texts decoded, to the page's own code (page.js,
// the global ZelbrinPage), which keeps the elements, the canvases and the queue of input.

mergeInto(LibraryManager.library, {
  zw_make: function (id, kind, parentId) { ZelbrinPage.make(id, kind, parentId); },
  zw_remove: function (id) { ZelbrinPage.remove(id); },
  zw_bounds: function (id, left, top, width, height) { ZelbrinPage.bounds(id, left, top, width, height); },
  zw_visible: function (id, visible) { ZelbrinPage.visible(id, visible !== 0); },
  zw_enabled: function (id, enabled) { ZelbrinPage.enabled(id, enabled !== 0); },
  zw_font: function (id, face, pixels, bold) { ZelbrinPage.font(id, UTF8ToString(face), pixels, bold !== 0); },
  zw_text: function (id, text) { ZelbrinPage.text(id, UTF8ToString(text)); },
  zw_name: function (id, name) { ZelbrinPage.name(id, UTF8ToString(name)); },
  zw_looks: function (id, colour, border) { ZelbrinPage.looks(id, colour, border); },
  zw_caption: function (id, caption) { ZelbrinPage.caption(id, UTF8ToString(caption)); },
  zw_order: function (id, front) { ZelbrinPage.order(id, front !== 0); },
  zw_reparent: function (id, parentId) { ZelbrinPage.reparent(id, parentId); },
  zw_form_show: function (id, modal) { ZelbrinPage.showForm(id, modal !== 0); },
  zw_form_hide: function (id) { ZelbrinPage.hideForm(id); },
  zw_form_inert: function (id, inert) { ZelbrinPage.inertForm(id, inert !== 0); },
  zw_focus: function (id) { ZelbrinPage.focus(id); },
  zw_memo_text__deps: ['malloc'],
  zw_memo_text: function (id) {
    var text = ZelbrinPage.memoText(id);
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
  },
  zw_set_entry: function (id, text, length, caret) {
    ZelbrinPage.setEntry(id, UTF16ToString(text, length * 2), caret);
  },
  zw_hint_show: function (id, left, top, width, height, text) {
    ZelbrinPage.showHint(id, left, top, width, height, UTF8ToString(text));
  },
  zw_hint_hide: function () { ZelbrinPage.hideHint(); },
  zw_box: function (text, caption) { ZelbrinPage.box(UTF8ToString(text), UTF8ToString(caption)); },
  zw_boxes_close: function () { ZelbrinPage.closeBoxes(); },
  zw_open: function (address) { return ZelbrinPage.open(UTF8ToString(address)) ? 1 : 0; },
  zw_client_rect: function (id, rect) { ZelbrinPage.writeRect(ZelbrinPage.clientRect(id), rect); },

  zw_paint_begin: function (id, left, top, width, height, colour, border) {
    return ZelbrinPage.paintBegin(id, left, top, width, height, colour, border) ? 1 : 0;
  },
  zw_rect: function (left, top, width, height, fill, filled, outline, outlined) {
    ZelbrinPage.shape(false, left, top, width, height, filled ? fill : null, outlined ? outline : null);
  },
  zw_ellipse: function (left, top, width, height, fill, filled, outline, outlined) {
    ZelbrinPage.shape(true, left, top, width, height, filled ? fill : null, outlined ? outline : null);
  },
  zw_focus_frame: function (left, top, width, height) { ZelbrinPage.focusFrame(left, top, width, height); },
  zw_draw_text: function (left, top, width, height, text, face, pixels, bold, colour, enabled) {
    ZelbrinPage.drawText(left, top, width, height, UTF8ToString(text),
                         ZelbrinPage.fontOf(UTF8ToString(face), pixels, bold !== 0), colour, enabled !== 0);
  },
  zw_picture: function (left, top, width, height, file) {
    ZelbrinPage.picture(left, top, width, height, UTF8ToString(file));
  },
  zw_paint_end: function () { ZelbrinPage.paintEnd(); },
  zw_text_width: function (text, face, pixels, bold) {
    return ZelbrinPage.textWidth(UTF8ToString(text), ZelbrinPage.fontOf(UTF8ToString(face), pixels, bold !== 0));
  },
  zw_line_height: function (face, pixels, bold) {
    return ZelbrinPage.lineHeight(ZelbrinPage.fontOf(UTF8ToString(face), pixels, bold !== 0));
  },

  // The loop's sleep: the program unwinds here, and the page's next input rewinds it.
  zw_wait: function () {
    return Asyncify.handleSleep(function (wakeUp) { ZelbrinPage.sleep(wakeUp); });
  },
  zw_next_event: function (event) { return ZelbrinPage.nextEvent(event >> 2) ? 1 : 0; },
  zw_event_text: function (text, size) {
    var value = ZelbrinPage.eventText;
    if (size > 0) stringToUTF16(value, text, size * 2 + 2);
    return value.length;
  },
  zw_ended: function () { ZelbrinPage.ended(); },

  zw_mirror_node: function (id, element, holder, order, row, role, name, description, shortcut, invisible,
                            unavailable, focusable, left, top, width, height) {
    ZelbrinPage.mirrorNode({
      id: id, element: element, holder: holder, order: order, row: row, role: UTF8ToString(role),
      name: UTF8ToString(name), description: UTF8ToString(description), shortcut: UTF8ToString(shortcut),
      invisible: invisible !== 0, unavailable: unavailable !== 0, focusable: focusable !== 0,
      left: left, top: top, width: width, height: height,
    });
  },
  zw_mirror_remove: function (id) { ZelbrinPage.mirrorRemove(id); },
  zw_mirror_focus: function (id) { ZelbrinPage.mirrorFocus(id); },

  zw_store_read: function (path, buffer, size, failure, failureSize) {
    var result = ZelbrinPage.storeRead(UTF8ToString(path));
    if (result.failure) {
      stringToUTF8(result.failure, failure, failureSize);
      return -2;
    }
    if (result.bytes === null) return -1;
    for (var i = 0; i < result.bytes.length && i < size; ++i) HEAPU8[buffer + i] = result.bytes.charCodeAt(i);
    return result.bytes.length;
  },
  zw_store_write: function (path, data, size, failure, failureSize) {
    var bytes = '';
    for (var i = 0; i < size; ++i) bytes += String.fromCharCode(HEAPU8[data + i]);
    stringToUTF8(ZelbrinPage.storeWrite(UTF8ToString(path), bytes), failure, failureSize);
  },
});
