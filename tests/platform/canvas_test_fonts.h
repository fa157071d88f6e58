/*
 * Builds fonts for the canvas tests from the private font service, looks up the advance widths of
 * text byte by byte, and views strings as raw bytes.
 */
#pragma once
// Fonts for the canvas tests, from the private font configuration.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/code_pages.h"
#include "platform/private_fonts.h"

inline std::unique_ptr<TPlatformFont> CanvasTestFont(int emPixels, bool underline = false, bool strikeOut = false,
                                                     const std::string& face = "Times New Roman") {
    SetAnsiCodePage(1252);
    TFontRequest request;
    request.FaceName = face;
    // A negative height asks for the em size; a positive one would ask for the whole cell.
    request.Height = -emPixels;
    request.Underline = underline;
    request.StrikeOut = strikeOut;
    return PrivateFontService().CreateFont(request);
}

inline std::vector<int> FontAdvances(const TPlatformFont& font, const std::string& text) {
    std::vector<int> advances;
    // Unsigned, so that bytes from 0x80 up do not become negative indexes.
    for (const unsigned char c : text) advances.push_back(font.Widths()[c]);
    return advances;
}

// The span borrows the string's storage, so the string must outlive it.
inline std::span<const std::uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
