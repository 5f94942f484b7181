#pragma once
// A host hook for frames nobody sees: it records its sync points, looks at no
// picture before `unseen_until` and stops the run at the first sync point from
// `stop_at` on.
#include <cstdint>

#include "platform/errors.h"
#include "platform/machine.h"
#include "support/quiet_hook.h"

namespace late_effects {

inline constexpr std::int64_t kNever = std::int64_t(1) << 62;

struct WatchingHook : testing_support::QuietHook {
    std::int64_t stop_at = kNever;
    void onSync() override {
        QuietHook::onSync();
        if (platform::machine().clock.nowPs() >= stop_at) {
            throw platform::HostStop{platform::HostStop::Reason::TimeLimit};
        }
    }
};

}  // namespace late_effects
