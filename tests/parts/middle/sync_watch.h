#pragma once
// Calls a function at every sync point of the machine while it lives: a way to
// look at the screen and the channels in the middle of a part's run.
#include <functional>
#include <utility>

#include "platform/machine.h"

namespace testing_support {

class SyncWatch : public platform::SyncHook {
public:
    explicit SyncWatch(std::function<void()> look) : look_(std::move(look)) {
        platform::machine().clock.setHook(this);
    }
    ~SyncWatch() override { platform::machine().clock.setHook(nullptr); }
    SyncWatch(const SyncWatch&) = delete;
    SyncWatch& operator=(const SyncWatch&) = delete;
    void onSync() override { look_(); }

private:
    std::function<void()> look_;
};

}  // namespace testing_support
