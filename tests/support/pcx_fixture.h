#pragma once
// Writes small PCX files for loader and part tests.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace testing_support {

struct PcxHeaderFields {
    std::int16_t xmax = 0;
    std::int16_t ymax = 0;
    std::int16_t bytes_per_line = 0;
    std::uint8_t planes = 1;
    std::uint8_t bits_per_pixel = 8;
    std::uint8_t palette16[48] = {};
};

inline std::vector<std::uint8_t> pcxHeader(const PcxHeaderFields& f) {
    std::vector<std::uint8_t> h(128, 0);
    auto put16 = [&](std::size_t at, std::int16_t v) {
        h[at] = std::uint8_t(v & 0xFF);
        h[at + 1] = std::uint8_t((std::uint16_t(v) >> 8) & 0xFF);
    };
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = f.bits_per_pixel;
    put16(8, f.xmax);
    put16(10, f.ymax);
    for (int i = 0; i < 48; ++i) h[16 + i] = f.palette16[i];
    h[65] = f.planes;
    put16(66, f.bytes_per_line);
    return h;
}

// Plain RLE encoding of one byte stream (runs within the data as given).
inline std::vector<std::uint8_t> rleEncode(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < data.size();) {
        std::size_t run = 1;
        while (i + run < data.size() && data[i + run] == data[i] && run < 63) ++run;
        if (run > 1 || data[i] >= 0xC0) out.push_back(std::uint8_t(0xC0 | run));
        out.push_back(data[i]);
        i += run;
    }
    return out;
}

// A 256-colour picture: header, RLE pixels, 0x0C and the 768-byte palette
// (8-bit components, so 4 x the DAC value).
inline std::vector<std::uint8_t> pcx256(int width, int height, const std::vector<std::uint8_t>& pixels,
                                        const std::vector<std::uint8_t>& palette768) {
    PcxHeaderFields f;
    f.xmax = std::int16_t(width - 1);
    f.ymax = std::int16_t(height - 1);
    f.bytes_per_line = std::int16_t(width);
    std::vector<std::uint8_t> file = pcxHeader(f);
    const auto body = rleEncode(pixels);
    file.insert(file.end(), body.begin(), body.end());
    file.push_back(0x0C);
    file.insert(file.end(), palette768.begin(), palette768.end());
    file.resize(file.size() + (768 - std::min<std::size_t>(768, palette768.size())), 0);
    return file;
}

inline void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A scratch folder that is removed again at the end of the test.
class TempDir {
public:
    TempDir() {
        path_ = std::filesystem::temp_directory_path() /
                ("demo-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path path_;
};

}  // namespace testing_support
