#include "host/window_icon.h"

#include <SDL.h>
#include <png.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace host {

// The PNG file's bytes, embedded at build time (cmake/EmbedFile.cmake).
extern const std::uint8_t kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;

void setWindowIcon(SDL_Window* window) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, kWindowIconPng, kWindowIconPngSize)) return;
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return;
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), int(image.width), int(image.height), 32,
                                                           int(PNG_IMAGE_ROW_STRIDE(image)), SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace host
