#include "session/options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>

#include "session/course/moment.h"
#include "session/printable.h"
#include "platform/cost_profile.h"
#include "session/controls.h"

namespace session {
namespace {

constexpr OptionSpec kOptions[] = {
    {"--fullscreen", "", "start in full screen (Alt+Enter or F11 toggles)"},
    {"--window", "WxH", "window size in pixels (default 960x720, at least 320x200)"},
    {"--scale", "integer|fit",
     "integer: the largest whole multiple that fits, with black borders (default); fit: fill the "
     "window at 4:3; either way every screen pixel is an even block"},
    {"--music", "FILE", "play this module (XM, S3M, MOD, IT) instead of the show's own"},
    {"--no-music", "", "play without music"},
    {"--volume", "N", "music volume 0..100 (default 100)"},
    {"--assets", "DIR", "look for pictures in DIR before the installed ones"},
    {"--assets-only", "", "with --assets: look in DIR only, not in the installed folder"},
    {"--machine", "PROFILE",
     "the machine's speed: default (the 486 the show was written for), fast (twice as fast) or "
     "unpaced (drawing is free, each poll of a clock or key takes 1 ms)"},
    {"--headless", "", "no window and no sound, on the simulated clock"},
    {"--trace", "FILE", "write a JSON line per event (parts, modes, files, keys, errors)"},
    {"--frames", "DIR", "write every frame as PNG, no window: frame N is the screen at N/70 s"},
    {"--part-frames", "DIR", "write the screen at the end of each part as a PNG file"},
    {"--final", "FILE.png", "write the last screen as a PNG file"},
    {"--until", "SECONDS", "stop at this moment of show time: its screen is the last"},
    {"--at", "TIME", "start at this moment of the show (seconds, or m:ss)"},
    {"--loop", "", "when the show ends, start it again, until the window is closed"},
    {"--keys", "SPEC", "press keys at show times, e.g. \"2.5:esc,10:space,12:a\""},
    {"--record", "FILE", "render the show to a video file (.mp4 or .mkv) with ffmpeg"},
    {"--record-fast", "", "with --record: a .mp4 three times as quick, at three times the size"},
    {"--fps", "N", "frames per second for --record and --frames (default 70)"},
    {"--record-size", "WxH", "video size for --record (default 1280x960)"},
    {"--wav", "FILE", "write the show's music as a WAV file"},
    {"--list-parts", "", "list the show's parts and exit"},
    {"--help", "", "show this help and exit (also -h)"},
    {"--version", "", "show the version and exit (also -V)"},
};

// The short forms a user types out of habit.
constexpr std::pair<std::string_view, std::string_view> kShortOptions[] = {{"-h", "--help"}, {"-V", "--version"}};

// One entry of --help: "  NAME" in a column of its own, then `text` wrapped
// at 100 columns, each further line indented to the text's column.
void appendHelpEntry(std::string& out, std::string_view name, std::string_view text) {
    constexpr std::size_t kWidth = 100, kIndent = 28;
    std::string line("  ");
    line.append(name);
    line.resize(std::max(line.size() + 1, kIndent), ' ');
    while (!text.empty()) {
        const std::size_t room = kWidth > line.size() ? kWidth - line.size() : 1;
        std::size_t cut = text.size();
        if (cut > room) {
            cut = text.rfind(' ', room);
            if (cut == std::string_view::npos || cut == 0) cut = std::min(text.find(' '), text.size());
        }
        out.append(line).append(text.substr(0, cut)).append("\n");
        text.remove_prefix(cut);
        if (!text.empty() && text[0] == ' ') text.remove_prefix(1);
        line.assign(kIndent, ' ');
    }
}

bool parseInt(std::string_view text, int lo, int hi, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc{} || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parseSize(std::string_view text, Size& out) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    return parseInt(text.substr(0, x), 16, 16384, out.width) &&
           parseInt(text.substr(x + 1), 16, 16384, out.height);
}

std::optional<std::string> apply(Options& o, std::string_view name, std::string_view value) {
    auto bad = [&](std::string_view what) {
        std::string message(name);
        message.append(": ").append(what).append(", got '").append(printable(value)).append("'");
        return message;
    };
    if (name == "--fullscreen") o.fullscreen = true;
    else if (name == "--no-music") o.no_music = true;
    else if (name == "--headless") o.headless = true;
    else if (name == "--assets-only") o.assets_only = true;
    else if (name == "--list-parts") o.list_parts = true;
    else if (name == "--loop") o.loop = true;
    else if (name == "--help") o.help = true;
    else if (name == "--version") o.version = true;
    else if (name == "--record-fast") o.record_fast = true;
    else if (name == "--window") {
        if (!parseSize(value, o.window)) return bad("expected WxH");
    } else if (name == "--record-size") {
        if (!parseSize(value, o.record_size)) return bad("expected WxH");
    } else if (name == "--scale") {
        if (value == "integer") o.scale = ScaleMode::Integer;
        else if (value == "fit") o.scale = ScaleMode::Fit;
        else return bad("expected integer or fit");
    } else if (name == "--music") o.music = std::filesystem::path(value);
    else if (name == "--volume") {
        if (!parseInt(value, 0, 100, o.volume)) return bad("expected 0..100");
    } else if (name == "--assets") o.assets = std::filesystem::path(value);
    else if (name == "--machine") {
        if (!platform::findCostProfile(value)) return bad("expected default, fast or unpaced");
        o.machine = std::string(value);
    } else if (name == "--trace") o.trace = std::filesystem::path(value);
    else if (name == "--frames") o.frames = std::filesystem::path(value);
    else if (name == "--part-frames") o.part_frames = std::filesystem::path(value);
    else if (name == "--final") o.final_png = std::filesystem::path(value);
    else if (name == "--until") {
        o.until_ps = parseSecondsPs(value);
        if (!o.until_ps) return bad("expected seconds");
    } else if (name == "--at") {
        o.at_ps = parseMomentPs(value);
        if (!o.at_ps) return bad("expected seconds or m:ss");
    } else if (name == "--keys") {
        std::string error;
        auto keys = parseKeySchedule(value, error);
        if (!keys) return std::string(name) + ": " + error;
        o.keys = std::move(*keys);
    } else if (name == "--record") o.record = std::filesystem::path(value);
    else if (name == "--fps") {
        if (!parseInt(value, 1, 240, o.fps)) return bad("expected 1..240");
    } else if (name == "--wav") o.wav = std::filesystem::path(value);
    return std::nullopt;
}

}  // namespace

std::span<const OptionSpec> optionTable() {
    return kOptions;
}

// Messages echo the user's text; printable() keeps each on one line.
std::variant<Options, OptionError> parseOptions(const std::vector<std::string>& args) {
    Options o;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        for (const auto& [short_name, long_name] : kShortOptions) {
            if (arg == short_name) arg = long_name;
        }
        if (!arg.starts_with("-")) break;
        if (!arg.starts_with("--")) {
            return OptionError{"unknown option " + printable(arg) +
                               " (see --help; a show command line that starts with a dash goes after --)"};
        }
        std::string_view name = arg, value;
        const std::size_t eq = arg.find('=');
        if (eq != std::string_view::npos) name = arg.substr(0, eq), value = arg.substr(eq + 1);
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& s : kOptions) {
            if (s.name == name) spec = &s;
        }
        if (!spec) return OptionError{"unknown option " + printable(name) + " (see --help)"};
        if (!spec->argument.empty() && eq == std::string_view::npos) {
            if (i + 1 >= args.size()) {
                return OptionError{std::string(name) + " needs " + std::string(spec->argument)};
            }
            value = args[++i];
        } else if (spec->argument.empty() && eq != std::string_view::npos) {
            return OptionError{std::string(name) + " takes no value"};
        }
        if (auto error = apply(o, name, value)) return OptionError{*error};
    }
    if (o.assets_only && !o.assets) return OptionError{"--assets-only needs --assets DIR"};
    if (o.record_fast && !o.record) return OptionError{"--record-fast needs --record FILE"};
    if (o.at_ps && o.until_ps && *o.at_ps >= *o.until_ps) {
        return OptionError{"--at must come before --until"};
    }
    if (o.loop && o.record) return OptionError{"--loop does not go with --record: a recording ends"};
    for (std::size_t first = i; i < args.size(); ++i) {
        if (i > first) o.command_tail += ' ';
        o.command_tail += args[i];
    }
    return o;
}

std::string helpText() {
    std::string text =
        "usage: demo [OPTIONS] [--] [SHOW COMMAND LINE]\n"
        "Plays the show. The show's own command line: nothing for the full show, WARP <part>\n"
        "to start at a part (1-9, A-E), NOSOUND for the silent screen, or a recipient's name.\n"
        "A show command line that starts with a dash goes after --: demo -- -x\n\n";
    for (const OptionSpec& s : kOptions) {
        std::string name(s.name);
        if (!s.argument.empty()) name.append(" ").append(s.argument);
        appendHelpEntry(text, name, s.help);
    }
    text += "\nKeys in the window:\n";
    for (const KeyHelpLine& line : keyHelp())
        appendHelpEntry(text, line.keys, line.what);
    text +=
        "Every other key goes to the show. Moving the mouse shows the timeline: over it, the "
        "time,\n"
        "the part and a picture of that moment. A click on it goes there; a drag scrubs: the "
        "picture\n"
        "follows the pointer, the show held while the button is down, and goes on from there "
        "when let\n"
        "go, playing or paused as it was. A list too long for the window scrolls with the mouse "
        "wheel;\n"
        "Esc closes a list.\n";
    return text;
}

}  // namespace session
