#pragma once
// DOS file services as the show uses them: whole-file reads of pictures from
// the asset search path, and creating the empty marker file in the working
// directory. Only plain file names are accepted; nothing can reach outside
// the configured folders.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class DosFiles {
public:
    // Files larger than this are treated as unreadable.
    static constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

    void setSearchPath(std::vector<std::filesystem::path> folders) { search_path_ = std::move(folders); }
    const std::vector<std::filesystem::path>& searchPath() const { return search_path_; }
    void setWorkingDirectory(std::filesystem::path folder) { working_dir_ = std::move(folder); }
    const std::filesystem::path& workingDirectory() const { return working_dir_; }

    // The first folder of the search path that holds `name` (exact spelling
    // first, then any case, as DOS names are case-blind); nothing if none does.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> readFile(std::string_view name) const;
    // Creates the file empty, or truncates it; false when that fails.
    bool createEmpty(std::string_view name) const;

    static bool isPlainName(std::string_view name);

private:
    std::vector<std::filesystem::path> search_path_;
    std::filesystem::path working_dir_{"."};
};

}  // namespace platform
