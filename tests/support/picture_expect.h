/*
 * Checks the size first, then the pixels row by row, and returns the first difference as a
 * GoogleTest result that carries its own message.
 */
#pragma once
// Comparing a decoded picture with the expected one, pixel by pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/decoded_picture.h"

inline ::testing::AssertionResult SamePixels(const TDecodedPicture& picture, int width, int height,
                                             const std::vector<std::uint32_t>& expected) {
    if (picture.Width != width || picture.Height != height)
        return ::testing::AssertionFailure() << "size " << picture.Width << " x " << picture.Height << ", expected "
                                             << width << " x " << height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // `expected` holds row after row without gaps and must have width * height entries: in
            // a picture 4 wide, pixel (1, 2) is entry 9.
            const std::uint32_t got = picture.Pixel(x, y), want = expected[std::size_t(y * width + x)];
            if (got != want) {
                // The longest text, with two coordinates of 11 characters, takes 63 and the
                // terminator.
                char text[80];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %08X, expected %08X", x, y, unsigned(got),
                              unsigned(want));
                return ::testing::AssertionFailure() << text;
            }
        }
    return ::testing::AssertionSuccess();
}
