// preset_text.cpp: the table of preset names and the rule of each; the
// codes of method and damping are the rows of the model's tables.
//
// Depends on preset_text.h, the model (app/model/preset.h, damping_laws.h,
// solution_methods.h), toolkit/decimal/decimal_number.h and the translation.
#include "app/options/preset_text.h"
#include "app/model/damping_laws.h"
#include "app/model/solution_methods.h"
#include "toolkit/decimal/decimal_number.h"
#include "toolkit/translation/translation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

// ---------------------------------------------------------------------------
// The names
// ---------------------------------------------------------------------------
// "1 Euler, 2 RK2, 3 RK4": each row's code and name.
template <typename Row, size_t Count>
static std::string CodesText(const Row (&rows)[Count])
{
    std::string text;
    for (const Row& row : rows)
        text += (text.empty() ? "" : ", ") + std::to_string(row.code) + " " + Tr(row.name);
    return text;
}

// The names of the damping laws' table (app/model), for the catalogues.
[[maybe_unused]] static const char* const LawNames[] = {TrMark("viscous"), TrMark("friction"), TrMark("drag"),
                                                        TrMark("user defined")};

static std::string MethodCodes()
{
    return CodesText(SolutionMethods);
}

static std::string DampingCodes()
{
    return CodesText(DampingLaws);
}

const char* const PresetValuesNote =
    TrMark("X is a decimal number such as 0.5, -2 or 1e-3, N a whole number.\n");

// What a name takes.
enum class PresetKind : int16_t {
    Real,     // a decimal number: "NAME=X", "--NAME X"
    Code,     // a whole number within lowest..highest: "NAME=N"
    Flag,     // nothing: "NAME" alone, "--NAME" (lab)
    Language, // a language code: "NAME=CODE" (lang)
    Names,    // names of values, joined by ',': "NAME=m,dt" (lock, hide)
    Text,     // a line of at most LessonLength characters: "NAME=TEXT" (lesson)
};

struct PresetName {
    const char* name;
    PresetKind kind;
    PresetField field; // the value it names (Real and Code)
    long lowest, highest;
    std::string (*codes)(); // what the codes mean, for the message (nullptr: a plain range)
    const char* meaning;    // what it is, for --help (then its codes or range and its default)
};

static const PresetName PresetNames[] = {
    {"m", PresetKind::Real, PresetM, 0, 0, nullptr, TrMark("mass, kg")},
    {"k", PresetKind::Real, PresetK, 0, 0, nullptr, TrMark("spring constant, N/m")},
    {"b", PresetKind::Real, PresetB, 0, 0, nullptr, TrMark("damping coefficient, N.s/m")},
    {"dt", PresetKind::Real, PresetDt, 0, 0, nullptr, TrMark("time step, s")},
    {"x0", PresetKind::Real, PresetX0, 0, 0, nullptr, TrMark("initial position, m")},
    {"v0", PresetKind::Real, PresetV0, 0, 0, nullptr, TrMark("initial velocity, m/s")},
    {"method", PresetKind::Code, PresetMethod, 1, MethodCount, MethodCodes, TrMark("the solution method:")},
    {"damping", PresetKind::Code, PresetDamping, 1, DampingLawCount, DampingCodes,
     TrMark("the damping law:")},
    {"delay", PresetKind::Code, PresetDelay, -32768, 32767, nullptr, TrMark("the time delay (ms),")},
    {"lab", PresetKind::Flag, PresetFieldCount, 0, 0, nullptr,
     TrMark("the methods lab: Compare and Order in the graphs menu")},
    {"lang", PresetKind::Language, PresetFieldCount, 0, 0, nullptr,
     TrMark("the language of the texts (de, fr, pt_BR, ...; default: the environment's LANGUAGE, LC_ALL, "
            "LC_MESSAGES, LANG; en English)")},
    {"lock", PresetKind::Names, PresetFieldCount, 0, 0, nullptr,
     TrMark("values shown but not to be changed on the screens, such as m,dt (of m, k, b, dt, x0, v0, "
            "method, damping, delay)")},
    {"hide", PresetKind::Names, PresetFieldCount, 0, 0, nullptr,
     TrMark("values used but never shown: ? on the data screen, where an answer may be typed and checked")},
    {"lesson", PresetKind::Text, PresetFieldCount, 0, 0, nullptr,
     TrMark("the task, a line of at most 60 characters, shown at the start and on the title screen")},
};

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
        // TRANSLATORS: why a value given is refused: {1} the value as given.
        case DecimalResult::NotDecimal: why = Fill(Tr("'{1}' is not a decimal number"), {text}); break;
        case DecimalResult::TooLarge: why = Fill(Tr("'{1}' is too large"), {text}); break;
        case DecimalResult::TooSmall: why = Fill(Tr("'{1}' is too small (it would be 0)"), {text}); break;
    }
    return false;
}

// A hidden value is written "~" and hex digits, each byte of its text
// mixed with a running key, so that reading a link does not give it away.
// It hides nothing from someone who decodes it.
static unsigned char MaskByte(size_t i)
{
    return static_cast<unsigned char>(0x5b + 29 * i);
}

std::string MaskedValueText(const std::string& text)
{
    static const char* const Hex = "0123456789abcdef";
    std::string masked = "~";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]) ^ MaskByte(i);
        masked += Hex[c >> 4];
        masked += Hex[c & 15];
    }
    return masked;
}

// "~..." back to its text; any other text as it is; "" when the hex is bad.
static std::string UnmaskedValueText(const std::string& text)
{
    if (text.empty() || text[0] != '~') return text;
    const std::string hex = text.substr(1);
    if (hex.empty() || hex.size() % 2 != 0 || hex.size() > 128 ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return "";
    std::string plain;
    for (size_t i = 0; i < hex.size(); i += 2)
        plain += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16) ^ MaskByte(i / 2));
    return plain;
}

static const char* const ValueNames = "m, k, b, dt, x0, v0, method, damping, delay";

// "m,dt" into the fields it names; false with why.
static bool ReadValueNames(const std::string& text, std::array<bool, PresetFieldCount>& fields,
                           std::string& why)
{
    std::array<bool, PresetFieldCount> named{};
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string name =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const PresetName* entry = nullptr;
        for (const PresetName& row : PresetNames)
            if (name == row.name && (row.kind == PresetKind::Real || row.kind == PresetKind::Code))
                entry = &row;
        // TRANSLATORS: {1} a name as given, {2} the names it may be ("m, k, b, dt, ...").
        if (!entry) return why = Fill(Tr("'{1}' is not one of {2}"), {name, ValueNames}), false;
        named[entry->field] = true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    for (size_t i = 0; i < named.size(); ++i) fields[i] = fields[i] || named[i];
    return true;
}

static bool ReadLesson(const std::string& text, std::string& lesson, std::string& why)
{
    for (unsigned char c : text)
        if (c < 32 || c == 127) return why = Tr("a lesson is one line of text"), false;
    if (CharacterCount(text) > LessonLength)
        return why = Fill(Tr("longer than {1} characters"), {std::to_string(LessonLength)}), false;
    lesson = text;
    return true;
}

static bool WholeNumberText(const std::string& text)
{
    // Skips one leading sign. For "-" digits is 1 and the size is 1, so the size test below
    // refuses a sign alone; an empty text fails the same way with 0 and 0.
    const size_t digits = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    return text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string::npos;
}

static bool ReadCode(const PresetName& entry, const std::string& text, double& value, std::string& why)
{
    if (!WholeNumberText(text)) return why = Fill(Tr("'{1}' is not a whole number"), {text}), false;
    long code = entry.lowest - 1; // a whole number beyond long is out of range too
    ReadWholeNumber(text, code);
    if (code < entry.lowest || code > entry.highest) {
        // TRANSLATORS: {1} the value as given, {2} and {3} the lowest and the highest one allowed.
        why = entry.codes ? Fill(Tr("'{1}' is not one of {2}"), {text, entry.codes()})
                          : Fill(Tr("'{1}' is not from {2} to {3}"),
                                 {text, std::to_string(entry.lowest), std::to_string(entry.highest)});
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

// The value's place in --help: "X", "N", "CODE" ("" : a flag).
static const char* Placeholder(const PresetName& entry)
{
    switch (entry.kind) {
        case PresetKind::Real: return "X";
        case PresetKind::Code: return "N";
        case PresetKind::Flag: return "";
        case PresetKind::Language: return "CODE";
        case PresetKind::Names: return "NAMES";
        case PresetKind::Text: return "TEXT";
    }
    return "";
}

// What the option's value is, for "--NAME needs ..." ("" : a flag).
static const char* ValueWanted(const PresetName& entry)
{
    switch (entry.kind) {
        case PresetKind::Real: return TrMark("a decimal number");
        case PresetKind::Code: return TrMark("a whole number");
        case PresetKind::Flag: return "";
        case PresetKind::Language: return TrMark("a language code");
        case PresetKind::Names: return TrMark("names of values");
        case PresetKind::Text: return TrMark("a line of text");
    }
    return "";
}

// Its --help text: what it is, and for a number its codes or range and
// its start-up value.
static std::string PresetHelp(const PresetName& entry)
{
    std::string text = Tr(entry.meaning);
    if (entry.kind != PresetKind::Real && entry.kind != PresetKind::Code) return text;
    if (entry.codes)
        text += " " + entry.codes();
    else if (entry.kind == PresetKind::Code)
        text +=
            " " + Fill(Tr("from {1} to {2}"), {std::to_string(entry.lowest), std::to_string(entry.highest)});
    // The default is one piece: no line of --help breaks inside it.
    std::string start = Fill(Tr("(default {1})"), {ShortestDecimalText(PresetFieldStartValue(entry.field))});
    std::replace(start.begin(), start.end(), ' ', HelpKeepTogether);
    return text + " " + start;
}

std::vector<OptionRule> PresetOptionRules()
{
    std::vector<OptionRule> rules;
    for (const PresetName& entry : PresetNames)
        rules.push_back({entry.name, ValueWanted(entry), Placeholder(entry), PresetHelp(entry)});
    return rules;
}

std::string PresetWordsHelp(size_t column)
{
    std::string text;
    for (const PresetName& entry : PresetNames) {
        const std::string placeholder = Placeholder(entry);
        text += HelpEntry("  " + std::string(entry.name) + (placeholder.empty() ? "" : "=" + placeholder),
                          PresetHelp(entry), column);
    }
    return text + Tr(PresetValuesNote);
}

std::string ProgramOptionsHelp(std::vector<OptionRule> own, const char* versionHelp,
                               const char* presetHeading, size_t column)
{
    for (OptionRule& rule : own) rule.help = Tr(rule.help.c_str());
    return OptionsHelp(own, column) + HelpEntry("  --help", Tr("this text"), column) +
           HelpEntry("  --version", Tr(versionHelp), column) + Tr(presetHeading) +
           OptionsHelp(PresetOptionRules(), column) + Tr(PresetValuesNote);
}

bool ReadPresetValue(const std::string& name, const std::string& text, Preset& preset, std::string& why)
{
    const PresetName* entry = FindPresetName(name);
    if (!entry) return why = Fill(Tr("unknown name '{1}'"), {name}), false;
    double value = 0;
    switch (entry->kind) {
        case PresetKind::Flag: preset.lab = true; return true; // the command line gives a flag no value
        case PresetKind::Language:
            if (!LanguageCodeText(text))
                return why = Fill(Tr("'{1}' is not a language code (de, pt_BR)"), {text}), false;
            preset.language = text;
            return true;
        case PresetKind::Names:
            return ReadValueNames(text, entry->name == std::string("lock") ? preset.locked : preset.hidden,
                                  why);
        case PresetKind::Text: return ReadLesson(text, preset.lesson, why);
        case PresetKind::Code:
            if (!ReadCode(*entry, UnmaskedValueText(text), value, why)) return false;
            break;
        case PresetKind::Real:
            if (!ReadReal(UnmaskedValueText(text), value, why)) return false;
            break;
    }
    preset.values[entry->field] = value;
    return true;
}

std::vector<std::string> ReadPresetWords(const std::vector<std::string>& words, Preset& preset)
{
    std::vector<std::string> refused;
    for (const std::string& word : words) {
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        const PresetName* entry = FindPresetName(name);
        const bool flag = entry && entry->kind == PresetKind::Flag;
        std::string why;
        if (flag && equals == std::string::npos) {
            preset.lab = true;
        } else if (flag) {
            // TRANSLATORS: a preset word refused: {1} its name, such as lab.
            refused.push_back(Fill(Tr("{1}: takes no value ({1} alone)"), {name}));
        } else if (equals == std::string::npos) {
            // TRANSLATORS: a preset word refused: {1} the word, such as m (for m=VALUE).
            refused.push_back(entry ? Fill(Tr("'{1}': no value ({1}=VALUE)"), {word})
                                    : Fill(Tr("'{1}': unknown name '{1}'"), {word}));
        } else if (!ReadPresetValue(name, word.substr(equals + 1), preset, why)) {
            refused.push_back((entry ? name + ": " : "") + why);
        }
    }
    return refused;
}

std::string PresetWordsInUse(const std::string& separator, bool lab)
{
    std::string words = lab ? "lab" : "";
    for (const PresetName& entry : PresetNames) {
        if (entry.kind != PresetKind::Real && entry.kind != PresetKind::Code) continue;
        const double value = PresetFieldValue(entry.field);
        const std::string text = std::isfinite(value) ? ShortestDecimalText(value) : "0";
        words += (words.empty() ? "" : separator) + entry.name + "=" + text;
    }
    return words;
}

// The lesson's text in a link: every byte but letters, digits and - . _
// as %XX, which the page decodes.
static std::string PercentEncoded(const std::string& text)
{
    static const char* const Hex = "0123456789ABCDEF";
    std::string encoded;
    for (unsigned char c : text) {
        if (std::isalnum(c) || std::strchr("-._~,", c)) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += Hex[c >> 4];
            encoded += Hex[c & 15];
        }
    }
    return encoded;
}

static std::string NamesText(const std::array<bool, PresetFieldCount>& fields)
{
    std::string names;
    for (const PresetName& entry : PresetNames)
        if ((entry.kind == PresetKind::Real || entry.kind == PresetKind::Code) && fields[entry.field])
            names += (names.empty() ? "" : ",") + std::string(entry.name);
    return names;
}

std::string PresetLinkWords(const Preset& preset)
{
    std::string words = preset.lab ? "lab" : "";
    for (const PresetName& entry : PresetNames) {
        if (entry.kind != PresetKind::Real && entry.kind != PresetKind::Code) continue;
        const double value = PresetFieldValue(entry.field);
        const std::string text = std::isfinite(value) ? ShortestDecimalText(value) : "0";
        words += (words.empty() ? "" : "&") + std::string(entry.name) + "=" +
                 (preset.hidden[entry.field] ? MaskedValueText(text) : text);
    }
    const std::string locked = NamesText(preset.locked), hidden = NamesText(preset.hidden);
    if (!locked.empty()) words += "&lock=" + locked;
    if (!hidden.empty()) words += "&hide=" + hidden;
    if (!preset.lesson.empty()) words += "&lesson=" + PercentEncoded(preset.lesson);
    return words;
}

std::string MaskedAddressWords(const std::vector<std::string>& words, const Preset& preset)
{
    bool masked = false;
    std::string address;
    for (const std::string& word : words) {
        const size_t equals = word.find('=');
        const PresetName* entry = FindPresetName(word.substr(0, equals));
        std::string shown = PercentEncoded(word);
        if (entry && equals != std::string::npos) {
            std::string value = word.substr(equals + 1);
            if (entry->field < PresetFieldCount && preset.hidden[entry->field] && value.rfind('~', 0) != 0) {
                value = MaskedValueText(value);
                masked = true;
            }
            shown = word.substr(0, equals) + "=" + PercentEncoded(value);
        }
        address += (address.empty() ? "" : "&") + shown;
    }
    return masked ? address : "";
}
