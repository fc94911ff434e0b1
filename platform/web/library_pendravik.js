// library_pendravik.js: the browser half of the web device, linked with
// --js-library. It owns the page: the canvas, the keyboard and pointer
// events, the tone, the controls under the screen and the end panel. How
// the canvas fits the page is fit.js's, the keypad keypad.js's, the
// screen's text for screen readers access.js's. Event handlers only queue records and wake the program; nothing
// calls into the program from a handler, the program takes the queues in
// when it runs (device_web.cpp).
//
// Depends on the page's elements (page.html), fit.js, keypad.js, access.js
// and emscripten's Asyncify.

var LibraryPendravikWeb = {
  $PW: {
    canvas: null,
    context: null,
    canvasPixels: 0,    // the device's RGBA of each screen pixel, in the heap (browser.h)
    image: null,        // ImageData of the whole screen, a view of canvasPixels (viewPixels)
    pixels: null,       // Uint32Array over the same bytes
    keys: [],           // key records: a character's code point, extendedKeys + scan code a key without one
    mouse: [],          // {x, y, buttons, move}: pointer records in order
    // A program that does not read the mouse for a while (an animation) lets
    // at most this many records wait, as the window does; older ones are
    // then taken as if read.
    maxWaitingPointer: 16,
    appliedButtons: 0,  // the buttons of the last record the program took
    buttons: 0,         // held now, bit 0 left, 1 right, 2 middle
    pointer: [320, 240], // where the pointer was last seen, screen pixels
    pointerWanted: false, // what the mouse driver's count says
    pointerShown: null,   // what the canvas's style says (null: not set yet)
    wake: null,         // ends the current wait early, while one runs
    state: 0,           // while the program sleeps: 0 busy, 1 waiting for input, 2 pausing,
                        // 1 and 2 with all the input it was given taken
    ended: false,
    dataRequested: false,
    dataForm: 0,        // of the last request: 0 the file's form, 1 the spreadsheet's
    linkRequested: false,
    link: '',           // the address "Copy link" last made
    toneHertz: 0,
    audio: null,        // {context, oscillator, gain} once the first key or click allowed it
    audioTried: false,
    log: [],            // the headless log's lines the page can tell: message, sound, exit
    recentKeys: [],     // the last key records queued (read by tests)
    consoleText: '',    // text-screen output, escape sequences removed
    presents: 0,        // draws on the canvas (measurements)
    pending: null,      // [left, top, right, bottom]: the union of the boxes presented and not yet drawn
    drawnThisFrame: false, // a draw since the last animation frame began
    waits: 0,           // sleeps so far (measurements)
    firstPresent: 0,    // performance.now() of the first present
    presentTimes: [],   // performance.now() of the last draws (measurements)
    wakeAfterKey: 0,    // performance.now() of the first wake-up after the last key (measurements)
    lastKeyTime: 0,     // performance.now() of the last key queued
    toneTimes: [],      // performance.now() of each tone the program set, the last 64 (benchmarks)
    textPending: false, // the screen's text changed since the page last got it

    // Keys the program knows by a name: Enter, Escape, Backspace, Tab, and
    // the keys without a character (0 and a scan code): the scan codes of
    // platform/console.h, which the test scan_codes checks this against.
    // Their records start past the last code point, so that a character of
    // any script keeps its own (browser.h: PageExtendedKeys).
    extendedKeys: 0x110000,
    namedKeys: {
      'Enter': 13, 'Escape': 27, 'Backspace': 8, 'Tab': 9,
      'ArrowUp': 0x110000 + 72, 'ArrowDown': 0x110000 + 80, 'ArrowLeft': 0x110000 + 75, 'ArrowRight': 0x110000 + 77,
      'Home': 0x110000 + 71, 'End': 0x110000 + 79, 'PageUp': 0x110000 + 73, 'PageDown': 0x110000 + 81,
      'Insert': 0x110000 + 82, 'Delete': 0x110000 + 83,
      'F1': 0x110000 + 59, 'F2': 0x110000 + 60, 'F3': 0x110000 + 61, 'F4': 0x110000 + 62, 'F5': 0x110000 + 63,
      'F6': 0x110000 + 64, 'F7': 0x110000 + 65, 'F8': 0x110000 + 66, 'F9': 0x110000 + 67, 'F10': 0x110000 + 68
    },

    // A keydown as the program's key record, or -1 when the program has no
    // code for it (then the browser keeps the key). The keypad with NumLock
    // off arrives as the navigation keys already; Shift+Tab is 0 15;
    // Ctrl+A..Z are 1..26 unless Alt is held too (AltGr types a character).
    // A character of any script is its code point (Ж, Ω, and beyond 16
    // bits too), but no control character, lone surrogate or U+FFFD.
    mapKey: function(key, ctrl, alt, shift, meta) {
      if (meta) return -1;
      if (key === 'Tab' && shift) return PW.extendedKeys + 15;
      if (Object.prototype.hasOwnProperty.call(PW.namedKeys, key)) return PW.namedKeys[key];
      var code = key.codePointAt(0);
      if (key.length !== (code > 0xFFFF ? 2 : 1)) return -1; // names of other keys ("Dead", "Process")
      if (ctrl && !alt) {
        var lower = key.toLowerCase();
        return lower >= 'a' && lower <= 'z' ? lower.charCodeAt(0) - 96 : -1;
      }
      var control = code < 32 || (code >= 127 && code < 160);
      return control || (code >= 0xD800 && code <= 0xDFFF) || code === 0xFFFD ? -1 : code;
    },

    wakeProgram: function() {
      PW.state = 0;
      if (PW.wake) setTimeout(PW.wake, 0); // after the handler, never inside it
    },

    queueKey: function(record) {
      PW.lastKeyTime = performance.now();
      PW.wakeAfterKey = 0;
      PW.keys.push(record);
      PW.recentKeys.push(record);
      if (PW.recentKeys.length > 64) PW.recentKeys.shift();
      PW.wakeProgram();
    },

    // Moves merge into the last record while it is a move; a press or a
    // release is a record of its own, so none is lost when they come together.
    queuePointer: function(x, y, buttons) {
      var last = PW.mouse.length ? PW.mouse[PW.mouse.length - 1] : null;
      var move = buttons === PW.buttons;
      PW.buttons = buttons;
      PW.pointer = [x, y];
      if (move && last && last.move) {
        last.x = x, last.y = y;
      } else {
        PW.mouse.push({x: x, y: y, buttons: buttons, move: move});
      }
      while (PW.mouse.length > PW.maxWaitingPointer) PW.appliedButtons = PW.mouse.shift().buttons;
      PW.wakeProgram();
    },

    screenPoint: function(event) {
      var box = PW.canvas.getBoundingClientRect();
      var x = Math.floor((event.clientX - box.left) * 640 / box.width);
      var y = Math.floor((event.clientY - box.top) * 480 / box.height);
      return [Math.min(639, Math.max(0, x)), Math.min(479, Math.max(0, y))];
    },

    // The canvas to the page's size and shape (fit.js), drawn again whole
    // when it changed.
    fit: function() {
      if (!PW.canvas) return;
      if (!PWFit.layout(PW.canvas, PW.context)) return;
      PW.viewPixels();
      PWFit.show(PW.context, PW.image, PW.pixels, 0, 0, 639, 479);
    },

    // The line above the screen: a preset's refused values, a copied link.
    showNote: function(text) {
      var note = document.getElementById('page-note');
      if (!note) return;
      note.textContent = text;
      note.hidden = !text;
      PW.fit();
    },

    toggleFullScreen: function() {
      var stage = document.getElementById('main') || PW.canvas;
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
      } else if (stage.requestFullscreen) {
        stage.requestFullscreen().catch(function() {});
      }
    },

    // Browsers start sound only after a key or a click.
    startAudio: function() {
      if (PW.audioTried) return;
      PW.audioTried = true;
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      try {
        var context = new Context();
        var oscillator = context.createOscillator();
        var gain = context.createGain();
        oscillator.type = 'square';
        gain.gain.value = 0;
        oscillator.connect(gain);
        gain.connect(context.destination);
        oscillator.start();
        PW.audio = {context: context, oscillator: oscillator, gain: gain, played: []};
        PW.applyTone();
      } catch (e) {
        PW.audio = null; // silent; the program still waits the tone's time
      }
    },

    // A running audio context costs a share of a core even when silent:
    // it runs only while the tone sounds.
    applyTone: function() {
      if (!PW.audio) return;
      var audio = PW.audio, now = audio.context.currentTime;
      if (PW.toneHertz > 0) audio.oscillator.frequency.setValueAtTime(PW.toneHertz, now);
      audio.gain.gain.setValueAtTime(PW.toneHertz > 0 ? 0.05 : 0, now);
      // Each call, in order: a state read now would miss one still pending.
      (PW.toneHertz > 0 ? audio.context.resume() : audio.context.suspend()).catch(function() {});
    },

    download: function(blob, name) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
    },

    onKeyDown: function(event) {
      PW.startAudio();
      if (PW.ended) return;
      if (PWAccess.switchFocus(event, PW.canvas)) return;
      if (PWAccess.onControl()) return; // Tab, Enter and Space work the page's buttons
      if (event.altKey && event.key === 'Enter') {
        event.preventDefault();
        if (!event.repeat) PW.toggleFullScreen();
        return;
      }
      var record = PW.mapKey(event.key, event.ctrlKey, event.altKey, event.shiftKey, event.metaKey);
      if (record < 0) return;
      event.preventDefault();
      PW.queueKey(record);
    },

    onPointer: function(event) {
      if (PW.ended) return;
      if (event.type === 'pointerdown') {
        PW.startAudio();
        PW.canvas.focus();
        PW.canvas.setPointerCapture(event.pointerId);
        event.preventDefault();
      }
      var point = PW.screenPoint(event);
      PW.queuePointer(point[0], point[1], event.buttons & 7);
    },

    // A release outside the page is never seen: losing focus lets go.
    onBlur: function() {
      if (PW.buttons !== 0) PW.queuePointer(PW.pointer[0], PW.pointer[1], 0);
    },

    setUpControls: function() {
      function control(id, action) {
        var button = document.getElementById(id);
        if (!button) return;
        button.addEventListener('click', function() {
          action();
          PW.canvas.focus(); // keys go to the program again
        });
      }
      control('full-screen', PW.toggleFullScreen);
      control('save-picture', function() {
        PW.draw();
        PW.viewPixels();
        // The screen's own 640 x 480 pixels, whatever the canvas's size.
        var copy = document.createElement('canvas');
        copy.width = 640, copy.height = 480;
        copy.getContext('2d').putImageData(PW.image, 0, 0);
        copy.toBlob(function(blob) { if (blob) PW.download(blob, 'pendravik.png'); }, 'image/png');
      });
      // In a decimal-comma language a spreadsheet misreads the CSV: its
      // form (semicolons, decimal commas) is a button of its own beside it.
      [['save-data', 0], ['save-spreadsheet', 1]].forEach(function(form) {
        control(form[0], function() {
          if (PW.ended) return;
          PW.dataRequested = true;
          PW.dataForm = form[1];
          if (PW.wake) setTimeout(PW.wake, 0);
        });
      });
      PWFit.setUp();
      control('sharp-pixels', function() {
        PWFit.toggleSharp();
        PW.fit();
      });
      control('copy-link', function() {
        if (PW.ended) return;
        PW.linkRequested = true;
        if (PW.wake) setTimeout(PW.wake, 0);
      });
      // "Open measurement" and a file dropped anywhere on the page.
      var picker = document.getElementById('measurement-file');
      control('open-measurement', function() { if (picker && !PW.ended) picker.click(); });
      if (picker) picker.addEventListener('change', function() {
        if (picker.files && picker.files[0]) PW.readMeasurement(picker.files[0]);
        picker.value = '';
        PW.canvas.focus();
      });
      var columnChoice = document.getElementById('measurement-column');
      if (columnChoice) columnChoice.addEventListener('change', function() {
        var last = PW.lastMeasurement;
        if (last && !PW.ended) PW.handMeasurement(last.name, last.bytes, false, columnChoice.value);
        PW.canvas.focus();
      });
      document.addEventListener('dragover', function(event) { event.preventDefault(); });
      document.addEventListener('drop', function(event) {
        event.preventDefault();
        var files = event.dataTransfer && event.dataTransfer.files;
        if (files && files[0]) PW.readMeasurement(files[0]);
        PW.canvas.focus();
      });
      var restart = document.getElementById('restart');
      if (restart) restart.addEventListener('click', function() { location.reload(); });
      PWKeypad.setUp(PW.mapKey, function(record) {
        PW.startAudio();
        if (!PW.ended && record >= 0) PW.queueKey(record);
      });
      PW.setUpLabSwitch();
      PW.setUpLanguageChoice();
    },

    // The language choice shows the language in use; another one is the
    // same page with lang= in its fragment, the other words kept, started anew.
    setUpLanguageChoice: function() {
      var choice = document.getElementById('language');
      if (!choice) return;
      (window['pageLanguages'] || []).forEach(function(language) {
        var option = document.createElement('option');
        option.value = language[0];
        option.textContent = language[1];
        option.lang = language[0].replace('_', '-');
        choice.appendChild(option);
      });
      choice.value = Module['language'] || 'en';
      choice.addEventListener('change', function() {
        var words = (Module['fragmentWords'] || []).filter(function(word) { return !/^lang=/.test(word); });
        location.hash = words.concat(['lang=' + choice.value]).map(PW.fragmentWord).join('&');
        location.reload();
      });
    },

    // A file for the program (PendravikOpenMeasurement), read at once
    // between its steps; past 100 MB only its name, so that nothing stalls.
    // What became of it goes in the line above the screen; a file of several
    // motion columns keeps its bytes for the column choice beside the buttons.
    readMeasurement: function(file) {
      if (PW.ended) return;
      if (file.size > 100 * 1024 * 1024) return PW.handMeasurement(file.name, new Uint8Array(0), true, '');
      var reader = new FileReader();
      reader.onload = function() {
        if (!PW.ended) PW.handMeasurement(file.name, new Uint8Array(reader.result), false, '');
      };
      reader.readAsArrayBuffer(file);
    },

    handMeasurement: function(fileName, bytes, tooLarge, column) {
      function text(value) {
        var size = lengthBytesUTF8(value) + 1, at = Module['_malloc'](size);
        stringToUTF8(value, at, size);
        return at;
      }
      var data = Module['_malloc'](bytes.length || 1), name = text(fileName), chosen = text(column);
      HEAPU8.set(bytes, data);
      var read = Module['_PendravikOpenMeasurement'](name, data, bytes.length, tooLarge ? 1 : 0, chosen);
      Module['_free'](data), Module['_free'](name), Module['_free'](chosen);
      PW.showNote(UTF8ToString(Module['_PendravikMeasurementNote']()));
      var select = document.getElementById('measurement-column');
      if (read && select) {
        var columns = UTF8ToString(Module['_PendravikMeasurementColumns']()).split('\n');
        select.textContent = '';
        columns.forEach(function(option) { select.add(new Option(option, option)); });
        select.value = column || columns[0];
        select.hidden = columns.length < 2;
        PW.lastMeasurement = {name: fileName, bytes: bytes};
      }
      if (PW.wake) setTimeout(PW.wake, 0);
    },

    // A word of the fragment as the address writes it: its name and its
    // value each percent-encoded, the = between them kept.
    fragmentWord: function(word) {
      var equals = word.indexOf('=');
      if (equals < 0) return encodeURIComponent(word);
      return encodeURIComponent(word.slice(0, equals)) + '=' + encodeURIComponent(word.slice(equals + 1));
    },

    // "Methods lab", or "Plain program" in the lab: the same page with lab
    // added to its fragment or taken out, the other words kept, started anew
    // (the program takes the fragment's words when it starts). The words
    // are those the program was given, decoded once by the page.
    setUpLabSwitch: function() {
      var link = document.getElementById('lab-switch');
      if (!link) return;
      var words = Module['fragmentWords'] || [];
      var inLab = words.indexOf('lab') >= 0;
      var others = words.filter(function(word) { return word !== 'lab'; });
      var fragment = (inLab ? others : ['lab'].concat(others)).map(PW.fragmentWord).join('&');
      link.textContent = inLab ? PageTr('Plain program') : PageTr('Methods lab');
      link.href = '#' + fragment;
      link.addEventListener('click', function(event) {
        event.preventDefault();
        location.hash = fragment;
        location.reload();
      });
    },

    // PW.image and PW.pixels over the device's pixels in the heap, made
    // again when the heap has grown (its old buffer is then detached).
    viewPixels: function() {
      if (PW.image && PW.image.data.buffer === HEAPU8.buffer) return;
      PW.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, PW.canvasPixels, 640 * 480 * 4), 640, 480);
      PW.pixels = new Uint32Array(HEAPU8.buffer, PW.canvasPixels, 640 * 480);
    },

    // The boxes presented since the last draw, drawn as their union (the
    // device has them in colour already): at most once an animation frame,
    // the rest at the next frame.
    draw: function() {
      var box = PW.pending;
      if (!box || !PW.context) return;
      PW.pending = null;
      PW.viewPixels();
      PWFit.show(PW.context, PW.image, PW.pixels, box[0], box[1], box[2], box[3]);
      var now = performance.now();
      if (PW.presents++ === 0) PW.firstPresent = now;
      PW.presentTimes.push(now);
      if (PW.presentTimes.length > 512) PW.presentTimes.shift();
      if (PW.drawnThisFrame) return;
      PW.drawnThisFrame = true;
      requestAnimationFrame(function() {
        PW.drawnThisFrame = false;
        PW.draw();
      });
    },

    // The page's own view of the program, for tests and measurements.
    publish: function() {
      window.pendravik = {
        inputTaken: function() { return PW.keys.length === 0 && PW.mouse.length === 0; },
        // The program waits for input, all of it taken: any action may follow.
        idle: function() { return PW.state === 1 && PW.keys.length === 0 && PW.mouse.length === 0 && !PW.pending; },
        // Or it pauses in an animation: a key may follow (Escape ends the animation).
        keyReady: function() { return PW.state !== 0 && PW.keys.length === 0 && PW.mouse.length === 0; },
        ended: function() { return PW.ended; },
        log: function() { return PW.log.slice(); },
        recentKeys: function() { return PW.recentKeys.slice(); },
        pointer: function() { return PW.pointer.slice(); },
        buttons: function() { return PW.buttons; },
        waitingPointer: function() { return PW.mouse.length; },
        // The tone's oscillator: its wave and the frequencies it was set to (0: silent).
        audio: function() { return PW.audio ? {type: PW.audio.oscillator.type, played: PW.audio.played.slice()} : null; },
        mapKey: PW.mapKey,
        consoleText: function() { return PW.consoleText; },
        presents: function() { return PW.presents; },
        waits: function() { return PW.waits; },
        firstPresent: function() { return PW.firstPresent; },
        presentTimes: function() { return PW.presentTimes.slice(); },
        wakeAfterKey: function() { return PW.wakeAfterKey; },
        lastKeyTime: function() { return PW.lastKeyTime; },
        toneTimes: function() { return PW.toneTimes.slice(); },
        scale: function() { return PW.canvas ? PW.canvas.getBoundingClientRect().width / 640 : 0; },
        // How the canvas is fitted: {sharp, scale, width, height} in device pixels.
        fit: function() { return PWFit.choice; },
        // The space the page leaves the screen, CSS pixels: {width, height}.
        room: function() { return PWFit.room; },
        link: function() { return PW.link; },
        // The screen's 640 x 480 pixels (ImageData), whatever the canvas shows.
        screenImage: function() { PW.viewPixels(); return PW.image; },
        // The words of each line of the screen's text, as the page last got them.
        screenText: function() { return PWAccess.lines.slice(); },
        textPending: function() { return PW.textPending; },
        // The replay tool's text action: the screen's text into the log.
        logScreenText: function() {
          PWAccess.lines.forEach(function(line) { if (line) PW.log.push('text "' + line + '"'); });
        }
      };
    },

    // The end panel: what the program wrote outside its screen, or why
    // it could not start (why), or that it has ended.
    showEnd: function(why) {
      PW.ended = true;
      PW.state = 0;
      PW.toneHertz = 0;
      PW.applyTone();
      var panel = document.getElementById('ended');
      var text = document.getElementById('ended-text');
      var written = (PW.consoleText + (Module['textScreen'] || '')).trim();
      if (text) text.textContent = why || written || PageTr('PENDRAVIK has ended.');
      var main = document.getElementById('main');
      if (main && why) main.hidden = true;
      if (PW.canvas) PW.canvas.hidden = true;
      // The end panel is outside the full-screen part: leave it to show it.
      if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
      var keypad = document.getElementById('keypad');
      if (keypad) keypad.hidden = true;
      var controls = document.getElementById('controls');
      if (controls) controls.hidden = true;
      if (panel) panel.hidden = false;
      document.body.style.overflow = 'auto'; // a long end text may need scrolling; the screen is gone
      var restart = document.getElementById('restart');
      if (restart) restart.focus();
    },

    // Why the program did not start, for the end panel. A frame sandboxed
    // without an origin of its own, and a file opened from disk, may not
    // fetch the program's index.wasm; the single file carries it inside.
    whyNotStarted: function(reason) {
      var single = PageTr('The single file pendravik.html holds the whole program and works there: use it instead.');
      // The single file (its program inside, unpack_wasm.js) fetches nothing: its failure is its own.
      if (Module['unpackWasm'])
        return PageFill(PageTr('PENDRAVIK could not start: {1}. Start it again, or use the single file ' +
                               'pendravik.html, which holds the whole program.'), [reason]);
      if (location.protocol === 'file:')
        return PageTr('PENDRAVIK cannot start from a file opened from disk: the browser does not let it load ' +
                      'its program file index.wasm.') + ' ' + single;
      if (self.origin === 'null')
        return PageTr('PENDRAVIK cannot start in this frame: the frame is sandboxed without an origin of its own, ' +
                      'so the browser does not let it load its program file index.wasm.') + ' ' + single;
      return PageFill(PageTr('PENDRAVIK could not start: {1}. Start it again, or use the single file ' +
                             'pendravik.html, which holds the whole program.'), [reason]);
    },

    // The page's own words in its language (language.js); the keypad's,
    // the lab switch's and the notes' as they are made.
    translatePage: function() {
      translateElements([
        ['hint', PageTr('Turn the phone sideways for a larger screen.')],
        ['keypad', PageTr('Keypad'), 'aria-label'],
        ['screen', PageTr('PENDRAVIK screen'), 'aria-label'],
        ['restart', PageTr('Start again')],
        ['full-screen', PageTr('Full screen')],
        ['save-picture', PageTr('Save picture')],
        ['save-data', PageTr('Save data')],
        ['save-spreadsheet', PageTr('Save data for a spreadsheet')],
        ['keypad-toggle', PageTr('Keypad')],
        ['copy-link', PageTr('Copy link')],
        ['open-measurement', PageTr('Open measurement')],
        ['measurement-column', PageTr('Measured column'), 'aria-label'],
        ['sharp-pixels', PageTr('Sharp pixels')],
        ['language', PageTr('Language'), 'aria-label'],
        ['teacher-page', PageTr('Make a lesson')],
        ['keys-help', PageTr('F6: from the screen to these buttons and back. Alt+Enter: full screen.')],
        ['screen-text', PageTr('Screen text'), 'aria-label']
      ]);
      // The link builder in the page's language too, English included
      // where the address asked for it over the browser's language.
      var builder = document.getElementById('teacher-page'), code = pendravikLanguage.code;
      var named = (Module['fragmentWords'] || []).some(function(word) { return /^lang=/.test(word); });
      if (builder && (code !== 'en' || named)) builder.href += (builder.href.indexOf('?') < 0 ? '?' : '&') + 'lang=' + code;
    },

    // The program's wasm fetched and compiled as emscripten does (streamed
    // where it can be, else as bytes), but with a failure said on the end
    // panel instead of a page left empty with an error in the console.
    // wasmBinaryFile, isDataURI and getBinaryPromise are emscripten's own.
    watchStart: function() {
      function failed(reason) {
        if (PW.ended || PW.canvas) return;
        PW.showEnd(PW.whyNotStarted(String(reason && reason.message || reason)));
      }
      Module['onAbort'] = failed;
      // The program starts once its language's texts are there.
      addRunDependency('pendravik-language');
      pendravikLanguage.ready.then(function() {
        PW.translatePage();
        removeRunDependency('pendravik-language');
      });
      Module['instantiateWasm'] = function(imports, receive) {
        function fromBytes() {
          return getBinaryPromise().then(function(bytes) {
            // The single file's program is deflated (unpack_wasm.js).
            return WebAssembly.instantiate(Module['unpackWasm'] ? Module['unpackWasm'](bytes) : bytes, imports);
          });
        }
        var streamed = !isDataURI(wasmBinaryFile) && typeof WebAssembly.instantiateStreaming === 'function';
        var started = !streamed ? fromBytes() : fetch(wasmBinaryFile, {credentials: 'same-origin'}).then(function(response) {
          if (!response.ok) throw new Error(wasmBinaryFile + ': status ' + response.status);
          return WebAssembly.instantiateStreaming(response, imports).catch(fromBytes); // served without application/wasm
        });
        started.then(function(result) { receive(result.instance, result.module); }, failed);
        return {};
      };
    }
  },
  $PW__postset: 'PW.watchStart();',

  // 0, or -2 (graphics hardware not detected) when the page has no canvas
  // that draws. canvasPixels: the device's RGBA of the screen, in the heap.
  pendravik_web_open__deps: ['$PW', '$PWFit', '$PWKeypad', '$PWAccess'],
  pendravik_web_open: function(canvasPixels) {
    PW.canvasPixels = canvasPixels;
    if (!PW.canvas) {
      PW.publish();
      var canvas = document.getElementById('screen');
      var context = canvas && canvas.getContext ? canvas.getContext('2d', {alpha: false}) : null;
      if (!context) return -2;
      PW.canvas = canvas;
      PW.context = context;
      document.addEventListener('keydown', PW.onKeyDown);
      ['pointerdown', 'pointermove', 'pointerup', 'pointercancel'].forEach(function(type) {
        canvas.addEventListener(type, PW.onPointer);
      });
      canvas.addEventListener('contextmenu', function(event) { event.preventDefault(); });
      window.addEventListener('blur', PW.onBlur);
      window.addEventListener('resize', PW.fit);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', PW.fit);
      document.addEventListener('fullscreenchange', PW.fit);
      PW.setUpControls();
    }
    PW.canvas.hidden = false;
    PW.fit();
    PW.canvas.focus();
    return 0;
  },

  pendravik_web_close_display: function() {
    if (PW.canvas) PW.canvas.hidden = true;
  },

  // Screen pixels left..right, top..bottom of the device's RGBA are to be
  // shown: drawn before the program's next sleep, or at the next animation
  // frame when this one has had its draw. The device converted them at the
  // present: the program may draw on before it sleeps what is to be shown
  // only later (a blink held for its beat).
  pendravik_web_present: function(left, top, right, bottom) {
    if (!PW.context) return;
    var box = PW.pending;
    PW.pending = box ? [Math.min(box[0], left), Math.min(box[1], top), Math.max(box[2], right), Math.max(box[3], bottom)]
                     : [left, top, right, bottom];
  },

  // Lets up to ms milliseconds pass, or less when input arrives. A pause's
  // draw may wait for the next animation frame (the next pause's presents
  // join it); once the program waits for input nothing more joins it, so
  // the animation's last picture is drawn at once, not a frame late.
  pendravik_web_wait__deps: ['$PW', '$callUserCallback'],
  pendravik_web_wait: function(ms, drawNow) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      function resume() {
        if (PW.wake !== resume) return;
        PW.wake = null;
        if (!PW.wakeAfterKey) PW.wakeAfterKey = performance.now();
        clearTimeout(timer);
        callUserCallback(wakeUp); // an exit() inside ends quietly
      }
      // Only new input ends the wait: what is queued now was offered to the
      // program already (a press may wait there for a read of the mouse).
      PW.wake = resume;
      PW.waits++;
      if (drawNow || !PW.drawnThisFrame) PW.draw();
      if (PW.canvas && PW.pointerWanted !== PW.pointerShown) {
        PW.pointerShown = PW.pointerWanted;
        PW.canvas.style.cursor = PW.pointerShown ? 'default' : 'none';
      }
      if (ms >= 0) timer = setTimeout(resume, ms); // else only input ends the wait
    });
  },

  pendravik_web_now: function() {
    return performance.now();
  },

  pendravik_web_next_key: function() {
    return PW.keys.length ? PW.keys.shift() : -1;
  },

  // The next pointer record into x, y, buttons; 0 when there is none, or
  // when it changes the buttons and holdButtons says the program has not
  // yet read the previous change.
  pendravik_web_next_pointer: function(holdButtons, x, y, buttons) {
    if (!PW.mouse.length) return 0;
    var record = PW.mouse[0];
    if (holdButtons && record.buttons !== PW.appliedButtons) return -1;
    PW.mouse.shift();
    PW.appliedButtons = record.buttons;
    HEAP32[x >> 2] = record.x;
    HEAP32[y >> 2] = record.y;
    HEAP32[buttons >> 2] = record.buttons;
    return 1;
  },

  pendravik_web_report_state: function(state) {
    PW.state = state;
  },

  pendravik_web_tone: function(hertz) {
    PW.log.push(hertz ? 'sound ' + hertz : 'nosound');
    PW.toneTimes.push(performance.now());
    if (PW.toneTimes.length > 64) PW.toneTimes.shift();
    PW.toneHertz = hertz;
    PW.applyTone();
    if (PW.audio) PW.audio.played.push(hertz);
  },

  // The toolkit hides the pointer around each drawing and shows it again
  // after: only what holds when the program sleeps reaches the page's style.
  pendravik_web_show_pointer: function(visible) {
    PW.pointerWanted = !!visible;
  },

  // year, month 1-12, day 1-31, day of the week (0 Sunday) as four uint16.
  pendravik_web_date: function(out) {
    var today = new Date();
    HEAPU16[out >> 1] = today.getFullYear();
    HEAPU16[(out >> 1) + 1] = today.getMonth() + 1;
    HEAPU16[(out >> 1) + 2] = today.getDate();
    HEAPU16[(out >> 1) + 3] = today.getDay();
  },

  pendravik_web_console: function(text) {
    PW.consoleText += UTF8ToString(text).replace(/\x1b\[[0-9;]*[A-Za-z]/g, '');
  },

  pendravik_web_message: function(text) {
    var shown = UTF8ToString(text);
    PW.log.push('message "' + shown + '"');
    PWAccess.message(shown);
  },

  // The screen's text map, a line each (access.js reads it).
  pendravik_web_screen_text: function(text) {
    PWAccess.show(UTF8ToString(text));
  },

  pendravik_web_text_pending: function(pending) {
    PW.textPending = !!pending;
  },

  pendravik_web_take_data_request: function() {
    var requested = PW.dataRequested;
    PW.dataRequested = false;
    return requested ? 1 : 0;
  },

  pendravik_web_save_data: function(text, length) {
    var bytes = HEAPU8.slice(text, text + length);
    PW.download(new Blob([bytes], {type: 'text/csv'}), PW.dataForm ? 'pendravik-spreadsheet.csv' : 'pendravik.csv');
  },

  // 1 when the data asked for is the spreadsheet's form.
  pendravik_web_data_form: function() {
    return PW.dataForm;
  },

  // The spreadsheet's form is offered in a decimal-comma language only.
  pendravik_web_offer_spreadsheet: function(offered) {
    var button = document.getElementById('save-spreadsheet');
    if (button) button.hidden = !offered;
  },

  // The texts of the page's language (language.js), copied into the heap
  // for the program, which frees them; 0 in English or when none came.
  pendravik_web_language_texts: function(size) {
    var texts = pendravikLanguage.texts;
    if (!texts) return 0;
    var at = Module['_malloc'](texts.length);
    HEAPU8.set(texts, at);
    HEAP32[size >> 2] = texts.length;
    return at;
  },

  pendravik_web_take_link_request: function() {
    var requested = PW.linkRequested;
    PW.linkRequested = false;
    return requested ? 1 : 0;
  },

  // The address shows the values now in use too, so that a reload keeps
  // them; the clipboard may refuse (no secure context): the line above the
  // screen shows the link either way.
  pendravik_web_copy_link: function(fragment) {
    var link = location.href.split('#')[0] + '#' + UTF8ToString(fragment);
    PW.link = link;
    try { history.replaceState(null, '', link); } catch (e) {}
    function shown(text) { PW.showNote(text); }
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(function() { shown(PageFill(PageTr('Link copied: {1}'), [link])); },
                                               function() { shown(PageFill(PageTr('Copy this link: {1}'), [link])); });
    } else {
      shown(PageFill(PageTr('Copy this link: {1}'), [link]));
    }
  },

  // A plain hidden value leaves the address at once (history keeps no
  // entry of it: replaceState).
  pendravik_web_replace_address: function(fragment) {
    var link = location.href.split('#')[0] + '#' + UTF8ToString(fragment);
    try { history.replaceState(null, '', link); } catch (e) {}
  },

  pendravik_web_page_note: function(text) {
    PW.showNote(UTF8ToString(text));
  },

  pendravik_web_exit: function(exitCode) {
    PW.log.push('exit ' + exitCode);
    PW.showEnd('');
  }
};

autoAddDeps(LibraryPendravikWeb, '$PW');
mergeInto(LibraryManager.library, LibraryPendravikWeb);
