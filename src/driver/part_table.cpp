#include "driver/part_table.h"

#include <vector>

// Each part's routine is declared in its own header; keep the rows in part order.

namespace {

const std::vector<ShowPart> kParts = {
};

}  // namespace

std::span<const ShowPart> showParts() { return kParts; }
