#include "host/record/show_length.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "driver/part_table.h"
#include "driver/show_driver.h"
#include "driver/show_path.h"

namespace host {
namespace {

// Measured from a headless run with the default profile (opening picture first).
constexpr std::array<double, 16> kKnownPartMs = {
    5952, 45184, 1573, 26654, 30943, 20966, 20960, 9761,
    3431, 15832, 9437, 22995, 2361,  30529, 14760, 58270,
};

std::vector<int> numbersOf(std::span<const ShowPart> parts) {
    std::vector<int> numbers;
    for (const ShowPart& p : parts) numbers.push_back(p.number);
    return numbers;
}

}  // namespace

ShowPlan showPlanFor(std::string_view raw_command_tail) {
    const ShowPath path = choosePath(normaliseCommandTail(raw_command_tail));
    switch (path.kind) {
        case ShowPath::Kind::SilentScreen: return {ShowPlan::Path::SilentScreen, {}};
        case ShowPath::Kind::MessageScreen: return {ShowPlan::Path::MessageScreen, {}};
        case ShowPath::Kind::FromPart: return {ShowPlan::Path::Show, numbersOf(sequenceFrom(path.first_part))};
        case ShowPath::Kind::FullShow: break;
    }
    std::vector<int> numbers = numbersOf(sequenceFrom(0));
    numbers.insert(numbers.begin(), 0);  // the opening picture
    return {ShowPlan::Path::Show, numbers};
}

double knownPartMs(int number) {
    return number >= 0 && number < int(kKnownPartMs.size()) ? kKnownPartMs[std::size_t(number)] : 0.0;
}

LengthEstimate::LengthEstimate(ShowPlan plan, std::optional<double> limit_ms)
    : plan_(std::move(plan)), limit_ms_(limit_ms) {
    if (endsByItself(plan_)) {
        double total = 0;
        for (int n : plan_.parts) total += knownPartMs(n);
        end_ms_ = total;
    }
}

void LengthEstimate::partStarted(int number, double now_ms) {
    const auto at = std::find(plan_.parts.begin(), plan_.parts.end(), number);
    if (at == plan_.parts.end()) return;
    double rest = 0;
    for (auto it = at; it != plan_.parts.end(); ++it) rest += knownPartMs(*it);
    end_ms_ = now_ms + rest;
}

std::optional<double> LengthEstimate::expectedEndMs() const {
    if (end_ms_ && limit_ms_) return std::min(*end_ms_, *limit_ms_);
    return end_ms_ ? end_ms_ : limit_ms_;
}

}  // namespace host
