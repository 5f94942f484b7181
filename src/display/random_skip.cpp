#include "display/random_skip.h"

#include "display/draw.h"

namespace {

constexpr std::uint32_t kStateMask = 0xFFFFFFu;  // rnd's state has 24 bits

// state -> state * multiply + add, modulo 2^24: one call of rnd, or several.
struct AffineStep {
    std::uint32_t multiply, add;
    std::uint32_t operator()(std::uint32_t state) const {
        return (state * multiply + add) & kStateMask;
    }
    AffineStep then(const AffineStep& next) const {
        return {(multiply * next.multiply) & kStateMask, next(add)};
    }
};

// rnd's own step, read off what it makes of the states 0 and 1.
AffineStep oneCall() {
    setRandomState(0);
    rnd();
    const std::uint32_t add = randomState();
    setRandomState(1);
    rnd();
    return {(randomState() - add) & kStateMask, add};
}

}  // namespace

void skipRandom(std::uint32_t n) {
    const std::uint32_t state = randomState();
    AffineStep power = oneCall(), total{1, 0};
    for (; n != 0; n >>= 1) {
        if (n & 1) total = total.then(power);
        power = power.then(power);
    }
    setRandomState(total(state));
}
