#pragma once
// The pictures of a PDF document as image objects: 8-bit RGB, with a soft
// mask when some pixel is not opaque. A picture drawn again with the same
// pixels reuses its object.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/decoded_picture.h"
#include "platform/geometry.h"

class TPdfWriter;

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

    std::unordered_multimap<std::size_t, TImage> Images_;
    std::vector<const TImage*> Order_;
};
