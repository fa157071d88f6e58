#include "layout/margin_pictures.h"

namespace {

// '#' is ink.
constexpr const char* kArt[kMarginPictureHeight * 3] = {
    // keep with next: lines running on to a following one
    "............", "#########...", "............", "#########...", "............",
    "#########.#.", "..........#.", "........###.", ".........#..", "............",
    // keep intact: lines held together by a bracket
    "........###.", "#######...#.", "..........#.", "#######...#.", "..........#.",
    "#######...#.", "..........#.", "#######...#.", "........###.", "............",
    // page break before: a sheet with a folded corner
    "..######....", "..#....##...", "..#....#.#..", "..#....####.", "..#.......#.",
    "..#.......#.", "..#.......#.", "..#.......#.", "..#########.", "............",
};

TDecodedPicture BuildStrip() {
    TDecodedPicture strip =
        MakePicture(kMarginPictureWidth, kMarginPictureHeight * 3, 1, "Margin pictures", MakeRgb(0, 0, 0));
    for (int y = 0; y < strip.Height; ++y)
        for (int x = 0; x < strip.Width; ++x)
            if (kArt[y][x] == '#') strip.Pixel(x, y) = MakeRgb(255, 255, 255);
    return strip;
}

}  // namespace

const TDecodedPicture& MarginPictures() {
    static const TDecodedPicture strip = BuildStrip();
    return strip;
}
