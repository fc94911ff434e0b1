// main_web.cpp: PENDRAVIK as a web page, on the browser device. The page
// keeps the message bar's lines (its tests read them) and its "Save data"
// downloads the motion as CSV, in the form of pendravik-table (in a
// decimal-comma language also in its --spreadsheet form, asked for
// apart). The page fetched its language's texts before the start. The words of
// the address's fragment, the arguments, are a preset (preset_text.h): the
// values refused are named in the line above the screen (the first few, the
// rest counted), with the start-up values that stay because of them; "Copy
// link" gives the address with the values now in use.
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

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The line above the screen stays a few lines high, whatever the address
// holds (ten thousand refused words, a value of 79 KB).
constexpr size_t NamedRefusals = 3;
constexpr size_t LongestRefusal = 100; // bytes of one refusal, then cut

static std::string MotionCsvFileText()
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

// "Save data": the file's form, or the spreadsheet's where asked for.
static std::string MotionCsvText()
{
    const std::string text = MotionCsvFileText();
    return pendravik_web_data_form() ? SpreadsheetForm(text) : text;
}

// The methods lab stays in a copied link: the class opens the same screens.
static std::string LinkFragment()
{
    const std::string language(LanguageCode());
    return PresetLinkWords(startPreset) + (language == "en" ? "" : "&lang=" + language);
}

// A refusal cut to LongestRefusal bytes, at the start of a character.
static std::string Shortened(const std::string& line)
{
    if (line.size() <= LongestRefusal) return line;
    size_t end = LongestRefusal;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
    return line.substr(0, end) + "\u2026";
}

// 9998 as "9 998", the digits grouped by threes with a no-break space.
static std::string Grouped(size_t n)
{
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += "\u00A0";
        grouped += digits[i];
    }
    return grouped;
}

// The value of a name now in use, as a copied link writes it.
static std::string ValueText(const std::string& name)
{
    // Split by hand: a string stream would bring the whole of the C++
    // library's locales into the page.
    const std::string words = PresetWordsInUse(" ");
    const std::string key = name + "=";
    for (size_t start = 0; start < words.size();) {
        const size_t end = std::min(words.find(' ', start), words.size());
        if (words.compare(start, key.size(), key) == 0 && end - start >= key.size())
            return words.substr(start + key.size(), end - start - key.size());
        start = end + 1;
    }
    return "";
}

// "k (0.8) and dt (0.15)": names with their values.
static std::string NamesWithValues(const std::vector<std::string>& names)
{
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i > 0) list += i + 1 < names.size() ? ", " : Tr(" and ");
        list += names[i] + " (" + ValueText(names[i]) + ")";
    }
    return list;
}

static bool Contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The line above the screen: the first refusals, the count of the rest,
// and which values keep their start-up values because of them ("The
// start-up values stay." only when the address set none).
static std::string RefusalNote(const std::vector<std::string>& refusals,
                               const std::vector<std::string>& refusedNames,
                               const std::vector<std::string>& takenNames)
{
    std::string named;
    for (size_t i = 0; i < refusals.size() && i < NamedRefusals; ++i)
        named += (i > 0 ? "; " : "") + Shortened(refusals[i]);
    if (refusals.size() > NamedRefusals)
        named += Fill(Tr("; and {1} more"), {Grouped(refusals.size() - NamedRefusals)});
    std::vector<std::string> staying;
    for (const std::string& name : refusedNames)
        if (!Contains(takenNames, name)) staying.push_back(name);
    std::string stay;
    if (takenNames.empty())
        stay = Tr("The start-up values stay.");
    else if (!staying.empty())
        stay = Fill(TrPlural("The start-up value stays for {1}.", "The start-up values stay for {1}.",
                             staying.size()),
                    {NamesWithValues(staying)});
    return Fill(Tr("Not taken from the address: {1}."), {named}) + (stay.empty() ? "" : " " + stay);
}

// Each word is read on its own, so that the note can tell the values taken
// from those that keep their start-up values because their word was refused.
static void TakePreset(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    std::vector<std::string> refusals, refusedNames, takenNames;
    for (const std::string& word : words) {
        const std::string name = word.substr(0, word.find('='));
        const std::vector<std::string> refused = ReadPresetWords({word}, startPreset);
        refusals.insert(refusals.end(), refused.begin(), refused.end());
        if (refused.empty() && name != word) takenNames.push_back(name);
        if (!refused.empty() && IsPresetName(name) && !Contains(refusedNames, name))
            refusedNames.push_back(name);
    }
    // The environment's language is the browser's (its LANG).
    const std::string languageNote = ChooseStartLanguage(startPreset.language, true);
    if (!languageNote.empty()) refusals.push_back(languageNote);
    if (!refusals.empty()) WebShowPageNote(RefusalNote(refusals, refusedNames, takenNames));
    // A hand-written link with a hidden value in plain text: the address
    // shows it masked at once, before anyone reads it off the screen.
    const std::string masked = MaskedAddressWords(words, startPreset);
    if (!masked.empty()) WebReplaceAddress(masked);
}

// The language's texts, there before the language is chosen.
static void TakeLanguageTexts()
{
    int size = 0;
    char* texts = pendravik_web_language_texts(&size);
    if (!texts) return;
    LoadCatalogueTexts(std::string(texts, static_cast<size_t>(size)));
    std::free(texts);
}

int main(int argc, char** argv)
{
    TakeLanguageTexts();
    TakePreset(argc, argv);
    pendravik_web_offer_spreadsheet(DecimalMark() == ',');
    MessageObserver = WebNoteMessage;
    WebSetDataSource(MotionCsvText);
    WebSetLinkSource(LinkFragment);
    EndProgram(static_cast<int16_t>(ProgramMain()));
}
