#include "scene_previews.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "driver/show_driver.h"
#include "session/frame_renderer.h"
#include "pcx_writer.h"
#include "platform/cost_profile.h"
#include "platform/errors.h"
#include "platform/machine.h"
#include "session/machine_setup.h"

namespace paint {
namespace {

namespace fs = std::filesystem;

// A command line and a moment of its run, in seconds from its start.
struct SceneMoment {
    std::string_view name, caption, command_tail;
    double at_s;
};

constexpr SceneMoment kScenes[] = {
    {"scene-credits", "credits beside the panel", "WARP 3", 9},
    {"scene-checker", "checkerboards with the strip and the overlay", "WARP 4", 15},
    {"scene-dissolve", "picture dissolves: logo, quote and figure", "WARP 6", 19},
    {"scene-orbits", "dot orbits", "WARP 7", 6},
    {"scene-fan", "line fan over the torn field, emblem at the bottom left", "WARP 9", 3},
    {"scene-mosaic", "diagonal mosaic of the picture", "WARP A", 3},
    {"scene-meter", "the picture with its stamp under the brightness meter", "WARP A", 8},
    {"scene-ring", "greetings ring round the figure", "WARP C", 12},
    {"scene-roll", "closing text roll", "WARP E", 30},
    {"scene-silent", "silent screen with its message band", "NOSOUND", 20},
    {"scene-message", "message screen", "FIZZBANG", 10},
};

// Stops the run at the first sync point from `at_ps` on; no picture before
// then is looked at, so the show may leave frames before it undrawn.
class StopAt : public platform::SyncHook {
  public:
    explicit StopAt(std::int64_t at_ps) : at_ps_(at_ps) {}
    void onSync() override {
        if (platform::machine().clock.nowPs() >= at_ps_) {
            throw platform::HostStop{platform::HostStop::Reason::TimeLimit};
        }
    }
    std::int64_t quietUntilPs() const override { return at_ps_; }
    std::int64_t unseenUntilPs() const override { return at_ps_; }

  private:
    std::int64_t at_ps_;
};

// A folder of its own for the pictures the show reads, removed afterwards.
class PictureFolder {
  public:
    explicit PictureFolder(const std::vector<Picture>& pictures) {
        std::string pattern = (fs::temp_directory_path() / "paint-scenes-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for the scenes");
        path_ = pattern;
        for (const Picture& p : pictures) {
            const std::vector<std::uint8_t> bytes =
                p.planar ? encodePcx16(p.image) : encodePcx256(p.image);
            std::ofstream out(path_ / p.name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
            if (!out) throw std::runtime_error("cannot write " + (path_ / p.name).string());
        }
    }
    ~PictureFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

RgbImage screenAt(const SceneMoment& scene, const fs::path& assets) {
    auto& m = platform::machine();
    session::prepareMachine({platform::defaultCostProfile(), {assets}, assets});
    StopAt stop(std::int64_t(scene.at_s * 1000) * platform::MachineClock::kPsPerMs);
    m.clock.setHook(&stop);
    bool reached = false;
    try {
        showStart(scene.command_tail);
    } catch (const platform::HostStop&) {
        reached = true;
    } catch (const platform::EndOfShow&) {
    }
    m.clock.setHook(nullptr);
    if (!reached) throw std::runtime_error("the show ended before " + std::string(scene.name));

    session::RgbaFrame frame;
    session::renderScreen(m.vga, 0, frame);
    RgbImage image(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const std::uint32_t p =
                frame.pixels[std::size_t(y) * std::size_t(frame.width) + std::size_t(x)];
            image.set(x, y, std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16));
        }
    return image;
}

RgbImage enlarge(const RgbImage& image, int scale) {
    RgbImage out(image.width * scale, image.height * scale);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            const std::uint8_t* p =
                &image.rgb[(std::size_t(y / scale) * image.width + x / scale) * 3];
            out.set(x, y, p[0], p[1], p[2]);
        }
    return out;
}

}  // namespace

std::vector<Scene> composeScenes(const std::vector<Picture>& pictures) {
    const PictureFolder folder(pictures);
    std::vector<Scene> out;
    for (const SceneMoment& scene : kScenes)
        out.push_back(
            {std::string(scene.name), std::string(scene.caption), screenAt(scene, folder.path())});
    return out;
}

void writeScenePreviews(const std::vector<Picture>& pictures, const std::string& dir) {
    for (const Picture& p : pictures) {
        RgbImage img(p.image.width, p.image.height);
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                Rgb6 c = p.image.palette[p.image.at(x, y)];
                img.set(x, y, to8bit(c.r), to8bit(c.g), to8bit(c.b));
            }
        writePng(dir + "/" + p.name.substr(0, p.name.find('.')) + ".png", enlarge(img, 3));
    }
    for (const Scene& scene : composeScenes(pictures))
        writePng(dir + "/" + scene.name + ".png", enlarge(scene.image, 3));
}

}  // namespace paint
