#pragma once
// A 16-bit PCM WAV file written as the samples arrive; the sizes in its header
// are filled in when it is closed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace host {

class WavWriter {
  public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // False with a one-line reason naming the file.
    bool open(const std::filesystem::path& file, int rate_hz, int channels, std::string& error);
    // Interleaved samples; false once writing has failed.
    bool write(std::span<const std::int16_t> samples);
    // Completes the header and closes; false with a reason on any write error.
    bool close(std::string& error);

  private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    int rate_hz_ = 0;
    int channels_ = 0;
    std::uint64_t data_bytes_ = 0;
    bool failed_ = false;
};

}  // namespace host
