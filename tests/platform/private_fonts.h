#pragma once
// Tests measure with the fonts the project installs and nothing else: a
// private fontconfig configuration sees only their folders, follows none of
// the user's rules but a few aliases of the kind the system's rules give
// (so that substitution by name is tested on known faces), and keeps its
// cache in the build tree.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/font_service.h"

inline std::string PrivateFontConfiguration() {
    const std::filesystem::path folder = std::filesystem::path(SOLVANTA_BINARY_DIR) / "test-fonts";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "fonts.conf";
    // Test programs run in parallel, so each writes its own copy and renames it into place.
    const std::filesystem::path scratch = folder / ("fonts.conf." + std::to_string(::getpid()));
    {
        std::ofstream out(scratch);
        out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
               "  <dir>/usr/share/fonts/truetype/liberation2</dir>\n"
               "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
               "  <dir>/usr/share/fonts/opentype/urw-base35</dir>\n"
               "  <dir>/usr/share/fonts/truetype/crosextra</dir>\n"
               "  <alias binding=\"same\"><family>Courier</family><accept><family>Nimbus Mono PS</family></accept></alias>\n"
               "  <alias binding=\"same\"><family>Helvetica</family><accept><family>Nimbus Sans</family></accept></alias>\n"
               "  <alias binding=\"same\"><family>Palatino</family><accept><family>P052</family></accept></alias>\n"
               "  <alias><family>Georgia</family><default><family>serif</family></default></alias>\n"
               "  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>\n"
               "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
    }
    std::filesystem::rename(scratch, file);
    return file.string();
}

inline TFontService& PrivateFontService() {
    static TFontService* installed = [] {
        auto service = std::make_unique<TFontService>(PrivateFontConfiguration());
        TFontService* raw = service.get();
        InstallFontService(std::move(service));
        return raw;
    }();
    return *installed;
}
