#pragma once
// One JSON object per line, each with the machine time "ms" and an "event".
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/observer.h"

namespace session {

class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    bool open(const std::filesystem::path& path);
    bool isOpen() const { return file_ != nullptr; }
    // Nothing is written before machine time `ps`: a run on its way to a
    // moment writes what that moment on.
    void muteBefore(std::int64_t ps) { mute_before_ps_ = ps; }

    // `fields` is a JSON fragment of further members, e.g. "\"part\":1", or empty.
    void write(std::string_view event, std::string_view fields = {});

    void sectionStart(const platform::Section& s) { write("part_start", sectionFields(s)); }
    void sectionEnd(const platform::Section& s) { write("part_end", sectionFields(s)); }
    // The events every host writes, in one form for all of them.
    void modeSet(platform::VideoMode mode);
    void file(std::string_view name, bool ok);
    void keyRead(std::string_view key);
    void error(std::string_view what);
    // A key of the --keys schedule, by its name; a key the user pressed, by its codes.
    void scheduledKey(std::string_view name, bool stored);
    void pressedKey(platform::BiosKey key, bool stored);

    static std::string quoted(std::string_view text);
    static std::string sectionFields(const platform::Section& s);

private:
    std::FILE* file_ = nullptr;
    std::int64_t mute_before_ps_ = 0;
};

}  // namespace session
