/*
 * Turns a module in memory into the bytes of an XM file. writeXm checks the counts, then writes
 * header, patterns and instruments one after another without going back to fill anything in. Sizes
 * must therefore be known before the data they describe: the headers rely on the fixed constants
 * below, and each pattern is packed into a sink of its own first. Input that fails a check throws
 * std::invalid_argument, so the caller gets no partial file.
 */
#include "xm_writer.h"

#include <stdexcept>
#include <string>

namespace compose {
namespace {

class ByteSink {
  public:
    void u8(unsigned v) { bytes_.push_back(std::uint8_t(v)); }
    // Low byte first, since XM numbers are little-endian whatever the host uses.
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void text(const std::string& s, std::size_t width) {
        for (std::size_t i = 0; i < width; ++i) u8(i < s.size() ? std::uint8_t(s[i]) : 0);
    }
    void zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void append(const std::vector<std::uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
    }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Made up of 4 bytes for the size field itself, 16 for the eight numbers after it and 256 for the
// order table. Readers use it to find the first pattern, so it must change with what writeXm puts
// there.
constexpr std::uint32_t kHeaderSize = 276;      // from the header-size field to the orders' end
constexpr std::uint32_t kInstrumentSize = 263;  // FT2's instrument header, reserved bytes included
constexpr std::uint32_t kSampleHeaderSize = 40;

// FT2 packing: a byte with the high bit set says which of the five fields follow.
std::vector<std::uint8_t> packPattern(const XmPattern& p) {
    ByteSink out;
    for (const XmCell& c : p.cells) {
        const std::uint8_t fields[5] = {c.note, c.instrument, c.volume, c.effect, c.param};
        unsigned mask = 0;
        for (int i = 0; i < 5; ++i)
            if (fields[i]) mask |= 1u << i;
        // A full cell goes out as five plain bytes without a mask. The reader tells the two forms
        // apart by the high bit of the first byte, so a note has to stay below 0x80, as kNoteOff
        // (97) does.
        if (mask == 0x1F) {
            for (std::uint8_t f : fields) out.u8(f);
            continue;
        }
        // An empty cell becomes the single byte 0x80; note 58 with instrument 1 and nothing else
        // becomes 0x83, 58, 1.
        out.u8(0x80 | mask);
        for (int i = 0; i < 5; ++i)
            if (fields[i]) out.u8(fields[i]);
    }
    return out.take();
}

void writeEnvelope(ByteSink& out, const XmEnvelope& env) {
    for (std::size_t i = 0; i < 12; ++i) {
        out.u16(i < env.points.size() ? env.points[i].tick : 0);
        out.u16(i < env.points.size() ? env.points[i].value : 0);
    }
}

void checkInstrument(const XmInstrument& ins) {
    const XmEnvelope& env = ins.volume_envelope;
    if (env.points.size() > 12) throw std::invalid_argument(ins.name + ": envelope too long");
    for (std::size_t i = 1; i < env.points.size(); ++i)
        if (env.points[i].tick <= env.points[i - 1].tick)
            throw std::invalid_argument(ins.name + ": envelope ticks must increase");
    const XmSample& s = ins.sample;
    if (s.loop_length && std::size_t(s.loop_start + s.loop_length) > s.data.size())
        throw std::invalid_argument(ins.name + ": loop beyond the sample");
}

void writeInstrument(ByteSink& out, const XmInstrument& ins) {
    checkInstrument(ins);
    const XmEnvelope& env = ins.volume_envelope;
    const XmSample& s = ins.sample;
    out.u32(kInstrumentSize);
    out.text(ins.name, 22);
    out.u8(0);
    out.u16(1);
    out.u32(kSampleHeaderSize);
    out.zeros(96);  // every note plays sample 0
    writeEnvelope(out, env);
    writeEnvelope(out, XmEnvelope{});
    out.u8(unsigned(env.points.size()));
    out.u8(0);
    out.u8(env.sustain_point < 0 ? 0 : unsigned(env.sustain_point));
    out.u8(0);  // volume loop start/end: unused
    out.u8(0);
    out.zeros(3);  // panning sustain and loop points
    unsigned type = env.points.empty() ? 0 : 1;
    if (!env.points.empty() && env.sustain_point >= 0) type |= 2;
    out.u8(type);
    out.u8(0);  // panning envelope off
    out.u8(0);  // vibrato: sine
    out.u8(ins.vibrato.sweep);
    out.u8(ins.vibrato.depth);
    out.u8(ins.vibrato.rate);
    out.u16(ins.fadeout);
    out.zeros(22);

    // Lengths and loop points are kept in frames but stored in bytes, two for each 16-bit frame.
    out.u32(std::uint32_t(s.data.size() * 2));
    out.u32(std::uint32_t(s.loop_start * 2));
    out.u32(std::uint32_t(s.loop_length * 2));
    out.u8(s.volume);
    out.u8(std::uint8_t(s.finetune));
    out.u8((s.loop_length ? 1 : 0) | 0x10);  // forward loop, 16-bit
    out.u8(s.panning);
    out.u8(std::uint8_t(s.relative_note));
    out.u8(0);  // delta-coded
    out.text(ins.name, 22);

    std::int16_t previous = 0;
    for (std::int16_t v : s.data) {
        // The difference wraps at 16 bits, and so does the sum on reading: from 30000 to -30000
        // the step of -60000 is stored as 5536, and 30000 + 5536 wraps back to -30000.
        out.u16(std::uint16_t(std::int16_t(v - previous)));
        previous = v;
    }
}

}  // namespace

std::vector<std::uint8_t> writeXm(const XmModule& m) {
    if (m.orders.empty() || m.orders.size() > 256) throw std::invalid_argument("order list size");
    if (m.patterns.size() > 256 || m.instruments.size() > 128)
        throw std::invalid_argument("too many patterns or instruments");
    ByteSink out;
    out.text("Extended Module: ", 17);
    out.text(m.name, 20);
    out.u8(0x1A);
    out.text("demo compose", 20);
    out.u16(0x0104);
    out.u32(kHeaderSize);
    out.u16(unsigned(m.orders.size()));
    out.u16(unsigned(m.restart_position));
    out.u16(unsigned(m.channels));
    out.u16(unsigned(m.patterns.size()));
    out.u16(unsigned(m.instruments.size()));
    out.u16(1);  // linear frequency table
    out.u16(unsigned(m.speed));
    out.u16(unsigned(m.bpm));
    for (std::size_t i = 0; i < 256; ++i) out.u8(i < m.orders.size() ? m.orders[i] : 0);

    for (const XmPattern& p : m.patterns) {
        // The packed data holds no channel count. A reader divides the cells into rows by the
        // module's count, so a pattern of another width would come out with its rows shifted.
        if (p.channels != m.channels) throw std::invalid_argument("pattern channel count");
        const std::vector<std::uint8_t> packed = packPattern(p);
        if (packed.size() > 0xFFFF) throw std::invalid_argument("pattern too large");
        // The pattern header's own length: 4 bytes for this field, 1 for the packing type and 2
        // each for the row count and packed size.
        out.u32(9);
        out.u8(0);
        out.u16(unsigned(p.rows));
        out.u16(unsigned(packed.size()));
        out.append(packed);
    }
    for (const XmInstrument& ins : m.instruments) writeInstrument(out, ins);
    return out.take();
}

}  // namespace compose
