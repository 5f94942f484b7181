#include "session/trace_writer.h"

#include "platform/machine.h"

namespace session {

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

void TraceWriter::modeSet(platform::VideoMode mode) {
    const char* name = "text";
    if (mode == platform::VideoMode::Mode13h) name = "13h";
    if (mode == platform::VideoMode::Mode12h) name = "12h";
    write("mode", std::string("\"mode\":\"") + name + "\"");
}

void TraceWriter::file(std::string_view name, bool ok) {
    write("file", "\"name\":" + quoted(name) + ",\"ok\":" + (ok ? "true" : "false"));
}

void TraceWriter::keyRead(std::string_view key) {
    std::string code = key.size() == 1 ? std::to_string(int(static_cast<unsigned char>(key[0])))
                                       : "0," + std::to_string(int(static_cast<unsigned char>(key[1])));
    write("key_read", "\"key\":\"" + code + "\"");
}

void TraceWriter::error(std::string_view what) { write("error", "\"what\":" + quoted(what)); }

void TraceWriter::scheduledKey(std::string_view name, bool stored) {
    write("key", "\"key\":" + quoted(name) + (stored ? "" : ",\"dropped\":true"));
}

void TraceWriter::pressedKey(platform::BiosKey key, bool stored) {
    write("key", "\"ascii\":" + std::to_string(key.ascii) + ",\"scan\":" + std::to_string(key.scan) +
                     (stored ? "" : ",\"dropped\":true"));
}

}  // namespace session
