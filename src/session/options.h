#pragma once
// The host's command-line options. Everything after the options (or after
// "--") is the show's own command line, joined with single blanks.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "session/key_names.h"

namespace session {

enum class ScaleMode { Integer, Fit };

struct Size {
    int width;
    int height;
};

struct Options {
    bool fullscreen = false;
    Size window{960, 720};
    ScaleMode scale = ScaleMode::Integer;
    std::optional<std::filesystem::path> music;
    bool no_music = false;
    int volume = 100;
    std::optional<std::filesystem::path> assets;
    bool assets_only = false;  // the installed asset folder is not searched
    std::string machine = "default";
    bool headless = false;
    std::optional<std::filesystem::path> trace;
    std::optional<std::filesystem::path> frames;
    std::optional<std::filesystem::path> part_frames;
    std::optional<std::filesystem::path> final_png;
    std::optional<std::int64_t> until_ps;  // stop at the first sync point at or after this moment
    std::optional<std::int64_t> at_ps;     // start the run at this moment of its course
    bool loop = false;           // start again from the beginning when the run ends
    std::vector<ScheduledKey> keys;
    std::optional<std::filesystem::path> record;
    bool record_fast = false;  // the quickest encoding, at about four times the size
    int fps = 70;
    Size record_size{1280, 960};
    std::optional<std::filesystem::path> wav;
    bool list_parts = false;
    bool help = false;
    bool version = false;
    std::string command_tail;
};

struct OptionError {
    std::string message;
};

// One entry of the option table that --help, the manual page and the shell
// completion are made from.
struct OptionSpec {
    std::string_view name;
    std::string_view argument;  // empty for a flag; "DIR", "FILE", "FILE.png", "a|b" or a value's name
    std::string_view help;
};
std::span<const OptionSpec> optionTable();

std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& args);
// --until in milliseconds, if given.
inline std::optional<double> untilMs(const Options& o) {
    return o.until_ps ? std::optional<double>(double(*o.until_ps) / 1e9) : std::nullopt;
}
std::string helpText();

}  // namespace session
