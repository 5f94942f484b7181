#pragma once
// The show parts in their fixed order, with the code that selects each.
#include <optional>
#include <span>
#include <string_view>

struct ShowPart {
    int number;                 // 1..15
    std::optional<char> code;   // part 12 has none
    std::string_view routine;
    void (*run)();
    std::string_view description;
};

// Parts 1..15 as built; a part not yet built is absent.
std::span<const ShowPart> showParts();

// The two screens that replace the show; like the parts, the driver reaches
// them only through this table.
struct ShowScreen {
    std::string_view id;  // the section's name in the trace
    std::string_view routine;
    void (*run)();
};
const ShowScreen& silentScreenEntry();
const ShowScreen& messageScreenEntry();
