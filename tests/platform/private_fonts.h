#pragma once
// Tests measure with the project's own fonts only, never the user's.
#include <memory>
#include <string>

#include "platform/font_service.h"

inline std::string PrivateFontConfiguration() { return SOLVANTA_SOURCE_DIR "/tests/platform/fixtures/fonts.conf"; }

inline TFontService& PrivateFontService() {
    static TFontService* installed = [] {
        auto service = std::make_unique<TFontService>(PrivateFontConfiguration());
        TFontService* raw = service.get();
        InstallFontService(std::move(service));
        return raw;
    }();
    return *installed;
}
