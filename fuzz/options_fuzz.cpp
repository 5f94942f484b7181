// The host's option parser on arbitrary argument lists (the input split at NUL
// bytes): it either accepts them with every value in its documented range or
// rejects them with a one-line message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "session/course/moment.h"
#include "session/options.h"

namespace {

bool inRange(const session::Size& s) {
    return s.width >= 16 && s.width <= 16384 && s.height >= 16 && s.height <= 16384;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += char(data[i]);
    }
    const auto parsed = session::parseOptions(args);
    if (const auto* error = std::get_if<session::OptionError>(&parsed)) {
        FUZZ_CHECK(!error->message.empty());
        FUZZ_CHECK(error->message.find_first_of("\n\r") == std::string::npos);
        return 0;
    }
    const session::Options& o = std::get<session::Options>(parsed);
    FUZZ_CHECK(o.volume >= 0 && o.volume <= 100);
    FUZZ_CHECK(o.fps >= 1 && o.fps <= 240);
    FUZZ_CHECK(inRange(o.window) && inRange(o.record_size));
    FUZZ_CHECK(!o.until_ps || (*o.until_ps >= 0 && *o.until_ps <= 1'000'000 * session::kPsPerSecond));
    FUZZ_CHECK(!o.at_ps || (*o.at_ps >= 0 && *o.at_ps <= 1'000'000 * session::kPsPerSecond));
    for (std::size_t i = 0; i < o.keys.size(); ++i) {
        FUZZ_CHECK(std::isfinite(o.keys[i].at_ms) && o.keys[i].at_ms >= 0);
        if (i > 0) FUZZ_CHECK(o.keys[i - 1].at_ms <= o.keys[i].at_ms);
    }
    return 0;
}
