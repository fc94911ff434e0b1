// main_web.cpp: PENDRAVIK as a web page, on the browser device. The page
// keeps the message bar's lines (its tests read them) and its "Save data"
// downloads the motion as CSV, in the form of pendravik-table. The words of
// the address's fragment, the arguments, are a preset (preset_text.h): the
// values refused are named in the line above the screen; "Copy link" gives
// the address with the values now in use.
//
// Depends on: the shell (app/shell/shell.h), the CSV writer
// (app/model/motion_csv.h), the preset language (app/options/), the message bar's observer
// (toolkit/plotting/message_bar.h) and the web device.
#include "app/model/motion_csv.h"
#include "app/options/language_choice.h"
#include "app/options/preset_text.h"
#include "app/shell/shell.h"
#include "platform/console.h"
#include "platform/web/web.h"
#include "toolkit/plotting/message_bar.h"
#include "toolkit/translation/translation.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

static std::string MotionCsvText()
{
    char* bytes = nullptr;
    size_t length = 0;
    std::FILE* out = open_memstream(&bytes, &length);
    if (!out) return "";
    const bool written = WriteMotionCsv(out);
    std::fclose(out);
    std::string text = written && bytes ? std::string(bytes, length) : "";
    std::free(bytes);
    return text;
}

// The methods lab stays in a copied link: the class opens the same screens.
static std::string LinkFragment()
{
    const std::string language(LanguageCode());
    return PresetLinkWords(startPreset) + (language == "en" ? "" : "&lang=" + language);
}

static void TakePreset(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    std::string refused;
    for (const std::string& line : ReadPresetWords(words, startPreset))
        refused += (refused.empty() ? "" : "; ") + line;
    // The environment's language is the browser's (its LANG).
    const std::string languageNote = ChooseStartLanguage(startPreset.language, true);
    if (!languageNote.empty()) refused += (refused.empty() ? "" : "; ") + languageNote;
    if (!refused.empty())
        WebShowPageNote(Fill(Tr("Not taken from the address: {1}. The start-up values stay."), {refused}));
    // A hand-written link with a hidden value in plain text: the address
    // shows it masked at once, before anyone reads it off the screen.
    const std::string masked = MaskedAddressWords(words, startPreset);
    if (!masked.empty()) WebReplaceAddress(masked);
}

int main(int argc, char** argv)
{
    TakePreset(argc, argv);
    MessageObserver = WebNoteMessage;
    WebSetDataSource(MotionCsvText);
    WebSetLinkSource(LinkFragment);
    EndProgram(static_cast<int16_t>(ProgramMain()));
}
