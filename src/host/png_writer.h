#pragma once
#include <filesystem>
#include <string>

#include "session/frame_renderer.h"

namespace host {

// Writes the frame as an 8-bit RGB PNG; returns false and sets `error` on failure.
bool writePng(const std::filesystem::path& path, const session::RgbaFrame& frame, std::string& error);

}  // namespace host
