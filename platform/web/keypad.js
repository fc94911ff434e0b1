// keypad.js: the on-screen keypad of the page, for touch screens without
// a keyboard, linked with --js-library beside library_pendravik.js. It
// sits beside the screen on a wide page and under it on an upright one,
// never over it. Each button sends exactly the key record that the same
// key on a keyboard sends (PW.mapKey). It appears by itself on a coarse
// pointer or at the first touch; the "Keypad" button shows or hides it on
// any device, and that choice then holds.
//
// Depends on the page's #keypad and #keypad-toggle (page.html).

var LibraryPendravikKeypad = {
  $PWKeypad: {
    chosen: false, // the "Keypad" button was used: touches no longer show it
    // label, the browser's key name, Shift held, the name a screen reader
    // says, its column and row on the pad (Enter two rows high): digits
    // as on a number pad, the arrows together at the bottom right.
    keys: [
      ['7', '7', false, '', 1, 1], ['8', '8', false, '', 2, 1], ['9', '9', false, '', 3, 1],
      ['Bksp', 'Backspace', false, 'Backspace', 4, 1], ['Del', 'Delete', false, 'Delete', 5, 1],
      ['Esc', 'Escape', false, 'Escape', 6, 1],
      ['4', '4', false, '', 1, 2], ['5', '5', false, '', 2, 2], ['6', '6', false, '', 3, 2],
      ['Tab', 'Tab', false, 'Tab', 4, 2], ['\u21e7Tab', 'Tab', true, 'Shift+Tab', 5, 2],
      ['Enter', 'Enter', false, 'Enter', 6, 2, 2],
      ['1', '1', false, '', 1, 3], ['2', '2', false, '', 2, 3], ['3', '3', false, '', 3, 3],
      ['E', 'E', false, '', 4, 3], ['\u2191', 'ArrowUp', false, 'Up', 5, 3],
      ['0', '0', false, '', 1, 4], ['.', '.', false, 'point', 2, 4], ['-', '-', false, 'minus', 3, 4],
      ['\u2190', 'ArrowLeft', false, 'Left', 4, 4], ['\u2193', 'ArrowDown', false, 'Down', 5, 4],
      ['\u2192', 'ArrowRight', false, 'Right', 6, 4]
    ],

    // The labels and names that are words, in the page's language.
    words: function() {
      return {
        // TRANSLATORS: keypad labels, on buttons 44 pixels wide: at most four letters (Enter five).
        'Bksp': PageTr('Bksp'), 'Del': PageTr('Del'), 'Esc': PageTr('Esc'), 'Tab': PageTr('Tab'),
        '\u21e7Tab': '\u21e7' + PageTr('Tab'), 'Enter': PageTr('Enter'),
        // TRANSLATORS: what a screen reader says for a key of the keypad.
        'Backspace': PageTr('Backspace'), 'Delete': PageTr('Delete'), 'Escape': PageTr('Escape'),
        'Shift+Tab': PageTr('Shift+Tab'), 'Up': PageTr('Up'), 'Left': PageTr('Left'), 'Down': PageTr('Down'),
        'Right': PageTr('Right'), 'point': PageTr('point'), 'minus': PageTr('minus')
      };
    },

    element: function() { return document.getElementById('keypad'); },
    shown: function() { var k = PWKeypad.element(); return !!k && !k.hidden; },

    show: function(visible) {
      var keypad = PWKeypad.element(), toggle = document.getElementById('keypad-toggle');
      if (!keypad) return;
      keypad.hidden = !visible;
      if (toggle) toggle.setAttribute('aria-pressed', visible ? 'true' : 'false');
      PW.fit();
    },

    // Builds the buttons; send(record) queues a key for the program.
    setUp: function(mapKey, send) {
      var keypad = PWKeypad.element();
      if (!keypad) return;
      var words = PWKeypad.words();
      PWKeypad.keys.forEach(function(k) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = words[k[0]] || k[0];
        button.tabIndex = -1;
        if (k[3]) button.setAttribute('aria-label', words[k[3]] || k[3]);
        button.style.gridColumn = String(k[4]);
        button.style.gridRow = k[6] ? k[5] + ' / span ' + k[6] : String(k[5]);
        button.dataset.key = k[1];
        if (k[2]) button.dataset.shift = '1';
        // The button never takes the focus: the keys stay the program's.
        button.addEventListener('pointerdown', function(event) { event.preventDefault(); });
        button.addEventListener('click', function() { send(mapKey(k[1], false, false, !!k[2], false)); });
        keypad.appendChild(button);
      });
      var toggle = document.getElementById('keypad-toggle');
      if (toggle) {
        toggle.addEventListener('click', function() {
          PWKeypad.chosen = true;
          PWKeypad.show(!PWKeypad.shown());
          var screen = document.getElementById('screen');
          if (screen) screen.focus(); // keys go to the program again, as after the other controls
        });
      }
      var coarse = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
      PWKeypad.show(coarse);
      // A touch seen anywhere counts as a touch screen.
      document.addEventListener('pointerdown', function(event) {
        if (event.pointerType === 'touch' && !PWKeypad.chosen && !PWKeypad.shown()) PWKeypad.show(true);
      }, true);
    }
  }
};

mergeInto(LibraryManager.library, LibraryPendravikKeypad);
