// compose OUTPUT.xm: writes the show's music module. The same input always
// gives the same bytes.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "arranger.h"
#include "instruments.h"
#include "song_sheet.h"
#include "xm_writer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: compose OUTPUT.xm\n");
        return 2;
    }
    const std::string path = argv[1];
    // Output goes to a side file first and is renamed into place once complete, so a failed write
    // leaves no half-written module at path.
    const std::string partial = path + ".part";
    try {
        const std::vector<std::uint8_t> bytes = compose::writeXm(
            compose::arrangeSong(compose::songSections(), compose::buildInstruments()));
        std::FILE* f = std::fopen(partial.c_str(), "wb");
        const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        // fclose flushes buffered bytes, so a full disk may show up only here. A failed fopen
        // skips this check and is caught below, where written is false.
        if (f && std::fclose(f) != 0) throw std::runtime_error("cannot write " + partial);
        if (!written || std::rename(partial.c_str(), path.c_str()) != 0)
            throw std::runtime_error("cannot write " + path);
    } catch (const std::exception& e) {
        // Also runs when the side file was never created; the failed removal is ignored.
        std::remove(partial.c_str());
        std::fprintf(stderr, "compose: %s\n", e.what());
        return 1;
    }
    return 0;
}
