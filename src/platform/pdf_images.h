#pragma once
// The pictures of a PDF document as image objects: 8-bit RGB, with a soft
// mask when some pixel is not opaque, or a JPEG file. A picture drawn again
// with the same pixels, or from the same bytes at the same size, reuses its object.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/decoded_picture.h"
#include "platform/geometry.h"
#include "platform/pdf_picture_rule.h"

class TPdfWriter;
class TPictureSource;

// How the picture's pixels reach the page.
enum class TPdfPixels {
    Blended,        // with their own alpha
    Opaque,         // alpha ignored
    Inverted,       // alpha ignored, colours inverted
    WhiteIsClear,   // white pixels leave the page alone, the others are opaque
    BlackIsClear,   // the same for black pixels
};

class TPdfImages {
public:
    // The resource name of the part `source` of the picture; `smooth` asks
    // readers to interpolate when they scale it.
    const std::string& Add(TPdfWriter& writer, const TDecodedPicture& picture, const TRect& source, TPdfPixels pixels,
                           bool smooth);
    // A picture with bytes of its own (see TPictureSource::Identity) written
    // as `plan` says: a JPEG file that keeps its pixels goes in as it is, when
    // PDF readers can show it; other photos are written as JPEG, the rest
    // with PNG predictors.
    const std::string& AddSource(TPdfWriter& writer, TPictureSource& picture, const TPdfPicturePlan& plan);
    // "/Im1 7 0 R/Im2 9 0 R" for a resource dictionary.
    void AppendResources(std::string& out) const;

private:
    struct TImage {
        std::string Name;
        int Object = 0;
        // Kept so that two pictures whose fingerprints collide stay apart.
        std::vector<std::uint32_t> Pixels;
        int Width = 0;
        bool Smooth = false;
    };
    const TImage* Find(std::size_t key, const std::vector<std::uint32_t>& pixels, int width, bool smooth) const;

    // A picture written from its bytes, kept (with a copy of them) so that the
    // same picture at the same size is written once.
    struct TSourceImage {
        std::string Name;
        std::vector<std::uint8_t> Bytes;
        TPixelSize Size;
    };
    std::string NextName() const { return "Im" + std::to_string(Order_.size() + 1); }

    std::unordered_multimap<std::size_t, TImage> Images_;
    std::unordered_multimap<std::size_t, TSourceImage> Sources_;
    std::vector<std::pair<std::string, int>> Order_;
};
