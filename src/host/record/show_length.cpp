#include "host/record/show_length.h"

#include <algorithm>
#include <array>
#include <string>

#include "driver/part_table.h"
#include "driver/recipients.h"
#include "driver/show_driver.h"

namespace host {
namespace {

constexpr std::string_view kPartCodes = "123456789ABCDE";

// Measured from a headless run with the default profile (opening picture first).
constexpr std::array<double, 16> kKnownPartMs = {
    5955, 45180, 1583, 26762, 30954, 20979, 20975, 9770,
    3444, 15847, 9460, 23142, 2366,  32055, 14767, 62177,
};

bool namesRecipient(const std::string& tail) {
    return std::any_of(RecipientTable.begin(), RecipientTable.end(), [&](const Recipient& r) {
        return std::any_of(r.keys.begin(), r.keys.end(),
                           [&](std::string_view key) { return !key.empty() && key == tail; });
    });
}

// The parts from the one with `code` on, as the driver runs them: the closing
// roll only when it is where the run starts.
std::vector<int> partsFrom(char code) {
    const auto parts = showParts();
    std::vector<int> numbers;
    auto it = std::find_if(parts.begin(), parts.end(), [&](const ShowPart& p) { return p.code == code; });
    for (auto first = it; it != parts.end(); ++it) {
        if (it->number == 15 && it != first) break;
        numbers.push_back(it->number);
    }
    return numbers;
}

}  // namespace

ShowPlan showPlanFor(std::string_view raw_command_tail) {
    const std::string tail = normaliseCommandTail(raw_command_tail);
    if (tail.find("NOSOUND") != std::string::npos) return {ShowPlan::Path::SilentScreen, {}};
    if (tail.find("WARP") != std::string::npos && kPartCodes.find(tail.back()) != std::string_view::npos) {
        return {ShowPlan::Path::Show, partsFrom(tail.back())};
    }
    if (namesRecipient(tail)) return {ShowPlan::Path::MessageScreen, {}};
    std::vector<int> numbers = {0};
    for (const ShowPart& p : showParts()) {
        if (p.number != 15) numbers.push_back(p.number);
    }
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
