#include "platform/dos_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

bool DosFiles::isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
    });
}

std::optional<std::filesystem::path> DosFiles::find(std::string_view name) const {
    if (!isPlainName(name)) return std::nullopt;
    std::error_code ec;
    for (const auto& folder : search_path_) {
        const auto exact = folder / std::filesystem::path(name);
        if (std::filesystem::is_regular_file(exact, ec)) return exact;
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (sameIgnoringCase(it->path().filename().string(), name) &&
                it->is_regular_file(ec)) {
                return it->path();
            }
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> DosFiles::readFile(std::string_view name) const {
    const auto path = find(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(*path, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    if (std::uintmax_t(in.gcount()) != size) return std::nullopt;
    return bytes;
}

bool DosFiles::createEmpty(std::string_view name) const {
    if (!isPlainName(name)) return false;
    std::ofstream out(working_dir_ / std::filesystem::path(name), std::ios::binary | std::ios::trunc);
    return bool(out);
}

}  // namespace platform
