// WAV files: a header other programs read, the samples as given, errors named.
#include "host/audio/wav_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::TempDir;

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::uint8_t(b[at + i]);
    return v;
}

TEST(WavWriter, WritesACanonicalHeaderAndTheSamplesInOrder) {
    TempDir dir;
    host::WavWriter wav;
    std::string error;
    ASSERT_TRUE(wav.open(dir.path() / "m.wav", 44100, 2, error)) << error;
    const std::vector<std::int16_t> a = {0, 1, -1, 32767}, b = {-32768, 258, -2, 7};
    EXPECT_TRUE(wav.write(a));
    EXPECT_TRUE(wav.write(b));
    ASSERT_TRUE(wav.close(error)) << error;

    const std::string f = testing_support::slurp(dir.path() / "m.wav");
    ASSERT_EQ(f.size(), 44u + 16u);
    EXPECT_EQ(f.substr(0, 4), "RIFF");
    EXPECT_EQ(le(f, 4, 4), 36u + 16u);
    EXPECT_EQ(f.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le(f, 16, 4), 16u);
    EXPECT_EQ(le(f, 20, 2), 1u);          // PCM
    EXPECT_EQ(le(f, 22, 2), 2u);          // channels
    EXPECT_EQ(le(f, 24, 4), 44100u);      // rate
    EXPECT_EQ(le(f, 28, 4), 44100u * 4);  // bytes per second
    EXPECT_EQ(le(f, 32, 2), 4u);          // bytes per frame
    EXPECT_EQ(le(f, 34, 2), 16u);         // bits
    EXPECT_EQ(f.substr(36, 4), "data");
    EXPECT_EQ(le(f, 40, 4), 16u);
    std::vector<std::int16_t> expected = a;
    expected.insert(expected.end(), b.begin(), b.end());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::int16_t(le(f, 44 + 2 * i, 2)), expected[i]) << i;
}

TEST(WavWriter, AFileThatCannotBeWrittenIsNamed) {
    TempDir dir;
    host::WavWriter wav;
    std::string error;
    const auto file = dir.path() / "no-such-folder" / "m.wav";
    EXPECT_FALSE(wav.open(file, 44100, 2, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_FALSE(wav.write(std::vector<std::int16_t>{1, 2}));
}

}  // namespace
