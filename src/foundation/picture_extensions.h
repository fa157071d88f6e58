#pragma once
// Picture files the program inserts as pictures (lower case, without the dot).
#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 11> kPictureExtensions = {
    "bmp", "emf", "wmf", "jpg", "gif", "png", "pcx", "tga", "ico", "cur", "ani",
};

// `extension` is lower case and without its dot.
constexpr bool IsPictureExtension(std::string_view extension) {
    for (std::string_view known : kPictureExtensions)
        if (known == extension) return true;
    return false;
}
