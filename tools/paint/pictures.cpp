/*
 * Runs the painters family by family and gathers their pictures into one list, timing each family
 * on the way. Painters that return a single picture are wrapped to return a vector, so the table
 * can hold one callable type.
 */
#include <chrono>
#include <cstdio>
#include <functional>

#include "picture.h"

namespace paint {

std::vector<Picture> paintAllPictures(bool reportTimes) {
    using Family = std::function<std::vector<Picture>()>;
    auto one = [](Picture (*painter)()) {
        return Family([painter] { return std::vector<Picture>{painter()}; });
    };
    // Row order is result order, so moving a row reorders the returned list.
    const std::pair<const char*, Family> families[] = {
        {"opening picture", one(paintOpeningPicture)},
        {"glyph sheet", one(paintGlyphSheet)},
        {"credits set", paintCreditsSet},
        {"dissolve set", paintDissolveSet},
        {"fan emblem", one(paintFanEmblem)},
        {"mosaic set", paintMosaicSet},
        {"ring figure", one(paintRingFigure)},
        {"silent picture", one(paintSilentPicture)},
        {"message picture", one(paintMessagePicture)},
    };
    std::vector<Picture> all;
    for (const auto& [name, paint] : families) {
        auto start = std::chrono::steady_clock::now();
        // The returned vector lives until the loop ends, so its pictures can be moved out.
        for (Picture& p : paint()) all.push_back(std::move(p));
        auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (reportTimes) std::fprintf(stderr, "%-16s %7.1f ms\n", name, ms);
    }
    return all;
}

}  // namespace paint
