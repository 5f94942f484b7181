#pragma once
// Whole ticks of the interval timer's input clock divided by a divisor in an
// elapsed machine time: floor(elapsed * hz / (divisor * 1 s)). The span of
// elapsed times that give the last count is kept, so that the many reads
// between two ticks cost two comparisons instead of a 128-bit division.
#include <cstdint>

namespace platform {

class TickCounter {
public:
    TickCounter(std::int64_t hz, std::int64_t divisor) : hz_(hz), divisor_(divisor) {}

    void setDivisor(std::int64_t divisor) {
        divisor_ = divisor;
        forget();
    }
    // For a new origin of the elapsed times.
    void forget() {
        from_ps_ = 1;
        until_ps_ = 0;
    }
    std::int64_t ticks(std::int64_t elapsed_ps) const {
        if (elapsed_ps < from_ps_ || elapsed_ps >= until_ps_) count(elapsed_ps);
        return ticks_;
    }

    // The first elapsed time past the last count's span.
    std::int64_t nextTickPs() const { return until_ps_; }

private:
    void count(std::int64_t elapsed_ps) const;

    std::int64_t hz_;
    std::int64_t divisor_;
    mutable std::int64_t ticks_ = 0;
    mutable std::int64_t from_ps_ = 1;  // [from, until): elapsed times giving ticks_
    mutable std::int64_t until_ps_ = 0;
};

}  // namespace platform
