#pragma once
// A host hook that records the sync points it is called at and says it is
// quiet before a given moment, for poll loops that pass idle sync points, and
// that it looks at no picture before another.
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace testing_support {

struct QuietHook : platform::SyncHook {
    std::int64_t quiet_until = 0;
    std::int64_t unseen_until = 0;
    std::vector<std::int64_t> calls;
    void onSync() override { calls.push_back(platform::machine().clock.nowPs()); }
    std::int64_t quietUntilPs() const override { return quiet_until; }
    std::int64_t unseenUntilPs() const override { return unseen_until; }
    // The calls from the moment the hook is no longer quiet.
    std::vector<std::int64_t> watchedCalls() const {
        std::vector<std::int64_t> watched;
        for (std::int64_t t : calls) {
            if (t >= quiet_until) watched.push_back(t);
        }
        return watched;
    }
};

// Quiet times to try: never, from a moment off any tick, always.
inline constexpr std::int64_t kQuietTimes[] = {0, 17'000'000'123, std::int64_t(1) << 62};

}  // namespace testing_support
