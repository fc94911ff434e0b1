// translation.h: the user's language. Every text a user reads is written in
// English in the sources and wrapped as Tr("..."), which gives it in the
// chosen language; xgettext finds the wrapped texts for the catalogues
// (po/). English is the default and its texts are returned unchanged, the
// very pointer given.
//
// Depends on nothing: the catalogues are tables compiled into the library.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The text in the chosen language; `english` itself when the language is
// English or the catalogue lacks it.
const char* Tr(const char* english);
// The form of a text with a count `n` in the chosen language ("1 point",
// "2 points"); in English `singular` for 1, else `plural`.
const char* TrPlural(const char* singular, const char* plural, unsigned long n);
// Marks a text for the catalogues without translating it, for a table
// initialised before a language is chosen: translate it where it is shown.
constexpr const char* TrMark(const char* english)
{
    return english;
}

// A translated pattern with its placeholders {1}, {2}... replaced by
// `values` in order of their number, so that a translation may move them:
// Fill(Tr("{1} of {2}"), {a, b}). "{{" gives "{"; a placeholder without a
// value stays as written.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// The languages: codes as the catalogues are named ("de", "pt_BR").
// ChooseLanguage takes a code as the environment or a user writes it
// ("de", "de_AT.UTF-8", "pt-BR", "C", "POSIX", "en") and returns false,
// choosing English, for one without a catalogue.
bool ChooseLanguage(std::string_view code);
std::string_view LanguageCode(); // the chosen catalogue's code; "en" for English
// The language the environment asks for, as gettext reads it: the locale
// is the first of LC_ALL, LC_MESSAGES, LANG that is set and not empty;
// unless it is "C" or "POSIX" (or unset), the first entry of LANGUAGE's
// colon-separated list that is English or has a catalogue comes before it.
// `get` reads one variable (getenv); "" when nothing is set.
std::string EnvironmentLanguage(const char* (*get)(const char* name));
// Every language, English first: its code and its name in itself.
struct Language {
    const char* code;
    const char* name; // "Deutsch"
};
std::vector<Language> Languages();
// The page's catalogues come without their entries: it fetches those of
// the one language it runs in (catalogues.py's --texts-apart form: the
// code, then each entry's English text and forms, each ended by a NUL, a
// NUL after the last form) and gives them here before choosing it. False,
// nothing changed, for texts of no known catalogue, of no entry or not in
// that form; until texts are loaded, choosing that language gives English.
bool LoadCatalogueTexts(std::string texts);
// The code names a catalogue whose texts are not there (not loaded).
bool TextsMissing(std::string_view code);

// Texts are UTF-8: a character takes one cell of the screen's grid however
// many bytes it has. The number of characters of `text`, and its first
// `count` characters (all of it when shorter), never cutting one apart.
size_t CharacterCount(std::string_view text);
std::string FirstCharacters(std::string_view text, size_t count);
// The byte index of character number `index` (0-based) of text; its size past the end.
size_t CharacterOffset(std::string_view text, size_t index);

// The key that types a letter, as a menu compares a typed character with
// an item's first letter: the upper case of its base letter, in Latin,
// Greek and Cyrillic (é, É and Ę by E; ά and ς by Α and Σ; ё and й by Е
// and И), so that either case and a letter with a diacritic choose an
// item; any other character itself. KeyOfFirstLetter reads the first
// character of a UTF-8 text (0 if empty or not well formed).
char32_t KeyOfLetter(char32_t letter);
char32_t KeyOfFirstLetter(std::string_view text);

// The chosen language's decimal mark on screens ('.' in English, ',' in
// German); files, links and logs always write '.'.
char DecimalMark();
// `text` with its decimal points written as the chosen language's mark.
std::string LocalDecimal(std::string text);
