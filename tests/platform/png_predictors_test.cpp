#include "platform/png_predictors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

int PaethOf(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// What a PDF reader does with /Predictor 15 data: each row undone by the filter its first byte names.
std::vector<std::uint8_t> Unfiltered(const std::vector<std::uint8_t>& data, std::size_t rowBytes, std::size_t bpp) {
    std::vector<std::uint8_t> out;
    for (std::size_t at = 0; at + rowBytes < data.size() + 1; at += rowBytes + 1) {
        const std::uint8_t filter = data[at];
        const std::size_t row = out.size();
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int a = i >= bpp ? out[row + i - bpp] : 0;
            const int b = row >= rowBytes ? out[row - rowBytes + i] : 0;
            const int c = i >= bpp && row >= rowBytes ? out[row - rowBytes + i - bpp] : 0;
            const int predicted = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? PaethOf(a, b, c) : 0;
            out.push_back(std::uint8_t(data[at + 1 + i] + predicted));
        }
    }
    return out;
}

}  // namespace

// Rows of different kinds, so that every filter gets chosen somewhere.
TEST(PngPredictors, ReadersGetTheSamplesBack) {
    const std::size_t width = 37, bpp = 3, rowBytes = width * bpp, rows = 12;
    std::mt19937 random(5);
    std::vector<std::uint8_t> samples;
    for (std::size_t y = 0; y < rows; ++y)
        for (std::size_t x = 0; x < rowBytes; ++x) {
            switch (y % 4) {
            case 0: samples.push_back(std::uint8_t(random())); break;        // noise
            case 1: samples.push_back(std::uint8_t(x * 7)); break;           // a ramp along the row
            case 2: samples.push_back(samples[samples.size() - rowBytes]); break;  // the row above again
            default: samples.push_back(std::uint8_t(x * 3 + y * 11)); break;  // a plane
            }
        }
    const std::vector<std::uint8_t> filtered = ApplyPngPredictors(samples, rowBytes, rows, bpp);
    ASSERT_EQ(filtered.size(), (rowBytes + 1) * rows);
    EXPECT_EQ(Unfiltered(filtered, rowBytes, bpp), samples);
    // A row that repeats the one above is all zeros under the Up filter.
    EXPECT_EQ(filtered[2 * (rowBytes + 1)], 2);
}
