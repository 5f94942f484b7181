#include "host/audio/wav_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>

namespace host {
namespace {

constexpr long kHeaderBytes = 44;

void put16(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

std::array<std::uint8_t, kHeaderBytes> header(int rate_hz, int channels, std::uint32_t data_bytes) {
    std::array<std::uint8_t, kHeaderBytes> h{};
    std::memcpy(&h[0], "RIFF", 4);
    put32(&h[4], 36 + data_bytes);
    std::memcpy(&h[8], "WAVEfmt ", 8);
    put32(&h[16], 16);
    put16(&h[20], 1);  // PCM
    put16(&h[22], std::uint32_t(channels));
    put32(&h[24], std::uint32_t(rate_hz));
    put32(&h[28], std::uint32_t(rate_hz * channels * 2));
    put16(&h[32], std::uint32_t(channels * 2));
    put16(&h[34], 16);
    std::memcpy(&h[36], "data", 4);
    put32(&h[40], data_bytes);
    return h;
}

}  // namespace

WavWriter::~WavWriter() {
    std::string ignored;
    close(ignored);
}

bool WavWriter::open(const std::filesystem::path& file, int rate_hz, int channels,
                     std::string& error) {
    path_ = file;
    rate_hz_ = rate_hz;
    channels_ = channels;
    data_bytes_ = 0;
    failed_ = false;
    file_ = std::fopen(file.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    const auto h = header(rate_hz, channels, 0);
    failed_ = std::fwrite(h.data(), 1, h.size(), file_) != h.size();
    return true;
}

bool WavWriter::write(std::span<const std::int16_t> samples) {
    if (!file_ || failed_) return false;
    // Little-endian whatever the host's byte order, in chunks.
    std::array<std::uint8_t, 8192> bytes;
    std::size_t done = 0;
    while (done < samples.size() && !failed_) {
        const std::size_t n = std::min(samples.size() - done, bytes.size() / 2);
        for (std::size_t i = 0; i < n; ++i) put16(&bytes[2 * i], std::uint16_t(samples[done + i]));
        failed_ = std::fwrite(bytes.data(), 1, 2 * n, file_) != 2 * n;
        done += n;
    }
    data_bytes_ += 2 * done;
    if (data_bytes_ > std::numeric_limits<std::uint32_t>::max() - 36) failed_ = true;
    return !failed_;
}

bool WavWriter::close(std::string& error) {
    if (!file_) return true;
    if (!failed_) {
        const auto h = header(rate_hz_, channels_, std::uint32_t(data_bytes_));
        failed_ = std::fseek(file_, 0, SEEK_SET) != 0 ||
                  std::fwrite(h.data(), 1, h.size(), file_) != h.size();
    }
    failed_ = std::fclose(file_) != 0 || failed_;
    file_ = nullptr;
    if (failed_) error = "cannot write " + path_.string();
    return !failed_;
}

}  // namespace host
