// Decodes an icon file (.ico) into pixels, for window systems that take an icon as an image.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace forms {

struct IconImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 bytes a pixel, top row first
};

// The first image of the icon file; palette images of 1, 4 or 8 bits a pixel with their transparency mask.
// Throws an Exception naming `source` when the bytes are not such an icon.
IconImage DecodeIcon(std::string_view source, std::string_view bytes);

}  // namespace forms
