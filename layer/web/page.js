// The web front end's side in the page (the program, built from the C++ sources, calls it through
// library.js): the windows and widgets as elements, the canvases the painted controls are drawn on,
// the message boxes and hints, the queue of the player's input that wakes the program, the accessible
// mirror, and the file store in the page's local storage. The program starts once the fonts and the
// pictures that the page names (ZelbrinPage.fontFaces, pictureFiles) have loaded, so that texts are
// measured in the faces they are drawn in. The page gives #desk for the windows, #zw-hint, the
// #zw-box template of a message box, and #ended for the end of the program.
'use strict';

var ZelbrinPage = {
  elements: {},     // element number -> { kind, node, client, canvas, width, height }
  queue: [],
  wakeUp: null,
  eventText: '',
  settingFocus: false,
  active: null,     // the form element that has the keyboard
  main: null,       // the first form made: the main window, whose caption is the page's title
  scale: 1,         // the windows' scale: below 1 on a viewport narrower than the main window
  pictures: {},     // file -> loaded Image of the current ratio's variant
  pictureFiles: [], // the pictures the program draws, loaded before it starts
  fontFaces: [],    // the faces it measures, as CSS font values
  boxes: [],
  hint: null,
  ctx: null,
  measures: {},

  // The input queue: the program takes it when it wakes, at once if it sleeps now.
  post: function (event) {
    // A ratio that changed without the media query's telling (as under emulation) is taken at the next input.
    if (this.shownRatio && (window.devicePixelRatio || 1) !== this.shownRatio) this.rescale();
    this.queue.push(event);
    if (this.wakeUp) {
      var wakeUp = this.wakeUp;
      this.wakeUp = null;
      wakeUp();
    }
  },
  sleep: function (wakeUp) {
    // The first sleep comes once the main window is drawn: the moment its first board is there.
    if (!this.drawn) {
      this.drawn = true;
      performance.mark('zelbrin-first-board');
    }
    if (this.queue.length > 0) wakeUp(); else this.wakeUp = wakeUp;
  },
  nextEvent: function (at) {
    var event = this.queue.shift();
    if (!event) return false;
    var fields = [event.type, event.target || 0, event.form || 0, event.x || 0, event.y || 0,
                  event.key || 0, event.shift ? 1 : 0, event.touch ? 1 : 0];
    for (var i = 0; i < fields.length; ++i) HEAP32[at + i] = fields[i];
    this.eventText = event.text || '';
    return true;
  },

  // Elements.
  make: function (id, kind, parentId) {
    var entry = { kind: kind, width: 0, height: 0 };
    var node;
    if (kind === 1) {
      node = document.createElement('section');
      node.className = 'window';
      node.hidden = true;
      var bar = document.createElement('div');
      bar.className = 'titlebar';
      bar.innerHTML = '<span class="title"></span><button class="close" type="button" tabindex="-1" aria-label="Zamknij">\u00d7</button>';
      node.appendChild(bar);
      entry.client = document.createElement('div');
      entry.client.className = 'client';
      entry.client.tabIndex = -1;
      node.appendChild(entry.client);
      document.getElementById('desk').appendChild(node);
      if (!this.main) {
        this.main = node;
        node.classList.add('main');
      }
    } else {
      if (kind === 2) {
        node = document.createElement('div');
        node.className = 'panel';
      } else if (kind === 3) {
        node = document.createElement('div');
        node.className = 'memo';
        entry.input = document.createElement('textarea');
        entry.input.spellcheck = false;
        entry.input.dataset.zw = id;
        node.appendChild(entry.input);
      } else if (kind === 4) {
        node = document.createElement('button');
        node.type = 'button';
        node.className = 'button';
      } else {
        node = document.createElement('input');
        node.type = 'text';
        node.className = 'edit';
        node.spellcheck = false;
        node.autocomplete = 'off';
      }
      entry.client = node;
      this.elements[parentId].client.appendChild(node);
    }
    if (kind === 1 || kind === 2) {
      entry.canvas = document.createElement('canvas');
      entry.canvas.className = 'paint';
      entry.canvas.setAttribute('aria-hidden', 'true');
      entry.canvas.dataset.zw = id;
      entry.client.insertBefore(entry.canvas, entry.client.firstChild);
    }
    node.id = 'zw-' + id;
    node.dataset.zw = id;
    entry.client.dataset.zw = id;
    entry.node = node;
    this.elements[id] = entry;
  },
  remove: function (id) {
    var entry = this.elements[id];
    if (!entry) return;
    if (entry.node === this.active) this.active = null;
    entry.node.remove();
    delete this.elements[id];
  },
  bounds: function (id, left, top, width, height) {
    var entry = this.elements[id];
    entry.width = width;
    entry.height = height;
    var box = entry.kind === 1 ? entry.client : entry.node;
    if (entry.kind !== 1) {
      box.style.left = left + 'px';
      box.style.top = top + 'px';
    }
    box.style.width = width + 'px';
    box.style.height = height + 'px';
    if (entry.canvas) this.sizeCanvas(entry);
    if (entry.kind === 1 && !entry.node.hidden) this.place(entry);
  },
  visible: function (id, visible) {
    var node = this.elements[id].node;
    if (!visible && node.contains(document.activeElement)) this.focusQuietly(this.formOf(node).client);
    node.hidden = !visible;
  },
  enabled: function (id, enabled) {
    var entry = this.elements[id];
    (entry.input || entry.node).disabled = !enabled;
  },
  font: function (id, face, pixels, bold) {
    var style = this.elements[id].node.style;
    style.fontFamily = '"' + face + '", sans-serif';
    style.fontSize = pixels + 'px';
    style.fontWeight = bold ? 'bold' : 'normal';
  },
  text: function (id, text) {
    var entry = this.elements[id];
    if (entry.kind === 4) entry.node.textContent = text;
    else (entry.input || entry.node).value = text;
  },
  name: function (id, name) { this.elements[id].node.dataset.name = name; },
  looks: function () {},
  caption: function (id, caption) {
    var entry = this.elements[id];
    entry.node.querySelector('.title').textContent = caption;
    entry.node.setAttribute('aria-label', caption);
    if (entry.node === this.main) document.title = caption;
  },
  order: function (id, front) {
    var node = this.elements[id].node;
    var parent = node.parentNode;
    if (front) parent.appendChild(node);
    else parent.insertBefore(node, parent.querySelector(':scope > canvas').nextSibling);
  },
  reparent: function (id, parentId) { this.elements[parentId].client.appendChild(this.elements[id].node); },
  formOf: function (node) {
    var form = node.closest('.window');
    return form ? this.elements[form.dataset.zw] : null;
  },

  // Windows: the main one centred in the page, the others centred over it.
  showForm: function (id, modal) {
    var entry = this.elements[id];
    entry.node.hidden = false;
    if (modal) {
      entry.node.setAttribute('role', 'dialog');
      entry.node.setAttribute('aria-modal', 'true');
    }
    this.place(entry);
    this.active = entry.node;
  },
  hideForm: function (id) {
    var entry = this.elements[id];
    entry.node.hidden = true;
    if (this.active === entry.node) this.active = this.main;
  },
  inertForm: function (id, inert) { this.elements[id].node.inert = inert; },
  place: function (entry) {
    var node = entry.node;
    node.style.transform = 'scale(' + this.scale + ')';
    var width = node.offsetWidth * this.scale;
    var height = node.offsetHeight * this.scale;
    var left, top;
    if (node === this.main || !this.main) {
      left = (innerWidth - width) / 2;
      top = (innerHeight - height) / 2;
    } else {
      var main = this.main.getBoundingClientRect();
      left = main.left + (main.width - width) / 2;
      top = main.top + (main.height - height) / 2;
    }
    node.style.left = Math.max(0, Math.round(left + scrollX)) + 'px';
    node.style.top = Math.max(0, Math.round(top + scrollY)) + 'px';
  },
  focus: function (id) {
    var entry = this.elements[id];
    if (!entry) return;
    this.focusQuietly(entry.input || entry.client);
    var form = this.formOf(entry.node);
    if (form) this.active = form.node;
  },
  focusQuietly: function (node) {
    if (document.activeElement === node) return;
    this.settingFocus = true;
    try { node.focus({ preventScroll: true }); } finally { this.settingFocus = false; }
  },
  memoText: function (id) { return this.elements[id].input.value.replace(/\r\n?/g, '\n'); },
  setEntry: function (id, text, caret) {
    var input = this.elements[id].node;
    input.value = text;
    input.setSelectionRange(caret, caret);
  },
  clientRect: function (id) {
    var entry = this.elements[id];
    var rect = entry ? entry.client.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    return rect;
  },
  writeRect: function (rect, at) {
    var values = [rect.left, rect.top, rect.width, rect.height];
    for (var i = 0; i < 4; ++i) HEAP32[(at >> 2) + i] = Math.round(values[i]);
  },

  // Hints: the tooltip below the area of the container.
  showHint: function (id, left, top, width, height, text) {
    var entry = this.elements[id];
    if (!entry) return;
    var hint = document.getElementById('zw-hint');
    var rect = entry.client.getBoundingClientRect();
    var ratio = rect.width / Math.max(1, entry.width);
    hint.textContent = text;
    hint.hidden = false;
    hint.style.left = Math.round(rect.left + scrollX + (left + width / 2) * ratio) + 'px';
    hint.style.top = Math.round(rect.top + scrollY + (top + height) * ratio + 4) + 'px';
  },
  hideHint: function () { document.getElementById('zw-hint').hidden = true; },

  // Message boxes: each one a little below and right of the last; the windows stay usable.
  box: function (text, caption) {
    var node = document.getElementById('zw-box').content.firstElementChild.cloneNode(true);
    node.querySelector('.title').textContent = caption;
    node.setAttribute('aria-label', caption);
    node.querySelector('.text').textContent = text;
    var self = this;
    var close = function () { self.closeBox(node); };
    node.querySelector('.close').addEventListener('click', close);
    node.querySelector('.ok').addEventListener('click', close);
    node.addEventListener('keydown', function (event) {
      if (event.key === 'Escape') close();
    });
    document.getElementById('desk').appendChild(node);
    var main = this.main.getBoundingClientRect();
    var step = 24 * this.boxes.length;
    node.style.transform = 'scale(' + this.scale + ')';
    node.style.left = Math.round(main.left + scrollX + (main.width - node.offsetWidth * this.scale) / 2 + step) + 'px';
    node.style.top = Math.round(main.top + scrollY + (main.height - node.offsetHeight * this.scale) / 2 + step) + 'px';
    this.boxes.push(node);
    this.focusQuietly(node.querySelector('.ok'));
  },
  closeBox: function (node) {
    node.remove();
    this.boxes = this.boxes.filter(function (box) { return box !== node; });
    if (this.boxes.length === 0 && this.active) this.focusQuietly(this.elements[this.active.dataset.zw].client);
  },
  closeBoxes: function () {
    this.boxes.forEach(function (box) { box.remove(); });
    this.boxes = [];
  },
  open: function (address) { return window.open(address, '_blank', 'noopener') !== undefined; },

  // The canvases: a backing store of the screen's pixels, drawn in layout pixels.
  ratio: function () { return (window.devicePixelRatio || 1) * this.scale; },
  sizeCanvas: function (entry) {
    var ratio = this.ratio();
    entry.canvas.width = Math.max(1, Math.round(entry.width * ratio));
    entry.canvas.height = Math.max(1, Math.round(entry.height * ratio));
    entry.canvas.style.width = entry.width + 'px';
    entry.canvas.style.height = entry.height + 'px';
  },
  colour: function (colour) {
    return 'rgb(' + (colour & 255) + ',' + ((colour >> 8) & 255) + ',' + ((colour >> 16) & 255) + ')';
  },
  paintBegin: function (id, left, top, width, height, colour, border) {
    var entry = this.elements[id];
    if (!entry || !entry.canvas) return false;
    var ctx = entry.canvas.getContext('2d');
    var ratio = entry.canvas.width / Math.max(1, entry.width);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.save();
    ctx.beginPath();
    ctx.rect(left, top, width, height);
    ctx.clip();
    ctx.fillStyle = this.colour(colour);
    ctx.fillRect(left, top, width, height);
    if (border) {
      ctx.strokeStyle = '#000';
      ctx.lineWidth = 1;
      ctx.strokeRect(0.5, 0.5, entry.width - 1, entry.height - 1);
    }
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    this.ctx = ctx;
    return true;
  },
  paintEnd: function () {
    this.ctx.restore();
    this.ctx = null;
  },
  shape: function (round, left, top, width, height, fill, outline) {
    var ctx = this.ctx;
    ctx.beginPath();
    if (round) ctx.ellipse(left + width / 2, top + height / 2, Math.max(0, width / 2 - 0.5), Math.max(0, height / 2 - 0.5), 0, 0, 2 * Math.PI);
    else ctx.rect(left + 0.5, top + 0.5, width - 1, height - 1);
    if (fill !== null) {
      ctx.fillStyle = this.colour(fill);
      if (round) ctx.fill(); else ctx.fillRect(left, top, width, height);
    }
    if (outline !== null) {
      ctx.strokeStyle = this.colour(outline);
      ctx.lineWidth = 1;
      ctx.stroke();
    }
  },
  focusFrame: function (left, top, width, height) {
    var ctx = this.ctx;
    ctx.save();
    ctx.globalCompositeOperation = 'difference';
    ctx.fillStyle = '#fff';
    for (var x = 0; x < width; x += 2) {
      ctx.fillRect(left + x, top, 1, 1);
      ctx.fillRect(left + x, top + height - 1, 1, 1);
    }
    for (var y = 2; y < height - 1; y += 2) {
      ctx.fillRect(left, top + y, 1, 1);
      ctx.fillRect(left + width - 1, top + y, 1, 1);
    }
    ctx.restore();
  },
  fontOf: function (face, pixels, bold) { return (bold ? 'bold ' : '') + pixels + 'px "' + face + '"'; },
  measure: function (font) {
    var known = this.measures[font];
    if (known) return known;
    var ctx = this.measuring || (this.measuring = document.createElement('canvas').getContext('2d'));
    ctx.font = font;
    var metrics = ctx.measureText('Hg');
    known = { ascent: metrics.fontBoundingBoxAscent, line: Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) };
    this.measures[font] = known;
    return known;
  },
  lines: function (text) { return text.replace(/\t/g, '        ').split('\n'); },
  textWidth: function (text, font) {
    var ctx = this.measuring || (this.measuring = document.createElement('canvas').getContext('2d'));
    ctx.font = font;
    return Math.ceil(Math.max.apply(null, this.lines(text).map(function (line) { return ctx.measureText(line).width; })));
  },
  lineHeight: function (font) { return this.measure(font).line; },
  drawText: function (left, top, width, height, text, font, colour, enabled) {
    var ctx = this.ctx;
    var metrics = this.measure(font);
    ctx.save();
    ctx.beginPath();
    ctx.rect(left, top, width, height);
    ctx.clip();
    ctx.font = font;
    ctx.textBaseline = 'alphabetic';
    var lines = this.lines(text);
    var draw = function (dx, style) {
      ctx.fillStyle = style;
      for (var i = 0; i < lines.length; ++i) ctx.fillText(lines[i], left + dx, top + dx + metrics.ascent + i * metrics.line);
    };
    if (enabled) {
      draw(0, this.colour(colour));
    } else {
      draw(1, '#fff');
      draw(0, '#a0a0a0');
    }
    ctx.restore();
  },
  variant: function (file) {
    return this.ratio() > 1 ? file.replace(/(\.[a-z]+)$/, '@2x$1') : file;
  },
  // A picture at its own layout size (the large variant's is half its pixels) from the view's corner,
  // cut to the view, as on the desktop.
  picture: function (left, top, width, height, file) {
    var image = this.pictures[file];
    if (!image || !image.complete || image.naturalWidth === 0) return;
    var variant = this.largePictures ? 2 : 1;
    this.ctx.save();
    this.ctx.beginPath();
    this.ctx.rect(left, top, width, height);
    this.ctx.clip();
    this.ctx.drawImage(image, left, top, image.naturalWidth / variant, image.naturalHeight / variant);
    this.ctx.restore();
  },
  // The fonts and pictures that the program needs from its start, asked for once, as early as the page
  // names them; resolves when all have come.
  preload: function () {
    if (!this.preloaded) {
      this.preloaded = Promise.all(this.fontFaces.map(function (face) { return document.fonts.load(face); })
        .concat([this.loadPictures()]));
    }
    return this.preloaded;
  },
  // Loads each picture's variant for the current ratio; resolves when all have come.
  loadPictures: function () {
    var self = this;
    this.largePictures = this.ratio() > 1;
    return Promise.all(this.pictureFiles.map(function (file) {
      var image = new Image();
      image.src = self.variant(file);
      return image.decode().catch(function () {}).then(function () { self.pictures[file] = image; });
    }));
  },

  // The score store: one entry per file, a character for each byte.
  storeRead: function (path) {
    var value;
    try {
      value = window.localStorage.getItem(path);
    } catch (error) {
      return { bytes: null, failure: 'the page may not use its storage (' + error.name + ')' };
    }
    if (value !== null && /[^\u0000-\u00ff]/.test(value)) return { bytes: null, failure: 'the stored table is not bytes' };
    return { bytes: value, failure: '' };
  },
  storeWrite: function (path, bytes) {
    try {
      window.localStorage.setItem(path, bytes);
      return '';
    } catch (error) {
      return 'the page may not use its storage (' + error.name + ')';
    }
  },

  // The accessible mirror (Mirror.cpp): an element for each node of the shared tree that has none.
  mirror: {},
  mirrorNode: function (node) {
    var holder = this.elements[node.holder];
    if (!holder) return;
    var element;
    if (node.element) {
      var entry = this.elements[node.element];
      if (!entry) return;
      element = entry.input || entry.node;
      element.dataset.order = node.order;
      if (node.role === 'grid' || node.role === 'group') element.setAttribute('role', node.role);
      if (node.name && node.name !== element.textContent) element.setAttribute('aria-label', node.name);
    } else {
      element = this.mirror[node.id];
      if (!element) {
        element = document.createElement('div');
        element.className = 'node';
        element.dataset.node = node.id;
        this.mirror[node.id] = element;
      }
      element.dataset.order = node.order;
      if (node.role === 'text') {
        element.setAttribute('aria-live', 'polite');
        element.textContent = node.name;
      } else {
        element.setAttribute('role', node.role);
        element.setAttribute('aria-label', node.name);
      }
      if (node.role === 'button' || node.role === 'gridcell') element.setAttribute('aria-disabled', String(node.unavailable || node.invisible));
      if (node.focusable) element.tabIndex = -1; else element.removeAttribute('tabindex');
      element.hidden = node.invisible && node.role !== 'gridcell';
      element.style.left = node.left + 'px';
      element.style.top = node.top + 'px';
      element.style.width = node.width + 'px';
      element.style.height = node.height + 'px';
      var container = node.row >= 0 ? this.gridRow(holder, node.row) : holder.client;
      if (element.parentNode !== container) this.insertOrdered(container, element);
    }
    if (node.description) element.setAttribute('aria-description', node.description); else element.removeAttribute('aria-description');
    if (node.shortcut) element.setAttribute('aria-keyshortcuts', node.shortcut); else element.removeAttribute('aria-keyshortcuts');
  },
  gridRow: function (holder, row) {
    holder.rows = holder.rows || [];
    while (holder.rows.length <= row) {
      var element = document.createElement('div');
      element.setAttribute('role', 'row');
      holder.client.appendChild(element);
      holder.rows.push(element);
    }
    return holder.rows[row];
  },
  insertOrdered: function (container, element) {
    var order = Number(element.dataset.order);
    var next = null;
    for (var child = container.firstElementChild; child; child = child.nextElementSibling) {
      if (child !== element && child.dataset.order && Number(child.dataset.order) > order) {
        next = child;
        break;
      }
    }
    container.insertBefore(element, next);
  },
  mirrorRemove: function (id) {
    if (this.mirror[id]) this.mirror[id].remove();
    delete this.mirror[id];
  },
  mirrorFocus: function (id) {
    if (this.mirror[id] && this.mirror[id].tabIndex === -1) this.focusQuietly(this.mirror[id]);
  },

  ended: function () {
    document.getElementById('desk').hidden = true;
    document.getElementById('zw-hint').hidden = true;
    var ended = document.getElementById('ended');
    ended.hidden = false;
    var button = ended.querySelector('button');
    if (button) button.focus();
  },

  // The windows' scale and the canvases' pixels follow the viewport and the screen.
  rescale: function () {
    var scale = Math.min(1, innerWidth / Math.max(1, this.mainWidth()));
    this.scale = scale;
    this.shownRatio = window.devicePixelRatio || 1;
    var self = this;
    Object.keys(this.elements).forEach(function (id) {
      var entry = self.elements[id];
      if (entry.canvas) self.sizeCanvas(entry);
      if (entry.kind === 1 && !entry.node.hidden) self.place(entry);
    });
    var repaint = function () { self.post({ type: 11 }); };
    if (this.largePictures !== (this.ratio() > 1)) this.loadPictures().then(repaint); else repaint();
  },
  mainWidth: function () { return this.main ? this.main.offsetWidth : 0; },
  watchRatio: function () {
    var self = this;
    var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () {
      self.rescale();
      self.watchRatio();
    }, { once: true });
  },
};

// The player's input, queued for the program.
(function () {
  var page = ZelbrinPage;
  var keys = { ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Enter: 13, Escape: 27, ' ': 32, Tab: 9 };
  var widgetOf = function (node) { return node.matches('input, textarea, button.button') ? Number(node.dataset.zw) : 0; };
  var formId = function (node) {
    var form = node.closest('.window');
    return form && form.dataset.zw ? Number(form.dataset.zw) : 0;
  };
  // A pointer's place in the container whose canvas it is over, in layout pixels.
  var pointer = function (type, event) {
    var canvas = event.target.closest ? event.target.closest('canvas.paint') : null;
    var form = formId(event.target);
    if (!form) return;
    var message = { type: type, form: form, touch: event.pointerType !== 'mouse' };
    if (canvas) {
      var entry = page.elements[canvas.dataset.zw];
      var rect = canvas.getBoundingClientRect();
      message.target = Number(canvas.dataset.zw);
      message.x = Math.floor((event.clientX - rect.left) * entry.width / rect.width);
      message.y = Math.floor((event.clientY - rect.top) * entry.height / rect.height);
    }
    page.post(message);
  };
  var desk = document.getElementById('desk');
  desk.addEventListener('pointerdown', function (event) {
    if (event.button !== 0) return;
    if (event.target.matches('canvas.paint')) {
      event.preventDefault();
      event.target.setPointerCapture(event.pointerId);
      var form = page.formOf(event.target);
      if (form && document.activeElement !== form.client && !form.client.contains(document.activeElement)) form.client.focus({ preventScroll: true });
      else if (form && document.activeElement !== form.client && document.activeElement.matches('input, textarea')) form.client.focus({ preventScroll: true });
    }
    pointer(1, event);
  });
  desk.addEventListener('pointerup', function (event) { if (event.button === 0) pointer(2, event); });
  desk.addEventListener('pointermove', function (event) {
    if (event.pointerType === 'mouse' && event.buttons === 0 && event.target.matches('canvas.paint')) pointer(3, event);
  });
  // A mouse that leaves ends its hover; a finger leaves as it is lifted, after its tap showed a hint.
  desk.addEventListener('pointerleave', function (event) {
    if (event.pointerType === 'mouse') page.post({ type: 4 });
  }, true);
  desk.addEventListener('pointercancel', function () { page.post({ type: 4 }); });
  desk.addEventListener('contextmenu', function (event) {
    if (event.target.matches('canvas.paint')) event.preventDefault();
  });
  desk.addEventListener('click', function (event) {
    var node = event.target.closest('[data-node]');
    if (node) page.post({ type: 12, target: Number(node.dataset.node) });
    var button = event.target.closest('button');
    if (!button) return;
    if (button.matches('.button')) page.post({ type: 6, target: Number(button.dataset.zw) });
    else if (button.matches('.close') && button.closest('.window').dataset.zw) page.post({ type: 9, target: formId(button) });
  });
  // What typing or a paste leaves in an edit field, fitted by the program; a composition once it ends.
  var entered = function (event) {
    if (event.target.matches('input.edit') && !event.isComposing) page.post({ type: 7, target: Number(event.target.dataset.zw), text: event.target.value });
  };
  desk.addEventListener('input', entered);
  desk.addEventListener('compositionend', entered);
  desk.addEventListener('focusin', function (event) {
    if (page.settingFocus || !event.target.dataset.zw) return;
    page.post({ type: 8, target: Number(event.target.dataset.zw) });
  });
  document.addEventListener('keydown', function (event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return;
    var node = event.target === document.body && page.active ? page.active : event.target;
    var form = node.closest ? formId(node) : 0;
    if (!form) return;
    var key = keys[event.key];
    if (!key && event.key.length === 1 && /[a-z0-9]/i.test(event.key)) key = event.key.toUpperCase().charCodeAt(0);
    if (!key) return;
    var widget = widgetOf(node);
    if (widget && key !== 9 && key !== 27) return;
    if (key === 9 || (!widget && key !== 27 && key < 48)) event.preventDefault();
    page.post({ type: 5, form: form, key: key, shift: event.shiftKey, target: widget });
  });
  addEventListener('pagehide', function (event) {
    if (!event.persisted) page.post({ type: 10 });
  });
  addEventListener('resize', function () { page.rescale(); });
})();

// The program's start waits for the fonts and pictures.
var Module = {
  preRun: [function () {
    Module.addRunDependency('page');
    ZelbrinPage.preload().then(function () { Module.removeRunDependency('page'); });
  }],
  postRun: [function () {
    ZelbrinPage.rescale();
    ZelbrinPage.watchRatio();
    // Kept for the next visit without a network, and installable.
    if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(function () {});
  }],
};
