#include "host/trace_writer.h"

#include "platform/machine.h"

namespace host {

TraceWriter::~TraceWriter() {
    if (file_) std::fclose(file_);
}

bool TraceWriter::open(const std::filesystem::path& path) {
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void TraceWriter::write(std::string_view event, std::string_view fields) {
    if (!file_ || platform::machine().clock.nowPs() < mute_before_ps_) return;
    std::fprintf(file_, "{\"ms\":%.3f,\"event\":\"%.*s\"%s%.*s}\n", platform::machine().clock.nowMs(),
                 int(event.size()), event.data(), fields.empty() ? "" : ",", int(fields.size()),
                 fields.data());
    std::fflush(file_);
}

std::string TraceWriter::quoted(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

std::string TraceWriter::sectionFields(const platform::Section& s) {
    std::string f = "\"part\":" + (s.number >= 0 ? std::to_string(s.number) : quoted(s.id));
    f += ",\"code\":" + (s.code ? quoted(std::string_view(&*s.code, 1)) : std::string("null"));
    f += ",\"routine\":" + quoted(s.routine);
    return f;
}

}  // namespace host
