// preset_text.cpp: the table of preset names and the rule of each; the
// codes of method and damping are the rows of the model's tables.
//
// Depends on preset_text.h, the model (app/model/preset.h, damping_laws.h,
// solution_methods.h) and toolkit/decimal/decimal_number.h.
#include "app/options/preset_text.h"
#include "app/model/damping_laws.h"
#include "app/model/solution_methods.h"
#include "toolkit/decimal/decimal_number.h"

#include <cmath>

// ---------------------------------------------------------------------------
// The names
// ---------------------------------------------------------------------------
// "1 Euler, 2 RK2, 3 RK4": each row's code and name.
template <typename Row, size_t Count>
static std::string CodesText(const Row (&rows)[Count])
{
    std::string text;
    for (const Row& row : rows)
        text += (text.empty() ? "" : ", ") + std::to_string(row.code) + " " + row.name;
    return text;
}

static std::string MethodCodes()
{
    return CodesText(SolutionMethods);
}

static std::string DampingCodes()
{
    return CodesText(DampingLaws);
}

struct PresetName {
    const char* name;
    PresetField field;
    bool code; // a whole number within lowest..highest, else a decimal number
    long lowest, highest;
    std::string (*codes)(); // what the codes mean, for the message (nullptr: a plain range)
};

static const PresetName PresetNames[] = {
    {"m", PresetM, false, 0, 0, nullptr},
    {"k", PresetK, false, 0, 0, nullptr},
    {"b", PresetB, false, 0, 0, nullptr},
    {"dt", PresetDt, false, 0, 0, nullptr},
    {"x0", PresetX0, false, 0, 0, nullptr},
    {"v0", PresetV0, false, 0, 0, nullptr},
    {"method", PresetMethod, true, 1, MethodCount, MethodCodes},
    {"damping", PresetDamping, true, 1, DampingLawCount, DampingCodes},
    {"delay", PresetDelay, true, -32768, 32767, nullptr},
};
static const char* const LabFlag = "lab";
static const char* const LanguageName = "lang";

// A language code as users write one: letters, digits, '_', '-', '.', '@'.
static bool LanguageCodeText(const std::string& text)
{
    return !text.empty() && text.size() <= 32 &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-.@") ==
               std::string::npos;
}

static const PresetName* FindPresetName(const std::string& name)
{
    for (const PresetName& entry : PresetNames)
        if (name == entry.name) return &entry;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Local helpers
// ---------------------------------------------------------------------------
static bool ReadReal(const std::string& text, double& value, std::string& why)
{
    switch (ReadDecimal(text, value)) {
        case DecimalResult::Number: return true;
        case DecimalResult::NotDecimal: why = "'" + text + "' is not a decimal number"; break;
        case DecimalResult::TooLarge: why = "'" + text + "' is too large"; break;
        case DecimalResult::TooSmall: why = "'" + text + "' is too small (it would be 0)"; break;
    }
    return false;
}

static bool WholeNumberText(const std::string& text)
{
    const size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

static bool ReadCode(const PresetName& entry, const std::string& text, double& value, std::string& why)
{
    if (!WholeNumberText(text)) return why = "'" + text + "' is not a whole number", false;
    long code = entry.lowest - 1; // a whole number beyond long is out of range too
    ReadWholeNumber(text, code);
    if (code < entry.lowest || code > entry.highest) {
        why = "'" + text + "' is not " +
              (entry.codes ? "one of " + entry.codes()
                           : "from " + std::to_string(entry.lowest) + " to " + std::to_string(entry.highest));
        return false;
    }
    value = static_cast<double>(code);
    return true;
}

// ---------------------------------------------------------------------------
// Public functions
// ---------------------------------------------------------------------------
bool IsPresetName(const std::string& name)
{
    return FindPresetName(name) != nullptr;
}

std::vector<OptionRule> PresetOptionRules()
{
    std::vector<OptionRule> rules;
    for (const PresetName& entry : PresetNames)
        rules.push_back({entry.name, entry.code ? "a whole number" : "a decimal number"});
    return rules;
}

bool ReadPresetValue(const std::string& name, const std::string& text, Preset& preset, std::string& why)
{
    const PresetName* entry = FindPresetName(name);
    if (!entry) return why = "unknown name '" + name + "'", false;
    double value = 0;
    if (!(entry->code ? ReadCode(*entry, text, value, why) : ReadReal(text, value, why))) return false;
    preset.values[entry->field] = value;
    return true;
}

std::vector<std::string> ReadPresetWords(const std::vector<std::string>& words, Preset& preset)
{
    std::vector<std::string> refused;
    for (const std::string& word : words) {
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        std::string why;
        if (word == LabFlag) {
            preset.lab = true;
        } else if (name == LanguageName && equals != std::string::npos) {
            const std::string code = word.substr(equals + 1);
            if (LanguageCodeText(code))
                preset.language = code;
            else
                refused.push_back("lang: '" + code + "' is not a language code (de, pt_BR)");
        } else if (equals == std::string::npos) {
            refused.push_back("'" + word + "': " +
                              (IsPresetName(word) || word == LanguageName ? "no value (" + word + "=VALUE)"
                                                                          : "unknown name '" + word + "'"));
        } else if (!ReadPresetValue(name, word.substr(equals + 1), preset, why)) {
            refused.push_back((IsPresetName(name) ? name + ": " : "") + why);
        }
    }
    return refused;
}

std::string PresetWordsInUse(const std::string& separator)
{
    std::string words;
    for (const PresetName& entry : PresetNames) {
        const double value = PresetFieldValue(entry.field);
        const std::string text = std::isfinite(value) ? ShortestDecimalText(value) : "0";
        words += (words.empty() ? "" : separator) + entry.name + "=" + text;
    }
    return words;
}
