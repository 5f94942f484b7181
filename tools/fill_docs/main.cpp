// fill_docs: fills a template from the program's own tables, so that the
// manual page and the shell completion list exactly what the program accepts.
//   fill_docs < TEMPLATE > OUT
// A line that is only a @TOKEN@ is replaced by the table it names:
//   @MAN_OPTIONS@        the options, as a pandoc definition list
//   @MAN_PARTS@          the part codes, as a pandoc definition list
//   @MAN_RECIPIENTS@     the recipients' names, one paragraph
//   @MAN_KEYS@           the window's own keys, as a pandoc definition list
//   @MAN_KEY_NAMES@      the key names --keys takes, one paragraph
//   @BASH_OPTIONS@       options="..." and options_with_values="..."
//   @BASH_ARGUMENTS@     a case branch per option that takes a value
//   @BASH_WORDS@         the arrays parts=(...) and recipients=(...)
// @VERSION@ and @RELEASE_DATE@ anywhere in a line become the program's version
// and its release date.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "driver/part_table.h"
#include "driver/recipients.h"
#include "session/key_names.h"
#include "session/options.h"
#include "platform/cost_profile.h"
#include "session/controls.h"

namespace {

using session::OptionSpec;

// Pandoc markdown would read * _ ` [ \ in a text as markup, -- as a dash and
// straight quotes as curly ones (which a shell would not take).
std::string escapeMarkdown(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::string_view("*_`[]\\-\"'").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

void manOptions() {
    for (const OptionSpec& o : session::optionTable()) {
        std::cout << "**" << escapeMarkdown(o.name) << "**";
        if (!o.argument.empty()) std::cout << " *" << escapeMarkdown(o.argument) << "*";
        std::cout << "\n:   " << escapeMarkdown(o.help) << "\n\n";
    }
}

void manParts() {
    for (const ShowPart& p : showParts()) {
        if (!p.code) continue;
        std::cout << "**" << *p.code << "**\n:   part " << p.number << ", "
                  << escapeMarkdown(p.description) << "\n\n";
    }
}

void manRecipients() {
    std::string line;
    for (const Recipient& r : RecipientTable) {
        if (!line.empty()) line += ", ";
        line += "**" + std::string(r.keys[0]) + "**";
        if (!r.keys[1].empty()) line += " (or **" + std::string(r.keys[1]) + "**)";
    }
    std::cout << line << ".\n";
}

void manKeys() {
    for (const session::KeyHelpLine& line : session::keyHelp()) {
        std::cout << escapeMarkdown(line.keys) << "\n:   " << escapeMarkdown(line.what) << ".\n\n";
    }
}

void manKeyNames() {
    std::cout << "The key names **\\-\\-keys** takes, in any case: " << escapeMarkdown(session::keyNameList())
              << " (**a** and **A** are two keys).\n";
}

// The kinds of file an option reads or writes, where --help names them: the
// modules libxmp plays for --music, the containers --record writes.
constexpr std::pair<std::string_view, std::string_view> kFileKinds[] = {
    {"--music", "xm|s3m|mod|it"},
    {"--record", "mp4|mkv"},
    {"--wav", "wav"},
};

// A _filedir pattern for these extensions ("mp4|mkv") in any case: [mM][pP]4|[mM][kK][vV].
std::string anyCase(std::string_view extensions) {
    std::string pattern;
    for (char c : extensions) {
        const char upper = char(std::toupper(static_cast<unsigned char>(c)));
        if (upper == c) pattern += c;
        else pattern.append("[").append(1, c).append(1, upper).append("]");
    }
    return "'" + pattern + "'";
}

// What completes an option's value, from its name and the name of its argument.
std::string bashCompletionFor(std::string_view option, std::string_view argument) {
    if (argument == "DIR") return "_filedir -d";
    if (argument.starts_with("FILE.")) return "_filedir " + anyCase(argument.substr(5));
    if (argument == "FILE") {
        for (const auto& [name, extensions] : kFileKinds)
            if (name == option) return "_filedir " + anyCase(extensions);
        return "_filedir";
    }
    std::string words;
    if (argument == "PROFILE") {
        for (const platform::CostProfile& p : platform::costProfiles()) words += std::string(p.name) + " ";
    } else if (argument.find('|') != std::string_view::npos) {
        for (char c : argument) words += c == '|' ? ' ' : c;
    } else {
        return "";  // a number or a size to type
    }
    if (words.ends_with(' ')) words.pop_back();
    return "COMPREPLY=($(compgen -W \"" + words + "\" -- \"$cur\"))";
}

// Adds `word` to a blank-separated list.
void appendWord(std::string& list, std::string_view word) {
    if (!list.empty()) list += ' ';
    list += word;
}

void bashOptions() {
    std::string names, with_values;
    for (const OptionSpec& o : session::optionTable()) {
        appendWord(names, o.name);
        if (!o.argument.empty()) appendWord(with_values, o.name);
    }
    std::cout << "    local options=\"" << names << "\"\n    local options_with_values=\"" << with_values
              << "\"\n";
}

void bashArguments() {
    for (const OptionSpec& o : session::optionTable()) {
        if (o.argument.empty()) continue;
        const std::string action = bashCompletionFor(o.name, o.argument);
        std::cout << "        " << o.name << ")\n            " << (action.empty() ? ":" : action)
                  << "\n            return ;;\n";
    }
}

void bashWords() {
    std::string parts, recipients;
    for (const ShowPart& p : showParts())
        if (p.code) appendWord(parts, std::string_view(&*p.code, 1));
    for (const Recipient& r : RecipientTable)
        for (std::string_view key : r.keys)
            if (!key.empty()) {
                appendWord(recipients, "\"");
                recipients.append(key).append("\"");
            }
    std::cout << "    local parts=(" << parts << ")\n    local recipients=(" << recipients << ")\n";
}

}  // namespace

int main() {
    const struct {
        std::string_view token;
        void (*write)();
    } tables[] = {
        {"@MAN_OPTIONS@", manOptions},   {"@MAN_PARTS@", manParts},
        {"@MAN_RECIPIENTS@", manRecipients}, {"@MAN_KEYS@", manKeys},
        {"@MAN_KEY_NAMES@", manKeyNames},    {"@BASH_OPTIONS@", bashOptions},
        {"@BASH_ARGUMENTS@", bashArguments}, {"@BASH_WORDS@", bashWords},
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        bool replaced = false;
        for (const auto& t : tables) {
            if (line == t.token) {
                t.write();
                replaced = true;
            }
        }
        if (replaced) continue;
        for (const auto& [token, value] : {std::pair<std::string_view, std::string_view>{"@VERSION@", DEMO_VERSION},
                                           {"@RELEASE_DATE@", DEMO_RELEASE_DATE}}) {
            for (std::size_t at; (at = line.find(token)) != std::string::npos;) line.replace(at, token.size(), value);
        }
        std::cout << line << '\n';
    }
    if (!std::cout.flush()) {
        std::fprintf(stderr, "fill_docs: cannot write the output\n");
        return 1;
    }
    return 0;
}
