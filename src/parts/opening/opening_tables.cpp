#include "parts/opening/opening_tables.h"

std::vector<Star> StarTable;
std::vector<AreaBuffer> AreaBuffers;

void createOpeningTables() {
    StarTable.assign(kStarCount, Star{});
    AreaBuffers.clear();
    AreaBuffers.reserve(4);
    for (int i = 0; i < 4; ++i) AreaBuffers.emplace_back(kAreaBufferBytes);
}

void releaseOpeningTables() {
    std::vector<Star>().swap(StarTable);
    std::vector<AreaBuffer>().swap(AreaBuffers);
}
