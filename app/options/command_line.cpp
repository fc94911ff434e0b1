// command_line.cpp: reading a command line by a table of options
// (command_line.h).
//
// Depends on command_line.h and the C++ standard library.
#include "app/options/command_line.h"
#include "toolkit/translation/translation.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

static const OptionRule* FindRule(const std::string& name, const std::vector<OptionRule>& rules)
{
    for (const OptionRule& rule : rules)
        if (name == rule.name) return &rule;
    return nullptr;
}

CommandLine ReadCommandLine(int argc, const char* const* argv, const std::vector<OptionRule>& rules)
{
    CommandLine line;
    auto fault = [&line](const std::string& why) {
        if (line.error.empty()) line.error = why;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            continue;
        }
        if (arg == "--version") {
            line.version = true;
            continue;
        }
        if (arg.size() < 2 || arg[0] != '-') {
            line.operands.push_back(arg);
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string name = arg.rfind("--", 0) == 0 ? arg.substr(2, equals - 2) : "";
        if (name == "help" || name == "version") { // every program's, with a value given
            // TRANSLATORS: a command-line fault: {1} an option's name, such as scale.
            fault(Fill(Tr("--{1} takes no value"), {name}));
            continue;
        }
        const OptionRule* rule = name.empty() ? nullptr : FindRule(name, rules);
        if (!rule) {
            // TRANSLATORS: a command-line fault: {1} the option as given, such as --colour.
            fault(Fill(Tr("unknown option '{1}'"), {name.empty() ? arg : arg.substr(0, equals)}));
            continue;
        }
        const bool flag = !*rule->value;
        if (flag && equals != std::string::npos) {
            fault(Fill(Tr("--{1} takes no value"), {name}));
        } else if (flag) {
            line.options.push_back({name, ""});
        } else if (equals != std::string::npos) {
            line.options.push_back({name, arg.substr(equals + 1)});
        } else if (i + 1 < argc) {
            line.options.push_back({name, argv[++i]});
        } else {
            // TRANSLATORS: {1} an option's name, {2} what its value is ("a file name", "a decimal number").
            fault(Fill(Tr("--{1} needs {2}"), {name, Tr(rule->value)}));
        }
    }
    return line;
}

std::string HelpEntry(const std::string& lead, const std::string& text, size_t column)
{
    constexpr size_t Width = 79;
    std::string lines, line = lead;
    if (CharacterCount(line) + 1 > column) {
        lines = line + "\n";
        line.clear();
    }
    line += std::string(column - std::min(column, CharacterCount(line)), ' ');
    bool first = true; // of the words of this line
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) continue;
        if (!first && CharacterCount(line) + 1 + CharacterCount(word) > Width) { // characters, not bytes
            lines += line + "\n";
            line.assign(column, ' ');
            first = true;
        }
        line += (first ? "" : " ") + word;
        first = false;
    }
    lines += line + "\n";
    std::replace(lines.begin(), lines.end(), HelpKeepTogether, ' ');
    return lines;
}

std::string OptionsHelp(const std::vector<OptionRule>& rules, size_t column)
{
    std::string text;
    for (const OptionRule& rule : rules) {
        if (rule.help.empty()) continue;
        const std::string lead =
            "  --" + std::string(rule.name) + (*rule.placeholder ? " " : "") + rule.placeholder;
        text += HelpEntry(lead, rule.help, column);
    }
    return text;
}

int PrintCommandText(const char* program, const std::string& text)
{
    std::fputs(text.c_str(), stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const std::string why = std::strerror(errno);
    // TRANSLATORS: {1} the system's reason, such as "No space left on device".
    std::fprintf(stderr, "%s: %s\n", program, Fill(Tr("cannot write the text: {1}"), {why}).c_str());
    return 1;
}
