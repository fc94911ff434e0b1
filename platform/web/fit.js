// fit.js: how the page's screen fills the space it has, linked with
// --js-library beside library_pendravik.js. Where a whole factor of device
// pixels fits well (a desktop window), the 640 x 480 canvas is scaled by
// it in CSS, sharp (image-rendering: pixelated). Where the largest whole
// factor would leave more than a quarter of the room's height unused (640
// x 480 in a 1366 x 768 page), below scale 1 (a phone), at the full width
// of a narrow page, and between whole factors in full screen, the canvas
// is sized in device pixels and each of its pixels is what the
// window shows there: the average of what it covers of the screen, which
// is the average of what it covers of the next whole-factor picture, so
// every screen column is equally wide and text stays readable. Above scale
// 1 that is the window's rule exactly (platform/window/scaling.cpp): two
// screen pixels a picture pixel, weights in 256ths, columns first. "Sharp
// pixels" keeps whole factors wherever one fits (remembered in the
// browser). A page too small for the screen and the rest (below 320 x
// 480, a short frame) shows the screen alone at its top, the rest under
// it, reached by scrolling.
//
// Depends on nothing; library_pendravik.js calls it with its canvas.

var LibraryPendravikFit = {
  $PWFit: {
    sharp: true,        // the 640 x 480 canvas scaled in CSS; else a canvas of device pixels
    keepSharp: false,   // "Sharp pixels": a whole factor wherever one fits
    storageKey: 'pendravik-sharp-pixels',
    width: 640,         // the canvas, its own pixels
    height: 480,
    columns: null,      // axes of the averaged picture (see axis)
    rows: null,
    picture: null,      // ImageData of the averaged picture
    picturePixels: null, // Uint32Array over it
    lines: null,        // four rows of column-mixed RGB, Int32Array each, by screen row modulo 4
    lineRows: [-1, -1, -1, -1],
    choice: null,       // the last choose()
    room: null,         // {width, height}: the CSS pixels it was given

    // One direction of an averaged picture of `length` pixels showing
    // `screen` screen pixels. Picture pixel t covers the screen from
    // t * screen / length to (t + 1) * screen / length: first[t] is its
    // first screen pixel, taps[t] how many it touches, weights[t * 4 + i]
    // the share of each in 256ths (they add up to 256); begin[s] .. end[s]
    // the picture pixels that show screen pixel s.
    axis: function(screen, length) {
      var first = new Int32Array(length), taps = new Uint8Array(length);
      var weights = new Int32Array(length * 4);
      var begin = new Int32Array(screen).fill(length), end = new Int32Array(screen).fill(-1);
      for (var t = 0; t < length; ++t) {
        var start = t * screen, stop = (t + 1) * screen; // in 1/length of a screen pixel
        var a = Math.floor(start / length), b = Math.floor((stop - 1) / length);
        var total = 0, n = 0;
        for (var s = a; s <= b && n < 4; ++s, ++n) {
          var covered = Math.min(stop, (s + 1) * length) - Math.max(start, s * length);
          // As the window: the later pixel's share rounded, the first has the rest.
          var weight = s === a ? 0 : Math.floor((covered * 256 + Math.floor(screen / 2)) / screen);
          weights[t * 4 + n] = weight;
          total += weight;
        }
        weights[t * 4] = 256 - total;
        // A pixel whose share rounds to nothing is not shown there.
        while (n > 1 && weights[t * 4 + n - 1] === 0) --n;
        if (weights[t * 4] === 0 && n > 1) {
          for (var i = 0; i < n - 1; ++i) weights[t * 4 + i] = weights[t * 4 + i + 1];
          weights[t * 4 + n - 1] = 0;
          ++a, --n;
        }
        first[t] = a, taps[t] = n;
        for (var j = 0; j < n; ++j) {
          begin[a + j] = Math.min(begin[a + j], t);
          end[a + j] = Math.max(end[a + j], t);
        }
      }
      return {screen: screen, length: length, first: first, taps: taps, weights: weights, begin: begin, end: end};
    },

    // Where the picture goes: the space in CSS pixels, devicePixelRatio,
    // whether it is full screen or a narrow page (then it fills it), and
    // whether whole factors are kept. The rest: the largest 4:3 picture
    // of device pixels that fits.
    // {sharp, scale, width, height}, width and height in device pixels.
    choose: function(cssWidth, cssHeight, ratio, fill, keepSharp) {
      var width = Math.floor(cssWidth * ratio + 0.01), height = Math.floor(cssHeight * ratio + 0.01);
      var scale = Math.floor(Math.min(width / 640, height / 480));
      var w = Math.max(4, Math.min(width, Math.floor(height * 4 / 3))), h = Math.round(w * 3 / 4);
      // Sharp at the largest whole factor, unless it would use less than
      // three quarters of the height of the largest picture, or leave the
      // screen smaller than both its own 640 CSS pixels and the space (small
      // device pixels: on a phone held sideways the averaged picture reads well).
      var sharpWide = 640 * scale / ratio >= Math.min(640, w / ratio) - 0.5;
      if (scale >= 1 && (keepSharp || (!fill && 480 * scale >= 0.75 * h && sharpWide)))
        return {sharp: true, scale: scale, width: 640 * scale, height: 480 * scale};
      if (w % 640 === 0) return {sharp: true, scale: w / 640, width: w, height: h};
      return {sharp: false, scale: w / 640, width: w, height: h};
    },

    // The height the page's other parts take, CSS pixels: every shown
    // child of the body but main, with its margins.
    othersHeight: function(main) {
      var total = 0;
      Array.prototype.forEach.call(document.body.children, function(e) {
        if (e === main || e.tagName === 'SCRIPT' || e.hidden) return;
        var style = getComputedStyle(e);
        if (style.position === 'absolute' || style.position === 'fixed' || style.display === 'none') return;
        total += e.offsetHeight + parseFloat(style.marginTop) + parseFloat(style.marginBottom);
      });
      return total;
    },

    // Lays the page out and sizes the canvas: the keypad beside the screen
    // on a wide page, under it on an upright one; a narrow page (a phone
    // held upright) shows the screen at its full width. True when the
    // canvas changed and must be drawn again whole.
    layout: function(canvas, context) {
      var ratio = window.devicePixelRatio || 1;
      var main = document.getElementById('main'), keypad = document.getElementById('keypad');
      var hint = document.getElementById('hint');
      var root = document.documentElement, body = document.body;
      var full = !!document.fullscreenElement;
      var width = full ? document.fullscreenElement.clientWidth : root.clientWidth;
      var height = full ? document.fullscreenElement.clientHeight : root.clientHeight;
      var narrow = !full && width < 640;
      // Upright, and tall enough that sideways gives the screen more room.
      if (hint) hint.hidden = !(narrow && height >= 1.6 * width);
      var keypadShown = keypad && !keypad.hidden;
      var beside = keypadShown && width > height;
      body.classList.toggle('keypad-beside', !!beside);
      body.classList.toggle('narrow', narrow);
      var margin = full || narrow ? 0 : beside ? 8 : 16;
      var availableWidth = width - 2 * margin, availableHeight = height - 2 * margin;
      if (!full && main) availableHeight -= PWFit.othersHeight(main);
      if (keypadShown && beside) availableWidth -= keypad.offsetWidth + 16; // fixed at the right, main padded
      if (keypadShown && !beside) availableHeight -= keypad.offsetHeight + 8;
      if (hint && !hint.hidden) availableHeight -= hint.offsetHeight + 8; // in main, under the screen
      var fill = full || narrow;
      var room = {width: Math.max(1, availableWidth), height: Math.max(1, availableHeight)};
      var choice = PWFit.choose(room.width, room.height, ratio, fill, PWFit.keepSharp);
      // Less than half the height the page alone would give the screen:
      // the screen alone fills the page, the rest under it.
      var alone = PWFit.choose(width, height, ratio, true, PWFit.keepSharp);
      var compact = !full && choice.height < alone.height / 2;
      if (compact !== body.classList.contains('compact')) {
        body.classList.toggle('compact', compact);
        if (compact) body.classList.remove('keypad-beside');
      }
      if (compact) {
        if (hint) hint.hidden = true;
        room = {width: root.clientWidth, height: root.clientHeight};
        choice = PWFit.choose(room.width, room.height, ratio, true, PWFit.keepSharp);
      }
      PWFit.choice = choice;
      PWFit.room = room;
      return PWFit.apply(canvas, context, choice, ratio);
    },

    // "Sharp pixels", as chosen before in this browser. A sandboxed frame
    // may have no storage (reading it throws): the choice lasts the visit.
    setUp: function() {
      try { PWFit.keepSharp = window.localStorage.getItem(PWFit.storageKey) === '1'; } catch (e) {}
      PWFit.showSharp();
    },

    toggleSharp: function() {
      PWFit.keepSharp = !PWFit.keepSharp;
      try { window.localStorage.setItem(PWFit.storageKey, PWFit.keepSharp ? '1' : '0'); } catch (e) {}
      PWFit.showSharp();
    },

    showSharp: function() {
      var button = document.getElementById('sharp-pixels');
      if (button) button.setAttribute('aria-pressed', PWFit.keepSharp ? 'true' : 'false');
    },

    // The canvas for a choice; true when it changed (then all is drawn again).
    apply: function(canvas, context, choice, ratio) {
      canvas.style.width = (choice.width / ratio) + 'px';
      canvas.style.height = (choice.height / ratio) + 'px';
      var width = choice.sharp ? 640 : choice.width, height = choice.sharp ? 480 : choice.height;
      if (choice.sharp === PWFit.sharp && width === canvas.width && height === canvas.height) return false;
      PWFit.sharp = choice.sharp;
      PWFit.width = width, PWFit.height = height;
      canvas.width = width, canvas.height = height;
      if (!choice.sharp) {
        PWFit.columns = PWFit.axis(640, width);
        PWFit.rows = PWFit.axis(480, height);
        PWFit.picture = context.createImageData(width, height);
        PWFit.picturePixels = new Uint32Array(PWFit.picture.data.buffer);
        PWFit.lines = [0, 1, 2, 3].map(function() { return new Int32Array(width * 3); });
      } else {
        PWFit.columns = PWFit.rows = PWFit.picture = PWFit.picturePixels = PWFit.lines = null;
      }
      return true;
    },

    // Screen row y's picture columns from..to, mixed, into lines[y % 4].
    mixColumns: function(screenPixels, y, from, to) {
      var slot = y & 3, out = PWFit.lines[slot], c = PWFit.columns;
      if (PWFit.lineRows[slot] === y) return out;
      PWFit.lineRows[slot] = y;
      var row = y * 640;
      for (var t = from; t <= to; ++t) {
        var r = 0, g = 0, b = 0, base = t * 4, s = row + c.first[t];
        for (var i = 0; i < c.taps[t]; ++i) {
          var p = screenPixels[s + i], w = c.weights[base + i];
          r += (p & 255) * w, g += (p >>> 8 & 255) * w, b += (p >>> 16 & 255) * w;
        }
        out[t * 3] = r >> 8, out[t * 3 + 1] = g >> 8, out[t * 3 + 2] = b >> 8;
      }
      return out;
    },

    // Screen pixels left..right, top..bottom (RGBA in screenPixels, 640 a
    // row) onto the canvas.
    show: function(context, image, screenPixels, left, top, right, bottom) {
      if (PWFit.sharp) {
        context.putImageData(image, 0, 0, left, top, right - left + 1, bottom - top + 1);
        return;
      }
      var c = PWFit.columns, rw = PWFit.rows, out = PWFit.picturePixels, width = PWFit.width;
      var from = c.begin[left], to = c.end[right], first = rw.begin[top], last = rw.end[bottom];
      if (from > to || first > last) return;
      PWFit.lineRows = [-1, -1, -1, -1];
      for (var t = first; t <= last; ++t) {
        var sy = rw.first[t], taps = rw.taps[t], base = t * 4;
        var a = PWFit.mixColumns(screenPixels, sy, from, to);
        var wa = rw.weights[base];
        var o = t * width;
        if (taps === 1) {
          for (var x = from; x <= to; ++x)
            out[o + x] = (0xff000000 | (a[x * 3 + 2] << 16) | (a[x * 3 + 1] << 8) | a[x * 3]) >>> 0;
          continue;
        }
        var lines = [a], ws = [wa];
        for (var i = 1; i < taps; ++i) {
          lines.push(PWFit.mixColumns(screenPixels, sy + i, from, to));
          ws.push(rw.weights[base + i]);
        }
        for (var x2 = from; x2 <= to; ++x2) {
          var r = 0, g = 0, b = 0;
          for (var j = 0; j < taps; ++j) {
            var line = lines[j], w = ws[j];
            r += line[x2 * 3] * w, g += line[x2 * 3 + 1] * w, b += line[x2 * 3 + 2] * w;
          }
          out[o + x2] = (0xff000000 | ((b >> 8) << 16) | ((g >> 8) << 8) | (r >> 8)) >>> 0;
        }
      }
      context.putImageData(PWFit.picture, 0, 0, from, first, to - from + 1, last - first + 1);
    }
  }
};

mergeInto(LibraryManager.library, LibraryPendravikFit);
