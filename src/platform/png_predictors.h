#pragma once
// PNG row filters ahead of Flate compression (PDF's /Predictor 15): each row
// is written with the filter that makes its bytes smallest, as PNG encoders
// choose, which shrinks photos and drawings alike.
#include <cstdint>
#include <span>
#include <vector>

// `samples` holds `rows` rows of `rowBytes` bytes, `bytesPerPixel` to a pixel;
// the result has a filter-type byte before each filtered row.
std::vector<std::uint8_t> ApplyPngPredictors(std::span<const std::uint8_t> samples, std::size_t rowBytes,
                                             std::size_t rows, std::size_t bytesPerPixel);
