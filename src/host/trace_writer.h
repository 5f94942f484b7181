#pragma once
// One JSON object per line, each with the machine time "ms" and an "event".
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/observer.h"

namespace host {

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

    static std::string quoted(std::string_view text);
    static std::string sectionFields(const platform::Section& s);

private:
    std::FILE* file_ = nullptr;
    std::int64_t mute_before_ps_ = 0;
};

}  // namespace host
