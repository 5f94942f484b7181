#include "host/resume_command.h"

#include <algorithm>
#include <string_view>

#include "session/course/moment.h"
#include "session/options.h"

namespace host {
namespace {

bool takesValue(std::string_view name) {
    const auto options = session::optionTable();
    return std::any_of(options.begin(), options.end(),
                       [&](const session::OptionSpec& o) { return o.name == name && !o.argument.empty(); });
}

}  // namespace

std::string shellWord(const std::string& text) {
    constexpr std::string_view kPlain =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+=./:,@%";
    if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos) return text;
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'') quoted.append("'\\''");
        else quoted.push_back(c);
    }
    return quoted.append("'");
}

std::string resumeCommand(const std::string& program, const std::vector<std::string>& args,
                          double at_ms) {
    std::string command = shellWord(program);
    command.append(" --at ").append(session::formatMoment(at_ms));
    bool options_over = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!options_over) {
            if (arg == "--" || !arg.starts_with("--")) {
                options_over = true;
            } else if (arg == "--at") {
                ++i;  // and its value
                continue;
            } else if (arg.starts_with("--at=")) {
                continue;
            } else if (takesValue(arg) && i + 1 < args.size()) {
                command.append(" ").append(shellWord(arg)).append(" ").append(shellWord(args[++i]));
                continue;
            }
        }
        command.append(" ").append(shellWord(arg));
    }
    return command;
}

}  // namespace host
