// fuzz_replay_script.cpp: random text through the replay script parser.
//
// The replay tool's own actions (tables, preset, lab) are registered as
// they are there, preset reading its words into a preset of its own.
// Checked: the parser ends without a sanitizer report; a refusal names a
// line of the text ("line N: why", N from 1 to the number of lines); an
// accepted text is accepted again; each preset word refused is named.
//
// Depends on the headless device and the preset language
// (app/options/preset_text.h).
#include <sstream>
#include <string>
#include <vector>

#include "app/options/preset_text.h"
#include "fuzz_support.h"

// As the replay tool splits them.
static void ReadPresetLine(const std::string& rest)
{
    std::istringstream in(rest);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    Preset preset;
    const std::vector<std::string> refused = ReadPresetWords(words, preset);
    FUZZ_CHECK(refused.size() <= words.size(), "at most one refusal a word");
    for (const std::string& why : refused) FUZZ_CHECK(!why.empty(), "a refusal says why");
}

static size_t LineCount(const std::string& text)
{
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    return lines + (text.empty() || text.back() != '\n' ? 1 : 0);
}

static void CheckRefusal(const std::string& text, const std::string& error)
{
    FUZZ_CHECK(error.rfind("line ", 0) == 0, "a refusal starts with its line");
    size_t digits = 0;
    unsigned long number = 0;
    while (5 + digits < error.size() && error[5 + digits] >= '0' && error[5 + digits] <= '9' && digits < 9)
        number = number * 10 + static_cast<unsigned long>(error[5 + digits++] - '0');
    FUZZ_CHECK(digits > 0 && error.compare(5 + digits, 2, ": ") == 0, "line N: why");
    FUZZ_CHECK(number >= 1 && number <= LineCount(text), "the refused line is in the text");
    FUZZ_CHECK(error.size() > 7 + digits, "a refusal says why");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool registered = false;
    if (!registered) {
        HeadlessReset();
        RegisterScriptAction("tables", [](const std::string&) {});
        RegisterScriptAction("preset", ReadPresetLine);
        RegisterScriptAction("lab", [](const std::string&) {});
        registered = true;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (!LoadScriptText(text, error)) {
        CheckRefusal(text, error);
        return 0;
    }
    std::string again;
    FUZZ_CHECK(LoadScriptText(text, again), "an accepted script is accepted again");
    return 0;
}
