// language_choice.h: the language a program starts in.
//
// Depends on nothing but the translation (toolkit/translation/).
#pragma once

#include <string>

// Chooses the texts' language: `asked` (a preset's lang=CODE, --lang CODE)
// when given, else, when `environment`, the environment's (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG, as gettext reads them; on the page LANG is
// the browser's language), else English. English too when the language has
// no catalogue: for a language asked, the note says so, in English, for
// the program to show once ("" : no note), also when the page could not
// fetch its texts; the environment's falls back silently, as gettext does.
std::string ChooseStartLanguage(const std::string& asked, bool environment);
// Before a command line is read for good: its last --lang, else the
// environment's language, chosen without a note (ChooseStartLanguage gives
// it later), so that the line's faults are told in that language. Any
// fault of the line itself is left to the reading that follows.
struct CommandLine;
void ChooseCommandLineLanguage(const CommandLine& given);
