#pragma once
// Reading back what a PDF canvas wrote, through poppler's tools where they
// are installed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/color.h"

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

inline std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

// A page rendered by pdftoppm at 72 dots an inch, so that a canvas of 72
// units an inch has one pixel a unit.
struct TRendered {
    int Width = 0;
    int Height = 0;
    int Channels = 1;
    std::string Bytes;
    std::size_t Data = 0;
    std::uint8_t Value(int x, int y, int channel = 0) const {
        return std::uint8_t(Bytes[Data + (std::size_t(y) * Width + x) * Channels + channel]);
    }
    TColor Color(int x, int y) const {
        return Channels == 1 ? TColor::FromRgb(Value(x, y), Value(x, y), Value(x, y))
                             : TColor::FromRgb(Value(x, y, 0), Value(x, y, 1), Value(x, y, 2));
    }
};

inline TRendered RenderPage(const std::string& path, int page, bool grey) {
    const std::string prefix = path + "-page";
    const std::string n = std::to_string(page);
    CommandOutput("pdftoppm -f " + n + " -l " + n + " -r 72 " + (grey ? "-gray '" : "'") + path + "' '" + prefix + "'");
    // pdftoppm numbers the files with as many digits as the page count has.
    std::string file;
    for (const char* digits : {"", "0", "00"}) {
        const std::string candidate = prefix + "-" + digits + n + (grey ? ".pgm" : ".ppm");
        if (std::filesystem::exists(candidate)) file = candidate;
    }
    TRendered image;
    if (file.empty()) return image;
    image.Bytes = ReadFile(file);
    std::filesystem::remove(file);
    // A binary map: "P5\n<w> <h>\n255\n" (grey) or "P6..." (colour), then the pixels.
    std::istringstream header(image.Bytes);
    std::string magic;
    int maxValue = 0;
    header >> magic >> image.Width >> image.Height >> maxValue;
    image.Channels = magic == "P6" ? 3 : 1;
    image.Data = std::size_t(header.tellg()) + 1;
    return image;
}
