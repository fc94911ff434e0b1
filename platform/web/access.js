// access.js: the program's screen for screen readers and keyboard-only
// use, linked with --js-library beside library_pendravik.js. The device
// hands over the screen's text map when the screen settles (at most twice
// a second); it becomes lines of text in the document, in reading order,
// with the highlighted menu item and the field that holds the cursor
// marked; the program's words for the screen (the run in words of a graph
// screen) come first. The message bar goes into a polite live region, so each new
// message is spoken once. F6 moves the focus from the screen to the
// page's buttons and back, and says where it went.
//
// A run's colours tell what is marked: the highlighted menu item and the
// cursor's cell are drawn with ink and box swapped, so theirs is the pair
// of colours that some other run has the other way round, and the fewer.
//
// Depends on the page's #screen-text, #message and #announce (page.html).

var LibraryPendravikAccess = {
  $PWAccess: {
    shownHtml: '',
    summary: '',        // the screen's words from the program (the run in words), as last said
    lines: [],          // the words of each line, as last handed over (tests)
    cursor: null,       // {left, top} of the cursor's cell, kept while it blinks off
    messages: 0,        // messages so far: a late repeat of one never overwrites the next
    menuBarBottom: 20,  // screen pixels: text whose top is above is the menu bar's

    escape: function(text) {
      return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    },

    // "words\x1erun\x1erun..." a line, runs "left top right bottom colour background|text".
    parse: function(text) {
      return text.split('\n').filter(function(l) { return l.length && l[0] !== '\x1d'; }).map(function(line) {
        var parts = line.split('\x1e');
        return {words: parts[0], runs: parts.slice(1).map(function(run) {
          var bar = run.indexOf('|'), n = run.slice(0, bar).split(' ').map(Number);
          return {left: n[0], top: n[1], right: n[2], bottom: n[3], colour: n[4], background: n[5],
                  text: run.slice(bar + 1), marked: false};
        })};
      });
    },

    // Marks the runs drawn in the rarer of two swapped pairs of colours.
    mark: function(lines) {
      var count = {};
      lines.forEach(function(l) { l.runs.forEach(function(r) {
        var pair = r.colour + ':' + r.background;
        count[pair] = (count[pair] || 0) + r.text.length;
      }); });
      var cursorSeen = false;
      lines.forEach(function(l) { l.runs.forEach(function(r) {
        var swapped = count[r.background + ':' + r.colour] || 0;
        r.marked = r.colour !== r.background && swapped > count[r.colour + ':' + r.background];
        if (r.marked && r.top >= PWAccess.menuBarBottom) {
          cursorSeen = true;
          PWAccess.cursor = {left: r.left, top: r.top};
        }
      }); });
      // The cursor blinks: while its cell shows unmarked, it is still there.
      if (!cursorSeen && PWAccess.cursor) {
        var c = PWAccess.cursor, found = false;
        lines.forEach(function(l) { l.runs.forEach(function(r) {
          if (r.top === c.top && c.left >= r.left && c.left <= r.right) found = r.cursorKept = true;
        }); });
        if (!found) PWAccess.cursor = null;
      }
    },

    // A line as HTML: runs with their gaps, a marked menu item and the
    // piece (runs that touch) holding the cursor said as such.
    lineHtml: function(line) {
      var pieces = [], piece = null;
      line.runs.forEach(function(r, i) {
        var previous = line.runs[i - 1];
        if (!piece || r.left > previous.right + 1) pieces.push(piece = {runs: [], cursor: false, menu: false});
        piece.runs.push(r);
        if ((r.marked || r.cursorKept) && r.top >= PWAccess.menuBarBottom) piece.cursor = true;
        if (r.marked && r.top < PWAccess.menuBarBottom) piece.menu = true;
      });
      return pieces.map(function(p) {
        var text = PWAccess.escape(p.runs.map(function(r) { return r.text; }).join('').trim());
        if (!text) return '';
        if (p.menu) return '<mark>' + text + '</mark><span class="aside"> ' + PWAccess.escape(PageTr('(highlighted)')) + '</span>';
        if (p.cursor) return '<mark>' + text + '</mark><span class="aside"> ' + PWAccess.escape(PageTr('(cursor)')) + '</span>';
        return text;
      }).filter(function(t) { return t; }).join(' ');
    },

    // The screen's text map, from the device.
    show: function(text) {
      var lines = PWAccess.parse(text), said = [];
      text.split('\n').forEach(function(l) { if (l[0] === '\x1d') said.push(l.slice(1)); });
      // A new run in words (a graph screen's animation has ended) is said once;
      // the lines after it (the keys) are there to be read.
      var summary = said.length ? said[0] : '';
      if (summary && summary !== PWAccess.summary) PWAccess.announce(summary);
      PWAccess.summary = summary;
      PWAccess.mark(lines);
      PWAccess.lines = lines.map(function(l) { return l.words; });
      var html = said.map(function(s) { return '<p class="summary">' + PWAccess.escape(s) + '</p>'; }).join('') +
        lines.map(function(l) {
          var inner = PWAccess.lineHtml(l);
          return inner ? '<p>' + inner + '</p>' : '';
        }).join('');
      if (html === PWAccess.shownHtml) return;
      PWAccess.shownHtml = html;
      var region = document.getElementById('screen-text');
      if (region) region.innerHTML = html;
    },

    // The message bar's text ("" when cleared) into the live region. The
    // same words shown again are a new message: the region is emptied
    // first, so that they are spoken again.
    message: function(text) {
      var region = document.getElementById('message'), words = text.trim(), seq = ++PWAccess.messages;
      if (!region) return;
      if (words && words === region.textContent) {
        region.textContent = '';
        setTimeout(function() { if (seq === PWAccess.messages) region.textContent = words; }, 50);
        return;
      }
      region.textContent = words;
    },

    announce: function(text) {
      var region = document.getElementById('announce');
      if (!region) return;
      region.textContent = '';
      setTimeout(function() { region.textContent = text; }, 50); // the same words again are news again
    },

    // F6: from the screen to the first of the page's buttons, and back.
    // True when the key was this one and taken.
    switchFocus: function(event, canvas) {
      if (event.key !== 'F6' || event.ctrlKey || event.altKey || event.metaKey) return false;
      event.preventDefault();
      var onScreen = document.activeElement === canvas || document.activeElement === document.body;
      if (onScreen) {
        var first = document.querySelector('#controls button:not([hidden]), #controls a');
        if (first) first.focus();
        PWAccess.announce(PageTr('Page buttons. Tab moves between them; F6 goes back to the screen.'));
      } else {
        canvas.focus();
        PWAccess.announce(PageTr('PENDRAVIK screen. Keys go to the program; F6 moves to the page buttons.'));
      }
      return true;
    },

    // The focus is on one of the page's own controls: its keys are the browser's.
    onControl: function() {
      var e = document.activeElement;
      return !!e && e !== document.body && e.id !== 'screen' && /^(BUTTON|A|INPUT|SELECT|TEXTAREA)$/.test(e.tagName);
    }
  }
};

mergeInto(LibraryManager.library, LibraryPendravikAccess);
