// language_choice.cpp: the start-up language (language_choice.h).
#include "app/options/language_choice.h"
#include "app/options/command_line.h"
#include "toolkit/translation/translation.h"

#include <cstdlib>

// Settles on one language code, passes it to ChooseLanguage and words a failure as a note only for
// a code that was asked for; the command-line entry takes the same path and drops the note.
std::string ChooseStartLanguage(const std::string& asked, bool environment)
{
    const auto get = [](const char* name) -> const char* { return std::getenv(name); };
    const std::string code = !asked.empty() ? asked : environment ? EnvironmentLanguage(get) : "";
    // ChooseLanguage must stay left of the ||, or an environment language would never be chosen.
    if (ChooseLanguage(code) || asked.empty()) return "";
    if (TextsMissing(code))
        return "the texts of the language '" + code + "' could not be loaded: they stay in English";
    return "no translation for the language '" + code + "': the texts stay in English";
}

void ChooseCommandLineLanguage(const CommandLine& given)
{
    std::string asked;
    // No break, so a later value wins: --lang=de --lang= leaves asked empty and the environment
    // decides.
    for (const GivenOption& option : given.options)
        if (option.name == "lang") asked = option.value;
    ChooseStartLanguage(asked, true);
}
