// options_test.cpp: a command line read by a table of options, and the
// preset language: which words are taken, which refused and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/model.h"
#include "app/options/command_line.h"
#include "app/options/preset_text.h"

namespace {

// One option that needs a value and one that takes none. The text beside m ends up in the fault,
// as in "--m needs a decimal number".
const std::vector<OptionRule> Rules = {{"m", "a decimal number"}, {"exact", ""}};

// Puts a program name in front, since a command line's first argument is not an option. The vector
// is a copy and ends with the call; the texts in it are literals and live on.
CommandLine Read(std::vector<const char*> args)
{
    args.insert(args.begin(), "program");
    return ReadCommandLine(static_cast<int>(args.size()), args.data(), Rules);
}

// A fault is kept whatever else is given, --help included.
TEST(CommandLine, ReadsOptionsOperandsAndTheFirstFault)
{
    // The counts show that reading goes on after a fault: "-m" is refused, yet the 2 behind it is
    // still counted as an operand, and --help is noticed on either side of --bogus. A lone "-" is
    // an operand, while "--" is an unknown option. A fault names the option without its value, so
    // "--bogus=3" is reported as '--bogus'.
    const struct {
        std::vector<const char*> args;
        const char* error;
        size_t options, operands;
        bool help;
    } cases[] = {
        {{"--m", "2", "--exact", "file"}, "", 2, 1, false},
        {{"--m=-2", "-"}, "", 1, 1, false},
        {{"--m", "--exact"}, "", 1, 0, false}, // the next argument is the value, as written
        {{"-h", "--version"}, "", 0, 0, true},
        {{"--help", "--bogus"}, "unknown option '--bogus'", 0, 0, true},
        {{"--bogus=3", "--help"}, "unknown option '--bogus'", 0, 0, true},
        {{"-m", "2"}, "unknown option '-m'", 0, 1, false},
        {{"--"}, "unknown option '--'", 0, 0, false},
        {{"--exact=1"}, "--exact takes no value", 0, 0, false},
        {{"--help=1"}, "--help takes no value", 0, 0, false},
        {{"--version="}, "--version takes no value", 0, 0, false},
        {{"--help", "--m"}, "--m needs a decimal number", 0, 0, true},
        {{"--M", "2"}, "unknown option '--M'", 0, 1, false},
    };
    for (const auto& c : cases) {
        const CommandLine line = Read(c.args);
        const std::string shown = c.args.empty() ? "" : c.args[0];
        EXPECT_EQ(line.error, c.error) << shown;
        EXPECT_EQ(line.options.size(), c.options) << shown;
        EXPECT_EQ(line.operands.size(), c.operands) << shown;
        EXPECT_EQ(line.help, c.help) << shown;
    }
    // A repeated option is not merged: both stay in the list, in the order given.
    const CommandLine line = Read({"--m=0.5", "--m", "3"});
    ASSERT_EQ(line.options.size(), 2u);
    EXPECT_EQ(line.options[1].value, "3"); // each time: the program keeps the last
}

struct PresetCase {
    std::vector<std::string> words;
    // The messages in the order of the words, one for each refused word; none when all are taken.
    std::vector<std::string> refused;
};

TEST(Preset, TakesGoodWordsAndNamesEachRefusedOne)
{
    // Limits are tried from both sides where they matter: delay takes 32767 and refuses 32768, a
    // lesson takes 60 characters and refuses 61. A word without a sign ("k") gets another message
    // than one with nothing after it ("k="). A list that ends in a comma, as "hide=k,", has an
    // empty last name and is refused. A change to a message's wording must be made here too.
    const PresetCase cases[] = {
        {{"m=2.5", "k=5", "b=0", "dt=1e-2", "x0=-1", "v0=+.5", "method=1", "damping=4", "delay=0"}, {}},
        {{"delay=-32768", "delay=32767", "method=+3"}, {}},
        {{"mass=2"}, {"unknown name 'mass'"}},
        {{"M=2"}, {"unknown name 'M'"}},
        {{"=2"}, {"unknown name ''"}},
        {{"k=abc"}, {"k: 'abc' is not a decimal number"}},
        {{"k="}, {"k: '' is not a decimal number"}},
        {{"k= 5"}, {"k: ' 5' is not a decimal number"}},
        {{"m=1e999"}, {"m: '1e999' is too large"}},
        {{"m=1e-400"}, {"m: '1e-400' is too small (it would be 0)"}},
        {{"dt=inf"}, {"dt: 'inf' is not a decimal number"}},
        {{"method=4"}, {"method: '4' is not one of 1 Euler, 2 RK2, 3 RK4"}},
        {{"method=0"}, {"method: '0' is not one of 1 Euler, 2 RK2, 3 RK4"}},
        {{"method=1.0"}, {"method: '1.0' is not a whole number"}},
        {{"damping=5"}, {"damping: '5' is not one of 1 viscous, 2 friction, 3 drag, 4 user defined"}},
        {{"delay=32768"}, {"delay: '32768' is not from -32768 to 32767"}},
        {{"delay=99999999999999999999"}, {"delay: '99999999999999999999' is not from -32768 to 32767"}},
        {{"delay=2.5"}, {"delay: '2.5' is not a whole number"}},
        {{"k"}, {"'k': no value (k=VALUE)"}},
        {{"m=3", "k=x", "speed=2", "method=1"}, {"k: 'x' is not a decimal number", "unknown name 'speed'"}},
        {{"lang=de", "lang=pt_BR", "lang=de_AT.UTF-8@euro", "lang=zz"},
         {}}, // judged when the language is chosen
        {{"lang="}, {"lang: '' is not a language code (de, pt_BR)"}},
        {{"lang=d e"}, {"lang: 'd e' is not a language code (de, pt_BR)"}},
        {{"lang=de;x"}, {"lang: 'de;x' is not a language code (de, pt_BR)"}},
        {{"lang"}, {"'lang': no value (lang=VALUE)"}},
        {{"lock=m,dt", "hide=k", "lock=method,damping,delay", "hide=x0,v0,b"}, {}},
        {{"lock=mass"}, {"lock: 'mass' is not one of m, k, b, dt, x0, v0, method, damping, delay"}},
        {{"hide=k,"}, {"hide: '' is not one of m, k, b, dt, x0, v0, method, damping, delay"}},
        {{"hide=lab"}, {"hide: 'lab' is not one of m, k, b, dt, x0, v0, method, damping, delay"}},
        {{"lock="}, {"lock: '' is not one of m, k, b, dt, x0, v0, method, damping, delay"}},
        {{"lock"}, {"'lock': no value (lock=VALUE)"}},
        {{"lesson=Find k from the period", "lesson=", "lesson=" + std::string(60, 'x')}, {}},
        {{"lesson=" + std::string(61, 'x')}, {"lesson: longer than 60 characters"}},
        {{"lesson=Miss\tit"}, {"lesson: a lesson is one line of text"}},
        {{"k=~", "k=~4", "k=~zz", "method=~00"},
         {"k: '' is not a decimal number", "k: '' is not a decimal number", "k: '' is not a decimal number",
          "method: '\x5b' is not a whole number"}},
    };
    for (const PresetCase& c : cases) {
        // A new preset for each case, so that no value of an earlier line is carried over.
        Preset preset;
        // The lists are compared whole, so a message too many fails as well as one missing.
        EXPECT_EQ(ReadPresetWords(c.words, preset), c.refused) << c.words[0];
    }
}

// The good values are kept and the refused ones leave their field unnamed.
TEST(Preset, KeepsTheGoodValuesOfALineWithBadOnes)
{
    Preset preset;
    ReadPresetWords({"m=3", "k=x", "method=1", "lab", "method=2"}, preset);
    EXPECT_EQ(preset.values[PresetM], 3.0);
    // Refused is not the same as 0: the field stays without a value.
    EXPECT_FALSE(preset.values[PresetK]);
    // Codes are kept as doubles like the other values, hence 2.0 for a code.
    EXPECT_EQ(preset.values[PresetMethod], 2.0); // the last counts
    EXPECT_TRUE(preset.lab);
    EXPECT_TRUE(PresetNamesAny(preset));
    // Read into the same preset as before. The refused word between the two good ones neither
    // clears the language nor stops the reading.
    ReadPresetWords({"lang=fr", "lang=x!", "lang=de"}, preset);
    EXPECT_EQ(preset.language, "de"); // the last good one
    EXPECT_FALSE(PresetNamesAny(Preset{}));
}

// The words of the values in use read back as those values.
TEST(Preset, TheWordsInUseReadBackAsTheValuesInUse)
{
    // The model's variables are shared by all tests of the program, so the text below holds only
    // after a reset.
    SetDefaults();
    EXPECT_EQ(PresetWordsInUse("&"), "m=2&k=0.8&b=0.1&dt=0.15&x0=0&v0=0.8&method=3&damping=1&delay=5");
    // 0.1 + 0.2 is not the double written 0.3 but 0.30000000000000004, so words printed with too
    // few digits would read back as another mass. The delay and method differ from their defaults,
    // so a word that was dropped shows as well.
    m = 0.1 + 0.2, timeDelay = -7, method = Euler;
    const std::string words = PresetWordsInUse(" ");
    // Wipes the values just written out. Whatever the checks at the end find must have come
    // through the words.
    SetDefaults();
    Preset preset;
    std::vector<std::string> list;
    // Cuts the text at the spaces. Without a further space, find returns npos and min turns it
    // into the end of the text; start then lies past the end and the loop stops.
    for (size_t start = 0; start < words.size();) {
        const size_t end = std::min(words.find(' ', start), words.size());
        list.push_back(words.substr(start, end - start));
        start = end + 1;
    }
    EXPECT_TRUE(ReadPresetWords(list, preset).empty()) << words;
    ApplyPreset(preset);
    EXPECT_EQ(m, 0.1 + 0.2);
    EXPECT_EQ(timeDelay, -7);
    EXPECT_EQ(method, Euler);
}

// A lesson's words: what they lock and hide, a hidden value masked in the
// link and read back from it as itself, a plain one in an address masked.
TEST(Preset, ALessonsLinkMasksHiddenValuesAndReadsBackAsTheLesson)
{
    Preset preset;
    // The second lock= adds to the first instead of replacing it, so m, dt and k are all locked.
    // The lesson holds characters that mean something in a link (=, &, /), so its escaping is
    // tested too.
    ASSERT_TRUE(ReadPresetWords({"k=3.7218", "method=2", "hide=k,method", "lock=m,dt", "lock=k",
                                 "lesson=Find k: T = 2 pi sqrt(m/k) & more"},
                                preset)
                    .empty());
    EXPECT_TRUE(preset.locked[PresetM] && preset.locked[PresetDt] && preset.locked[PresetK]);
    EXPECT_FALSE(preset.locked[PresetB] || preset.hidden[PresetM]);
    EXPECT_TRUE(PresetLocks(preset, PresetMethod)); // hidden: no screen changes it either
    EXPECT_FALSE(PresetLocks(preset, PresetV0));
    SetDefaults();
    ApplyPreset(preset);
    const std::string link = PresetLinkWords(preset);
    // Neither hidden value may stand in the link as it was typed, or a student could read the
    // answer there.
    EXPECT_EQ(link.find("3.7218"), std::string::npos) << link;
    EXPECT_EQ(link.find("method=2"), std::string::npos) << link;
    // The names come out in the language's own order, not the order given: lock=m,dt and lock=k
    // become m,k,dt. The & of the lesson is written %26, as a bare one would end the word there.
    EXPECT_NE(link.find("&lock=m,k,dt&hide=k,method&lesson=Find%20k%3A%20T%20%3D%202%20pi%20sqrt%28m%2Fk%29%"
                        "20%26%20more"),
              std::string::npos)
        << link;
    // The page decodes each word of its fragment once, then reads them.
    std::vector<std::string> words;
    // Splits first and decodes after, so that a %26 becomes part of the lesson and not a
    // separator. With <= a link that ended in & would yield an empty last word, which the reading
    // below would then have to judge.
    for (size_t start = 0; start <= link.size();) {
        const size_t end = std::min(link.find('&', start), link.size());
        std::string word;
        for (size_t i = start; i < end; ++i)
            if (link[i] == '%') {
                // The two characters after the percent sign are hexadecimal digits: %3A is 58, a
                // colon. Together with the loop's own step, i moves on by three.
                word += static_cast<char>(std::stoi(link.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                word += link[i];
            }
        words.push_back(word);
        start = end + 1;
    }
    // Starts empty, so that equality with the first preset proves that the link alone carries the
    // lesson.
    Preset back;
    EXPECT_TRUE(ReadPresetWords(words, back).empty());
    EXPECT_EQ(back.values[PresetK], 3.7218);
    EXPECT_EQ(back.values[PresetMethod], 2.0);
    EXPECT_EQ(back.locked, preset.locked);
    EXPECT_EQ(back.hidden, preset.hidden);
    EXPECT_EQ(back.lesson, preset.lesson);

    // Only the hidden value changes its form; the other words stay, with the space of the lesson
    // escaped.
    const std::string address = MaskedAddressWords({"k=3.7218", "hide=k", "lesson=a b"}, preset);
    EXPECT_EQ(address, "k=" + MaskedValueText("3.7218") + "&hide=k&lesson=a%20b");
    // An address with nothing left to mask gives an empty text, not a copy of itself.
    EXPECT_EQ(MaskedAddressWords({"k=" + MaskedValueText("3.7218"), "hide=k"}, preset), ""); // masked already
    // What counts is the name, not the number: b has the same value here as the hidden k.
    EXPECT_EQ(MaskedAddressWords({"b=3.7218", "hide=k"}, preset), "");                       // b not hidden
}

} // namespace
