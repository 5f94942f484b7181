// The --keys parser on arbitrary text: it either returns keys sorted by time,
// each at a finite, non-negative time and named by a valid key name, or a
// one-line message.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "session/key_names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view spec(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto keys = session::parseKeySchedule(spec, error);
    if (!keys) {
        FUZZ_CHECK(!error.empty());
        FUZZ_CHECK(error.find_first_of("\n\r") == std::string::npos);
        return 0;
    }
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const session::ScheduledKey& k = (*keys)[i];
        FUZZ_CHECK(std::isfinite(k.at_ms) && k.at_ms >= 0 && k.at_ms <= 1e9);
        if (i > 0) FUZZ_CHECK((*keys)[i - 1].at_ms <= k.at_ms);
        const auto named = session::keyFromName(k.name);
        FUZZ_CHECK(named && named->ascii == k.key.ascii && named->scan == k.key.scan);
    }
    return 0;
}
