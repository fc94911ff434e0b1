// preset_text.h: the preset language of the three programs, with the names
// of pendravik-table's options: m, k, b, dt, x0, v0 (decimal numbers),
// method and damping (a code of the model's tables, solution_methods.h and
// damping_laws.h) and delay (a whole number from -32768 to 32767, the time
// delay). A number follows the rules of the table tool:
// the decimal grammar of decimal_number.h, not too large for a double and
// not so small that it would be 0. The flag lab (the methods lab) takes no
// value, lang (the texts' language) a language code. The table of names in
// preset_text.cpp is the language's one description: the programs' --help
// lines and defaults come from it.
//
// Depends on the model (app/model/preset.h).
#pragma once

#include <string>
#include <vector>

#include "app/model/preset.h"
#include "app/options/command_line.h"

bool IsPresetName(const std::string& name); // one of the names, lab and lang included
// The names as options: the nine numbers, the flag lab and lang, each with
// its --help text (what it is; for a number its codes or range and its
// start-up value), in the chosen language.
std::vector<OptionRule> PresetOptionRules();
// The same for a script's preset: a line "  NAME=X  its text" for each
// name (lab alone), the help from column on, then PresetValuesNote.
std::string PresetWordsHelp(size_t column);
extern const char* const PresetValuesNote; // what X and N stand for, one line
// A program's --help lines for its options: its own (their help English,
// translated here), --help and --version (versionHelp its text), then
// presetHeading and the preset's names with PresetValuesNote; the help
// from column on.
std::string ProgramOptionsHelp(std::vector<OptionRule> own, const char* versionHelp,
                               const char* presetHeading, size_t column);
// Checks text as the value of name and stores it in preset; false with why
// ("'x' is not a decimal number", "unknown name 'mass'"), preset unchanged.
bool ReadPresetValue(const std::string& name, const std::string& text, Preset& preset, std::string& why);
// Words "NAME=VALUE", "lab" or "lang=CODE" (the language), each read into preset; one line for each
// word refused, naming it ("k: 'x' is not a decimal number").
std::vector<std::string> ReadPresetWords(const std::vector<std::string>& words, Preset& preset);
// The nine numbers now in use, as words "NAME=VALUE" joined by separator,
// each number in the fewest digits that read back as it; after the word lab
// when lab is true.
std::string PresetWordsInUse(const std::string& separator, bool lab = false);
// A lesson's link: the words of PresetWordsInUse joined by '&' (lab first
// when set), each hidden value masked ("k=~1f2e..."), then lock=, hide=
// and lesson= (its text percent-encoded) as preset names them.
std::string PresetLinkWords(const Preset& preset);
// The masked form of a value's text, as a link writes a hidden value; a
// value so written reads back as the value.
std::string MaskedValueText(const std::string& text);
// Words as an address's fragment (each percent-encoded, joined by '&')
// with each value that preset hides masked, when one was given as plain
// text; "" when none was.
std::string MaskedAddressWords(const std::vector<std::string>& words, const Preset& preset);
