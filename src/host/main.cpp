// demo: plays the show in a window, or renders it headless.
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "driver/part_table.h"
#include "session/options.h"
#include "host/native_session.h"

namespace {

void listParts() {
    std::printf("part  code  routine              what it is\n");
    std::printf("%4d  %-4s  %-19s  %s\n", 0, "-", "openingPicture", "the opening picture, faded in and out");
    for (const ShowPart& p : showParts()) {
        const std::string code = p.code ? std::string(1, *p.code) : "-";
        std::printf("%4d  %-4s  %-19.*s  %.*s\n", p.number, code.c_str(), int(p.routine.size()),
                    p.routine.data(), int(p.description.size()), p.description.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = session::parseOptions(args);
    if (const auto* error = std::get_if<session::OptionError>(&parsed)) {
        std::fprintf(stderr, "demo: %s\n", error->message.c_str());
        return 2;
    }
    const session::Options& options = std::get<session::Options>(parsed);
    if (options.help) {
        std::fputs(session::helpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("demo %s\n", DEMO_VERSION);
        return 0;
    }
    if (options.list_parts) {
        listParts();
        return 0;
    }
    return host::runSession(options, argv[0], args);
}
