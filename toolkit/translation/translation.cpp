// translation.cpp: the lookup in the chosen catalogue, the language choice
// and the placeholders.
#include "toolkit/translation/translation.h"

#include "toolkit/translation/catalogue.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>

namespace {

const Catalogue* chosen = nullptr; // nullptr: English

// A catalogue's entries fetched at run time (LoadCatalogueTexts).
struct LoadedTexts {
    const Catalogue* catalogue = nullptr;
    std::string texts; // the entries point into it
    std::vector<Entry> entries;
};
LoadedTexts loaded;

std::span<const Entry> EntriesOf(const Catalogue& catalogue)
{
    if (&catalogue == loaded.catalogue) return loaded.entries;
    return {catalogue.entries, catalogue.count};
}

// "de_AT.UTF-8@euro" -> "de_AT"; "pt-BR" -> "pt_BR".
std::string BareCode(std::string_view code)
{
    std::string bare(code.substr(0, code.find_first_of(".@")));
    std::replace(bare.begin(), bare.end(), '-', '_');
    return bare;
}

// The catalogue of a bare code: the whole code, else its language alone
// ("de_AT" -> "de"), else one of the language's regions ("pt" -> "pt_BR").
const Catalogue* FindCatalogue(const std::string& bare)
{
    std::string language = bare.substr(0, bare.find('_'));
    const Catalogue* ofLanguage = nullptr;
    for (const Catalogue& catalogue : AllCatalogues()) {
        std::string_view code = catalogue.code;
        if (code == bare) return &catalogue;
        if (code.substr(0, code.find('_')) == language && (!ofLanguage || code == language))
            ofLanguage = &catalogue;
    }
    return ofLanguage;
}

bool IsEnglish(const std::string& bare)
{
    return bare.empty() || bare == "C" || bare == "POSIX" || bare == "en" || bare.starts_with("en_");
}

const char* Lookup(const char* key)
{
    if (!chosen) return nullptr;
    const std::span<const Entry> entries = EntriesOf(*chosen);
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), key,
                         [](const Entry& entry, const char* k) { return std::strcmp(entry.english, k) < 0; });
    return found != entries.end() && std::strcmp(found->english, key) == 0 ? found->translated : nullptr;
}

} // namespace

const char* Tr(const char* english)
{
    const char* translated = Lookup(english);
    return translated ? translated : english;
}

const char* TrPlural(const char* singular, const char* plural, unsigned long n)
{
    if (chosen) {
        // A plural entry is keyed by its singular; its forms follow one another, each ended by a NUL.
        if (const char* forms = Lookup(singular)) {
            for (unsigned form = chosen->pluralForm(n); form > 0 && *forms; --form)
                forms += std::strlen(forms) + 1;
            if (*forms) return forms;
        }
    }
    return n == 1 ? singular : plural;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
            std::string_view digits = pattern.substr(i + 1, close - i - 1);
            if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                size_t number = std::stoul(std::string(digits));
                if (number >= 1 && number <= values.size()) {
                    out += values.begin()[number - 1];
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

bool ChooseLanguage(std::string_view code)
{
    std::string bare = BareCode(code);
    chosen = IsEnglish(bare) ? nullptr : FindCatalogue(bare);
    // A catalogue whose texts the page could not fetch: English, said so.
    if (chosen && EntriesOf(*chosen).empty()) chosen = nullptr;
    return chosen || IsEnglish(bare);
}

std::string_view LanguageCode()
{
    return chosen ? chosen->code : "en";
}

std::string EnvironmentLanguage(const char* (*get)(const char* name))
{
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = get(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    std::string bareLocale = BareCode(locale);
    const char* list = get("LANGUAGE");
    if (list && bareLocale != "" && bareLocale != "C" && bareLocale != "POSIX") {
        std::string_view rest = list;
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            std::string_view item = rest.substr(0, colon);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
            std::string bare = BareCode(item);
            if (!bare.empty() && (IsEnglish(bare) || FindCatalogue(bare))) return std::string(item);
        }
    }
    return locale;
}

std::vector<Language> Languages()
{
    std::vector<Language> languages{{"en", "English"}};
    for (const Catalogue& catalogue : AllCatalogues()) languages.push_back({catalogue.code, catalogue.name});
    return languages;
}

bool LoadCatalogueTexts(std::string texts)
{
    // Each string ends at a NUL; std::string ends the last one too.
    const char* at = texts.c_str();
    const char* const end = at + texts.size();
    const std::string code(at);
    const Catalogue* catalogue = nullptr;
    for (const Catalogue& each : AllCatalogues())
        if (code == each.code) catalogue = &each;
    if (!catalogue) return false;
    std::vector<size_t> starts; // english, then the forms' start, of each entry
    at += code.size() + 1;
    while (at < end) {
        const char* english = at;
        at += std::strlen(at) + 1;
        const char* forms = at;
        while (at < end && *at) at += std::strlen(at) + 1;       // the forms, up to the empty string
        if (!*english || at >= end || at == forms) return false; // no English, no end, or no form
        starts.push_back(static_cast<size_t>(english - texts.c_str()));
        starts.push_back(static_cast<size_t>(forms - texts.c_str()));
        ++at;
    }
    if (starts.empty()) return false;
    if (chosen == loaded.catalogue) chosen = nullptr; // its entries are going
    loaded.catalogue = catalogue;
    loaded.texts = std::move(texts);
    loaded.entries.clear();
    for (size_t i = 0; i < starts.size(); i += 2)
        loaded.entries.push_back({loaded.texts.c_str() + starts[i], loaded.texts.c_str() + starts[i + 1]});
    // Sorted here too, so that the search holds whatever the file's order.
    std::sort(loaded.entries.begin(), loaded.entries.end(),
              [](const Entry& a, const Entry& b) { return std::strcmp(a.english, b.english) < 0; });
    return true;
}

bool TextsMissing(std::string_view code)
{
    const std::string bare = BareCode(code);
    const Catalogue* catalogue = IsEnglish(bare) ? nullptr : FindCatalogue(bare);
    return catalogue && EntriesOf(*catalogue).empty();
}

char DecimalMark()
{
    return chosen ? chosen->decimalMark : '.';
}

std::string LocalDecimal(std::string text)
{
    if (DecimalMark() != '.') std::replace(text.begin(), text.end(), '.', DecimalMark());
    return text;
}

static bool ContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(std::string_view text)
{
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return !ContinuationByte(c); }));
}

size_t CharacterOffset(std::string_view text, size_t index)
{
    size_t offset = 0;
    for (size_t seen = 0; offset < text.size(); ++offset) {
        if (ContinuationByte(text[offset])) continue;
        if (seen++ == index) return offset;
    }
    return text.size();
}

std::string FirstCharacters(std::string_view text, size_t count)
{
    return std::string(text.substr(0, CharacterOffset(text, count)));
}

// U+00C0 to U+017F: the base letter of each, '.' for the signs among them.
static constexpr char LatinBaseLetters[] =
    "AAAAAAACEEEEIIIIDNOOOOO.OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO."
    "OUUUUYTYAAAAAACCCCCCCCDDDDEEEEEEEEEEGGGGGGGGHHHHIIIIIIIIIIIIJJKKKLLLLLLLLLLNNNNNNNNNOOOOOOOORRRRRRSSSSSS"
    "SSTTTTTTUUUUUUUUUUUUWWYYYZZZZZZS";

// U+0386 to U+03CE, Greek: the capital without tonos or dialytika of each
// letter, final sigma's Σ; 0 for the signs and the unassigned.
static constexpr char16_t GreekBaseLetters[] = {
    0x391, 0,     0x395, 0x397, 0x399, 0,     0x39F, 0,     0x3A5, 0x3A9, 0x399, // Ά · Έ Ή Ί · Ό · Ύ Ώ ΐ
    0x391, 0x392, 0x393, 0x394, 0x395, 0x396, 0x397, 0x398, 0x399, 0x39A, 0x39B, 0x39C, // Α..Μ
    0x39D, 0x39E, 0x39F, 0x3A0, 0x3A1, 0,     0x3A3, 0x3A4, 0x3A5, 0x3A6, 0x3A7, 0x3A8, // Ν..Ψ
    0x3A9, 0x399, 0x3A5, 0x391, 0x395, 0x397, 0x399, 0x3A5, // Ω Ϊ Ϋ ά έ ή ί ΰ
    0x391, 0x392, 0x393, 0x394, 0x395, 0x396, 0x397, 0x398, 0x399, 0x39A, 0x39B, 0x39C, // α..μ
    0x39D, 0x39E, 0x39F, 0x3A0, 0x3A1, 0x3A3, 0x3A3, 0x3A4, 0x3A5, 0x3A6, 0x3A7, 0x3A8, // ν..ψ, ς
    0x3A9, 0x399, 0x3A5, 0x39F, 0x3A5, 0x3A9,                                           // ω ϊ ϋ ό ύ ώ
};
static_assert(std::size(GreekBaseLetters) == 0x3CE - 0x386 + 1);

// U+0400 to U+040F, Cyrillic capitals: the base letter of the ones with a
// diacritic (Ё by Е, Ї by І, Ў by У), the others themselves.
static constexpr char16_t CyrillicBaseLetters[] = {
    0x415, 0x415, 0x402, 0x413, 0x404, 0x405, 0x406, 0x406,
    0x408, 0x409, 0x40A, 0x40B, 0x41A, 0x418, 0x423, 0x40F,
};
static_assert(std::size(CyrillicBaseLetters) == 16);

static char32_t CyrillicKey(char32_t letter)
{
    if (letter >= 0x430 && letter <= 0x44F) letter -= 0x20; // а..я
    if (letter >= 0x450 && letter <= 0x45F) letter -= 0x50; // ѐ..џ
    if (letter == 0x491) return 0x490;                      // ґ
    if (letter == 0x419) return 0x418;                      // Й by И
    if (letter >= 0x400 && letter <= 0x40F) return CyrillicBaseLetters[letter - 0x400];
    return letter;
}

char32_t KeyOfLetter(char32_t letter)
{
    if (letter >= 'a' && letter <= 'z') return letter - 'a' + 'A';
    if (letter >= 0xC0 && letter <= 0x17F) {
        const char base = LatinBaseLetters[letter - 0xC0];
        return base == '.' ? letter : static_cast<char32_t>(base);
    }
    if (letter >= 0x386 && letter <= 0x3CE) {
        const char16_t base = GreekBaseLetters[letter - 0x386];
        return base ? base : letter;
    }
    if (letter >= 0x400 && letter <= 0x491) return CyrillicKey(letter);
    return letter;
}

char32_t KeyOfFirstLetter(std::string_view text)
{
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return KeyOfLetter(lead);
    const int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || text.size() < static_cast<size_t>(extra) + 1) return 0;
    char32_t point = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if (!ContinuationByte(text[i])) return 0;
        point = (point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    return KeyOfLetter(point);
}
