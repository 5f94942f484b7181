/*
 * Decides from the command tail which way a run goes and which parts it plays. The first matching
 * test wins, and sequenceFrom returns a view into showParts() without copying.
 */
#include "driver/show_path.h"

namespace {

constexpr std::string_view kCodes = "123456789ABCDE";
constexpr int kClosingRoll = 15;

}  // namespace

ShowPath choosePath(std::string_view command_tail) {
    if (command_tail.find("NOSOUND") != std::string_view::npos) return {ShowPath::Kind::SilentScreen};
    // Finding "WARP" also proves the tail is not empty, which back() needs. "WARP" alone ends in
    // P, which is no code, and goes on to the recipients.
    if (command_tail.find("WARP") != std::string_view::npos &&
        kCodes.find(command_tail.back()) != std::string_view::npos) {
        const auto parts = showParts();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].code == command_tail.back()) return {ShowPath::Kind::FromPart, i};
        }
    }
    if (const Recipient* r = findRecipient(command_tail)) {
        return {ShowPath::Kind::MessageScreen, 0, r};
    }
    return {ShowPath::Kind::FullShow};
}

std::span<const ShowPart> sequenceFrom(std::size_t first) {
    const auto parts = showParts();
    // The part at `first` is taken untested, so a run can start at the closing roll; `first` must
    // be a valid index.
    std::size_t end = first + 1;
    while (end < parts.size() && parts[end].number != kClosingRoll) ++end;
    return parts.subspan(first, end - first);
}
