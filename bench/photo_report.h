#pragma once
// A report of photos: ten distinct 4000 x 3000 JPEG photos of about 1.7 MB
// each, placed 6 inches wide with a caption and a paragraph of text, one to a
// page, as an RTF document (pictures as \jpegblip).
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/jpeg_encoder.h"
#include "platform/metafile_writer.h"

constexpr int kReportPhotos = 10;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

// Smooth colour fields with fine grain on top, as in a photograph, so that the
// file is as large as a camera's; `seed` makes each photo its own.
inline TDecodedPicture MakePhotoPixels(int seed) {
    TDecodedPicture photo = MakePicture(kPhotoWidth, kPhotoHeight, 24, "photo");
    std::mt19937 random(std::uint32_t(seed) * 7919u + 1u);
    const int ox = int(random() % 997), oy = int(random() % 991);
    for (int y = 0; y < kPhotoHeight; ++y) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            const int grain = int(random() % 15) - 7;
            auto channel = [&](int v) { return std::uint32_t(std::clamp(v + grain, 0, 255)); };
            const int r = ((x + ox) / 7 + (y / 11)) % 256;
            const int g = ((y + oy) / 9 + seed * 40) % 256;
            const int b = ((x + y) / 23 + seed * 17) % 256;
            photo.Pixel(x, y) = MakeRgb(channel(r), channel(g), channel(b));
        }
    }
    return photo;
}

inline void AppendHex(std::string& out, const std::vector<std::uint8_t>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    out.reserve(out.size() + bytes.size() * 2 + bytes.size() / 64 + 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i % 64 == 0) out += '\n';
        out += kDigits[bytes[i] >> 4];
        out += kDigits[bytes[i] & 15];
    }
}

// With `asMetafiles` the photos are Windows metafiles holding their pixels, as
// the RTF writer's normal mode saves pictures.
inline std::string MakePhotoReportRtf(int photos = kReportPhotos, bool asMetafiles = false) {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}}\n"
        "\\paperw12240\\paperh15840\\margl1800\\margr1800\\margt1440\\margb1440\n";
    for (int i = 0; i < photos; ++i) {
        rtf += "\\pard\\plain\\f0\\fs24 Figure " + std::to_string(i + 1) +
               ": a photograph of the site, taken from the north side in the morning light.\\par\n";
        // 6 x 4.5 inches: 667 dots an inch, as a camera's photo placed on a page.
        const TDecodedPicture photo = MakePhotoPixels(i);
        if (asMetafiles) {
            rtf += "\\pard\\qc{\\pict\\wmetafile8\\picw15240\\pich11430\\picwgoal8640\\pichgoal6480";
            AppendHex(rtf, BitmapToMetafile(photo));
        } else {
            rtf += "\\pard\\qc{\\pict\\jpegblip\\picw" + std::to_string(kPhotoWidth) + "\\pich" +
                   std::to_string(kPhotoHeight) + "\\picwgoal8640\\pichgoal6480";
            AppendHex(rtf, EncodeJpeg(photo, 85));
        }
        rtf += "}\\par\n\\pard\\f0\\fs24 The measurements agree with the survey of the previous year; "
               "the differences are within the tolerance of the instruments.\\par\n\\page\n";
    }
    rtf += "}\n";
    return rtf;
}
