// --record as a user meets it: the files ffprobe sees, lossless .mkv pictures
// equal to the --frames screens scaled, sound as long as the picture, and the
// errors that stop a recording before it starts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "driver/recipients.h"
#include "host/audio/music_renderer.h"
#include "host/record/ffmpeg_process.h"
#include "host/record/frame_scaler.h"
#include "support/pcx_fixture.h"
#include "support/run_demo.h"

namespace {

using testing_support::runDemo;
using testing_support::shellQuote;
using testing_support::TempDir;

bool haveFfmpeg() { return host::findOnPath("ffmpeg") && host::findOnPath("ffprobe"); }

std::string capture(const std::string& command) {
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return out;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0;) out.append(buf, n);
    return out;
}

// One stream's fields as ffprobe prints them, "key=value|key=value".
std::string probe(const std::filesystem::path& file, const char* stream, const char* fields) {
    return capture("ffprobe -v error -select_streams " + std::string(stream) + " -show_entries stream=" + fields +
                   " -of compact=p=0 " + shellQuote(file.string()));
}

// Decoded raw frames of a fixed size, read one at a time from ffmpeg.
class RawFrames {
public:
    RawFrames(const std::string& input_args, const char* pix_fmt, std::size_t frame_bytes)
        : pipe_(popen(("ffmpeg -v error " + input_args + " -f rawvideo -pix_fmt " + pix_fmt + " -").c_str(), "r"),
                pclose),
          bytes_(frame_bytes) {}
    bool next(void* into) { return pipe_ && std::fread(into, 1, bytes_, pipe_.get()) == bytes_; }

private:
    std::unique_ptr<FILE, int (*)(FILE*)> pipe_;
    std::size_t bytes_;
};

// B, G, R of every pixel; the fourth byte is padding, whatever a decoder puts there.
bool sameColours(std::span<const std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) return false;
    }
    return true;
}

int countVideoFrames(const std::filesystem::path& file) {
    const std::string out = capture("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                                    "stream=nb_read_frames -of csv=p=0 " + shellQuote(file.string()));
    return std::atoi(out.c_str());
}

std::int64_t countAudioFrames(const std::filesystem::path& file) {
    const std::string pcm = capture("ffmpeg -v error -i " + shellQuote(file.string()) + " -map 0:a -f s16le -");
    return std::int64_t(pcm.size() / 4);
}

TEST(RecordCli, AShortMkvIsLosslessAtSeventyFramesWithSoundAsLongAsThePicture) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg and ffprobe are not installed";
    TempDir dir;
    const auto run = runDemo({"--record", "x.mkv", "--until", "2", "--frames", "fr", "WARP", "D"}, dir.path());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.err, "");  // no progress bar when standard error is not a terminal

    const auto mkv = dir.path() / "x.mkv";
    EXPECT_EQ(probe(mkv, "v:0", "codec_name,width,height,pix_fmt,r_frame_rate"),
              "codec_name=ffv1|width=1280|height=960|pix_fmt=bgr0|r_frame_rate=70/1\n");
    EXPECT_EQ(probe(mkv, "a:0", "codec_name,sample_rate,channels"),
              "codec_name=flac|sample_rate=44100|channels=2\n");

    // The run's 141 frames (0 to 2 s), then the last screen while the music fades.
    std::size_t shown = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "fr")) shown += e.is_regular_file();
    ASSERT_EQ(shown, 141u);
    const int fade = (host::MusicRenderer::kFadeMs * 70 + 999) / 1000;
    const int frames = countVideoFrames(mkv);
    EXPECT_EQ(frames, 141 + fade);
    const double video_s = frames / 70.0;
    EXPECT_NEAR(double(countAudioFrames(mkv)) / host::MusicRenderer::kRateHz, video_s, 1.0 / 70);

    RawFrames screens("-i " + shellQuote((dir.path() / "fr" / "frame%06d.png").string()), "rgba", 320 * 200 * 4);
    RawFrames pictures("-i " + shellQuote(mkv.string()) + " -map 0:v", "bgr0", 1280 * 960 * 4);
    host::FrameScaler scaler({1280, 960}, host::PictureFormat::Bgr0);
    session::RgbaFrame screen{320, 200, std::vector<std::uint32_t>(320 * 200)};
    std::vector<std::uint8_t> picture(1280 * 960 * 4);
    for (int i = 0; i < frames; ++i) {
        if (std::size_t(i) < shown) {
            ASSERT_TRUE(screens.next(screen.pixels.data())) << "screen " << i;
        }
        ASSERT_TRUE(pictures.next(picture.data())) << "picture " << i;
        ASSERT_TRUE(sameColours(scaler.scale(screen), picture)) << "frame " << i;
    }
}

// The default .mp4 is made to be shared (constant quality), --record-fast is
// the quickest encoding (constant quantiser); x264 writes its settings into
// the stream. Both are H.264 in yuv420p with AAC, in true colours.
TEST(RecordCli, AShortMp4IsH264InYuv420WithAacOfTheSameLengthAndTrueColours) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg and ffprobe are not installed";
    struct Case {
        std::vector<std::string> options;
        std::string rate_control;  // in x264's settings
    };
    const std::vector<Case> cases = {{{}, "rc=crf"}, {{"--record-fast"}, "rc=cqp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate_control);
        TempDir dir;
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--record", "x.mp4", "--until", "1", "--frames", "fr", "warp", "d"});
        const auto run = runDemo(args, dir.path());
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const auto mp4 = dir.path() / "x.mp4";
        EXPECT_EQ(probe(mp4, "v:0", "codec_name,width,height,pix_fmt,color_space,r_frame_rate,avg_frame_rate"),
                  "codec_name=h264|width=1280|height=960|pix_fmt=yuv420p|color_space=bt709|r_frame_rate=70/1|"
                  "avg_frame_rate=70/1\n");
        EXPECT_EQ(probe(mp4, "a:0", "codec_name,sample_rate,channels"), "codec_name=aac|sample_rate=44100|channels=2\n");
        const double video_s = std::atof(probe(mp4, "v:0", "duration").substr(9).c_str());
        const double audio_s = std::atof(probe(mp4, "a:0", "duration").substr(9).c_str());
        EXPECT_NEAR(video_s, (71 + 105) / 70.0, 0.5 / 70);
        EXPECT_NEAR(audio_s, video_s, 1.0 / 70);
        std::ifstream file(mp4, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_NE(bytes.find(" " + c.rate_control + " "), std::string::npos);

        // A picture half way: close to the screen scaled, colour for colour.
        RawFrames screens("-i " + shellQuote((dir.path() / "fr" / "frame000035.png").string()), "rgba",
                          320 * 200 * 4);
        RawFrames pictures("-ss 0.5 -i " + shellQuote(mp4.string()), "bgr0", 1280 * 960 * 4);
        session::RgbaFrame screen{320, 200, std::vector<std::uint32_t>(320 * 200)};
        std::vector<std::uint8_t> picture(1280 * 960 * 4);
        ASSERT_TRUE(screens.next(screen.pixels.data()));
        ASSERT_TRUE(pictures.next(picture.data()));
        host::FrameScaler scaler({1280, 960}, host::PictureFormat::Bgr0);
        const auto want = scaler.scale(screen);
        double error = 0;
        for (std::size_t i = 0; i < picture.size(); ++i) {
            if (i % 4 != 3) error += std::abs(int(picture[i]) - int(want[i]));
        }
        EXPECT_LT(error / double(1280 * 960 * 3), 2.0);
    }
}

TEST(RecordCli, ARecordingThatCannotBeMadeIsOneLineAndExitCode2BeforeAnythingStarts) {
    TempDir dir;
    const std::string recipient(RecipientTable[0].keys[0]);
    struct Case {
        std::vector<std::string> args;
        std::string says;
        bool without_ffmpeg = false;
    };
    const std::vector<Case> cases = {
        {{"--record", "out.avi"}, ".mp4"},
        {{"--record", "out.mp4", "--record-size", "1281x960"}, "even"},
        {{"--record", "no/such/folder/out.mp4"}, "cannot write"},
        {{"--record", "out.mp4", "NOSOUND"}, "--until"},
        {{"--record", "out.mkv", recipient}, "--until"},
        {{"--record", "out.mp4"}, "ffmpeg", true},
    };
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        if (c.without_ffmpeg) setenv("PATH", "/nonexistent", 1);
        const auto run = runDemo(c.args, dir.path());
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(run.exit_code, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        for (const char* name : {"out.avi", "out.mp4", "out.mkv", "thatsall"}) {
            EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
        }
    }
}

}  // namespace
