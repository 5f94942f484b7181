// paint: writes every picture the show reads, as PCX files.
//   paint OUTDIR                    the pictures, into OUTDIR
//   paint --contact-sheet FILE.png  all pictures on one sheet for review
//   paint --previews DIR            the pictures in the screens that show them, as PNG
//   paint --icons DIR               the program's icon, as scalable.svg
//   paint --times ...               also report how long each picture took
// Any of them may be given together.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "contact_sheet.h"
#include "icon.h"
#include "pcx_writer.h"
#include "picture.h"
#include "scene_previews.h"

namespace {

void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

int usage() {
    std::fprintf(stderr,
                 "usage: paint [--times] [--contact-sheet FILE.png] [--previews DIR] [--icons DIR] [OUTDIR]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, sheet, previews, icons;
    bool times = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--contact-sheet" && i + 1 < argc)
            sheet = argv[++i];
        else if (arg == "--previews" && i + 1 < argc)
            previews = argv[++i];
        else if (arg == "--icons" && i + 1 < argc)
            icons = argv[++i];
        else if (arg == "--times")
            times = true;
        else if (!arg.empty() && arg[0] != '-' && outDir.empty())
            outDir = arg;
        else
            return usage();
    }
    if (outDir.empty() && sheet.empty() && previews.empty() && icons.empty()) return usage();
    try {
        if (!icons.empty()) paint::writeIconSvg(icons);
        if (outDir.empty() && sheet.empty() && previews.empty()) return 0;
        const std::vector<paint::Picture> pictures = paint::paintAllPictures(times);
        if (!outDir.empty())
            for (const paint::Picture& p : pictures)
                writeFile(outDir + "/" + p.name,
                          p.planar ? paint::encodePcx16(p.image) : paint::encodePcx256(p.image));
        if (!sheet.empty())
            paint::writeContactSheet(pictures, paint::composeScenes(pictures), sheet);
        if (!previews.empty()) paint::writeScenePreviews(pictures, previews);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "paint: %s\n", e.what());
        return 1;
    }
    return 0;
}
