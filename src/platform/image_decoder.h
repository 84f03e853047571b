#pragma once

#include "engine/render/sprite.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

// Decodes a PNG held in memory into an RGBA texture. Null (and `error` set) when the bytes are not a
// whole PNG, or when the picture is larger than maxImageSide on a side: a downloaded icon must not
// make the game allocate without bound.
inline constexpr int maxImageSide = 1024;
std::shared_ptr<eng::Texture> decodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

} // namespace platform
