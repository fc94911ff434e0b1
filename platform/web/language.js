// language.js: the language of the page and of the link builder, inlined
// into both at build time (a plain script, before the program's). English
// is built in; another language's texts, the program's and the page's
// own, are languages/CODE.txt beside the page (the service worker keeps
// them offline) or, in the single file, carried in it
// (pendravikEmbeddedTexts). pendravikLanguage.use(code) gets them; its
// ready promise holds the program's start until they are there (or are
// not to be had: then English, and the program says so), so that its
// first screen is already in the language. PageTr gives a page's own word
// in the language; xgettext finds its texts as the program's Tr.
var pendravikLanguage = {
  code: 'en',
  words: {},     // English -> the text in the language (its first form)
  texts: null,   // the file's bytes for the program (LoadCatalogueTexts), or null
  ready: Promise.resolve(),
  // The first of tags ("de-AT", as browsers write them) that is one of
  // codes ("de", "pt_BR"), by the whole tag or its language; else 'en'.
  preferred: function(tags, codes) {
    for (var i = 0; i < tags.length; i++) {
      var tag = String(tags[i]).replace(/-/g, '_').toLowerCase();
      for (var j = 0; j < codes.length; j++)
        if (codes[j].toLowerCase() === tag) return codes[j];
      for (var j = 0; j < codes.length; j++)
        if (codes[j] === tag.split('_')[0]) return codes[j];
    }
    return 'en';
  },
  // A file of the form catalogues.py writes: the code, then each entry's
  // English text and forms, each ended by a NUL, a NUL after the last form.
  read: function(bytes) {
    var parts = new TextDecoder().decode(bytes).split('\0'), words = {};
    for (var i = 1; i + 1 < parts.length;) {
      var english = parts[i++];
      if (!english) break;
      words[english] = parts[i];
      while (i < parts.length && parts[i] !== '') i++;
      i++;
    }
    return parts[0] === pendravikLanguage.code ? words : null;
  },
  take: function(bytes) {
    var words = bytes && pendravikLanguage.read(bytes);
    if (!words) return;
    pendravikLanguage.words = words;
    pendravikLanguage.texts = bytes;
    document.documentElement.lang = pendravikLanguage.code.replace('_', '-');
  },
  use: function(code) {
    pendravikLanguage.code = code;
    if (code === 'en') return pendravikLanguage.ready;
    var embedded = window.pendravikEmbeddedTexts;
    if (embedded) {
      // As a file would have it: each English text with its forms.
      var forms = embedded[code], english = embedded.english, texts = code + '\0';
      if (!forms || code === 'english') return pendravikLanguage.ready;
      for (var i = 0; i < english.length; i++)
        if (forms[i]) texts += english[i] + '\0' + forms[i] + '\0\0';
      pendravikLanguage.take(new TextEncoder().encode(texts));
      return pendravikLanguage.ready;
    }
    pendravikLanguage.ready = fetch('languages/' + code + '.txt').then(function(response) {
      return response.ok ? response.arrayBuffer() : null;
    }).then(function(bytes) {
      pendravikLanguage.take(bytes && new Uint8Array(bytes));
    }).catch(function() {}); // none to be had (offline before it was kept): English
    return pendravikLanguage.ready;
  }
};

function PageTr(english) {
  var words = pendravikLanguage.words;
  return Object.prototype.hasOwnProperty.call(words, english) ? words[english] : english;
}

// PageTr's text with {1}, {2}... replaced by values, as the program's Fill.
function PageFill(pattern, values) {
  return pattern.replace(/\{(\d+)\}/g, function(whole, n) {
    return n >= 1 && n <= values.length ? values[n - 1] : whole;
  });
}

// Each element's words: [id, text, attribute] (textContent when none).
function translateElements(list) {
  if (pendravikLanguage.code === 'en') return;
  list.forEach(function(item) {
    var element = document.getElementById(item[0]);
    if (!element) return;
    if (item[2]) element.setAttribute(item[2], item[1]);
    else element.textContent = item[1];
  });
}
