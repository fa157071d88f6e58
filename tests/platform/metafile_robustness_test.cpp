// Damaged metafiles draw what they can and never read outside their bytes;
// the bitmap metafiles the writer makes draw their bitmap again.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "metafile_builder.h"
#include "platform/image_canvas.h"
#include "platform/metafile_player.h"
#include "platform/metafile_writer.h"

namespace {

constexpr TColor kRedColor = TColor::FromColorRef(kRed);
constexpr TColor kBlueColor = TColor::FromColorRef(kBlue);

std::unique_ptr<TImageCanvas> Play(const std::vector<std::uint8_t>& metafile, int width, int height) {
    auto image = std::make_unique<TImageCanvas>(width, height);
    image->FillRect(image->Bounds(), kWhite);
    PlayMetafile(*image, metafile, image->Bounds());
    return image;
}

// A red rectangle at (10, 10)-(40, 40) and a blue one at (60, 60)-(90, 90), the
// blue one drawn by the last records.
std::vector<std::uint8_t> TwoRectangleWmf() {
    // The pen is made first here, so it takes slot 0 and the brushes slots 1 and 2, three objects
    // in all.
    TWmfBuilder wmf;
    wmf.Window(0, 0, 100, 100);
    wmf.Pen(5, 0, 0);
    wmf.Select(0);
    wmf.SolidBrush(kRed);
    wmf.Select(1);
    wmf.Rectangle(10, 10, 40, 40);
    wmf.SolidBrush(kBlue);
    wmf.Select(2);
    wmf.Rectangle(60, 60, 90, 90);
    return wmf.Finish(3);
}

std::vector<std::uint8_t> TwoRectangleEmf() {
    // One pixel a millimetre over 100 mm gives 100 device pixels, so on a 100 x 100 image the
    // record coordinates are canvas pixels.
    TEmfBuilder emf(100, 1);
    emf.NullPen();
    emf.SolidBrush(1, kRed);
    emf.Select(1);
    emf.Rectangle(10, 10, 40, 40);
    emf.SolidBrush(2, kBlue);
    emf.Select(2);
    emf.Rectangle(60, 60, 90, 90);
    // Brushes 1 and 2 plus the reserved entry 0; the stock pen takes no handle.
    return emf.Finish(3);
}

// Overwrites four bytes in place, low byte first; `at` + 4 must not exceed the size of the data.
void PutDWord(std::vector<std::uint8_t>& data, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) data[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

TEST(MetafilePlayer, DamagedMetafilesDrawWhatComesBeforeTheDamage) {
    const std::vector<std::uint8_t> wmf = TwoRectangleWmf();
    const std::vector<std::uint8_t> emf = TwoRectangleEmf();
    // A Windows rectangle record is 3 + 4 words, 14 bytes, and an enhanced one 8 + 4 * 4 = 24, so
    // these offsets point at the record's size field and type field respectively.
    const std::size_t wmfLast = wmf.size() - 6 - 14;   // the last rectangle record, before the end record
    const std::size_t emfLast = emf.size() - 20 - 24;  // the last rectangle record, before EOF
    struct TCase {
        const char* Name;
        // A function, so that each case damages its own copy and the originals stay whole for the
        // next one.
        std::function<std::vector<std::uint8_t>()> Make;
        bool First;
        bool Second;
    };
    // `First` and `Second` say which rectangle must still appear. A cut 8 bytes into the last
    // Windows record leaves its size, function and one parameter; 12 bytes into an enhanced one
    // leaves type, size and one value. Enhanced records keep the size 4 bytes in, hence `emfLast +
    // 4`, and 23 is one less than the true 24, so it fits the file but is not aligned.
    const TCase cases[] = {
        {"wmf whole", [&] { return wmf; }, true, true},
        {"wmf cut inside the last rectangle", [&] { return std::vector(wmf.begin(), wmf.begin() + long(wmfLast) + 8); }, true, false},
        {"wmf cut inside the header", [&] { return std::vector(wmf.begin(), wmf.begin() + 12); }, false, false},
        {"wmf record larger than the file", [&] { auto d = wmf; PutDWord(d, wmfLast, 0x7FFFFFFF); return d; }, true, false},
        {"wmf record of size zero", [&] { auto d = wmf; PutDWord(d, wmfLast, 0); return d; }, true, false},
        {"wmf record too short for its parameters", [&] { auto d = wmf; PutDWord(d, wmfLast, 4);
            // The record now claims 4 words, room for one parameter of four. The six zero bytes
            // inserted after it read as a record of size 0 and function 0, so the leftover
            // parameters aren't taken for a record.
            d.insert(d.begin() + long(wmfLast) + 8, {0, 0, 0, 0, 0, 0}); return d; }, true, false},
        {"wmf polygon claiming more points than it has", [&] {
            TWmfBuilder b;
            b.Window(0, 0, 100, 100);
            b.Record(0x0324, {30000, 10, 10, 20, 20});
            b.Record(0x0538, {3, 60000, 60000, 60000, 1, 1});
            auto d = b.Finish(3);
            auto good = wmf;
            // Drops the 6-byte end record, so that the good records, taken from after their own
            // 18-byte header, follow directly.
            d.resize(d.size() - 6);
            d.insert(d.end(), good.begin() + 18, good.end());
            // The header holds the file's size in words at offset 6, and the joined data is longer
            // than the size Finish wrote.
            PutDWord(d, 6, std::uint32_t(d.size() / 2));
            return d; }, true, true},
        {"wmf selecting objects that do not exist", [&] {
            TWmfBuilder b;
            // With three slots declared, 400, 65535 and 9 are all past the end of the object
            // table.
            b.Select(400);
            b.Record(0x01F0, {65535});
            b.Record(0x012C, {9});
            auto d = b.Finish(3);
            d.resize(d.size() - 6);
            d.insert(d.end(), wmf.begin() + 18, wmf.end());
            return d; }, true, true},
        {"emf whole", [&] { return emf; }, true, true},
        {"emf cut inside the last rectangle", [&] { return std::vector(emf.begin(), emf.begin() + long(emfLast) + 12); }, true, false},
        {"emf record larger than the file", [&] { auto d = emf; PutDWord(d, emfLast + 4, 0x7FFFFFF0); return d; }, true, false},
        {"emf record size not a multiple of four", [&] { auto d = emf; PutDWord(d, emfLast + 4, 23); return d; }, true, false},
        {"emf header claiming a huge size", [&] { auto d = emf; PutDWord(d, 4, 0xFFFFFFF0); return d; }, false, false},
        {"emf empty frame and bounds", [&] { auto d = emf; for (std::size_t at = 8; at < 40; at += 4) PutDWord(d, at, 0); return d; }, false, false},
    };
    for (const TCase& c : cases) {
        const auto image = Play(c.Make(), 100, 100);
        // The probes lie well inside the two rectangles, so each colour shows whether that
        // rectangle's record was reached and drawn.
        EXPECT_EQ(image->PixelColor({20, 20}), c.First ? kRedColor : kWhite) << c.Name;
        EXPECT_EQ(image->PixelColor({70, 70}), c.Second ? kBlueColor : kWhite) << c.Name;
    }
}

// Offsets and counts inside enhanced metafile records point anywhere: each
// of these records is skipped and the picture after it still draws.
TEST(MetafilePlayer, EnhancedRecordsWithBadOffsetsAreSkipped) {
    struct TCase {
        const char* Name;
        std::uint32_t Type;
        std::initializer_list<std::int32_t> Values;
    };
    // Several values are chosen to break size arithmetic: 0x3FFFFFFF points of 8 bytes do not fit
    // in 32 bits, and a count of -1 is 0xFFFFFFFF when read as unsigned. Others contradict
    // themselves: two polygons of 2 points each against a total of 3, or 1000 region rectangles
    // where none follows the region header. 0x7F800000 is the bit pattern of a float infinity.
    const TCase cases[] = {
        {"text string beyond the record", 84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 5, 0x7FFFFFF0, 0, 0, 0, 0, 0, 0}},
        {"text with a huge count", 84, {0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 76, 0, 0, 0, 0, 0, 0}},
        {"bitmap info beyond the record", 81, {0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 0x7FFFFFF0, 40, 80, 4, 0, 0xCC0020, 10, 10}},
        {"bitmap bits before the record", 81, {0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 80, 0, -8, 0x7FFFFFFF, 0, 0xCC0020, 10, 10}},
        {"polygon with more points than bytes", 3, {0, 0, 0, 0, 0x3FFFFFFF, 1, 2}},
        {"poly-polygon counts beyond the total", 8, {0, 0, 0, 0, 2, 3, 2, 2, 1, 1, 2, 2, 3, 3}},
        {"poly-polygon with a huge polygon count", 8, {0, 0, 0, 0, 0x7FFFFFFF, 1, 1}},
        {"clip region with more rectangles than bytes", 75, {48, 5, 32, 1, 1000, 16, 0, 0, 10, 10}},
        {"fill region with no region", 71, {0, 0, 0, 0, 0x7FFFFFF0, 1}},
        {"font with no face", 82, {3, -10}},
        {"pattern brush with no bitmap", 94, {4, 0, 100, 40, 140, 4}},
        {"restore of a state never saved", 34, {-50}},
        {"world transform of infinities", 35, {0x7F800000, 0, 0, 0x7F800000, 0, 0}},
    };
    const std::vector<std::uint8_t> good = TwoRectangleEmf();
    for (const TCase& c : cases) {
        TEmfBuilder emf(100, 1);
        emf.Record(c.Type, c.Values);
        // Three handles, because the good picture's records that are joined on select brushes 1
        // and 2 under this header.
        std::vector<std::uint8_t> bad = emf.Finish(3);
        // The bad record, then the good picture's records after its header.
        bad.resize(bad.size() - 20);
        bad.insert(bad.end(), good.begin() + 88, good.end());
        PutDWord(bad, 48, 3);
        const auto image = Play(bad, 100, 100);
        EXPECT_EQ(image->PixelColor({20, 20}), kRedColor) << c.Name;
        EXPECT_EQ(image->PixelColor({70, 70}), kBlueColor) << c.Name;
    }
}

// Colour follows position, so a shifted or flipped pixel shows up. At 7 x 5 the largest channels
// are 6 * 30 = 180 and 4 * 40 = 160; a much larger picture would pass 255. With holes, pixels
// whose x + y is a multiple of 3 are fully transparent.
TDecodedPicture Gradient(int width, int height, bool withHoles) {
    TDecodedPicture p = MakePicture(width, height, 24, "test");
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.Pixel(x, y) = (withHoles && (x + y) % 3 == 0) ? MakeArgb(0, 0, 0, 0)
                                                            : MakeRgb(std::uint32_t(x * 30), std::uint32_t(y * 40), 200);
    p.HasAlpha = withHoles;
    return p;
}

TEST(MetafilePlayer, DrawsTheWritersBitmapMetafilesAsTheirBitmap) {
    struct TCase {
        int Scale;
        bool Holes;
    };
    for (const TCase c : {TCase{1, false}, TCase{3, false}, TCase{2, true}}) {
        const TDecodedPicture picture = Gradient(7, 5, c.Holes);
        TImageCanvas image(7 * c.Scale, 5 * c.Scale);
        // Green 250 is above the gradient's highest green of 160, so background showing through
        // cannot be mistaken for a picture pixel.
        const TColor background = TColor::FromRgb(10, 250, 10);
        image.FillRect(image.Bounds(), background);
        PlayMetafile(image, BitmapToMetafile(picture), image.Bounds());
        for (int y = 0; y < image.Height(); ++y)
            for (int x = 0; x < image.Width(); ++x) {
                // Each picture pixel becomes a Scale x Scale block, and integer division finds it
                // again: at scale 3, columns 3 to 5 all belong to pixel 1.
                const std::uint32_t p = picture.Pixel(x / c.Scale, y / c.Scale);
                // Metafile bitmaps are expected to be either drawn or left out per pixel, with no
                // blending: alpha below 128 leaves the background.
                const TColor expected = AlphaOf(p) < 128 ? background : TColor::FromRgb(RedOf(p), GreenOf(p), BlueOf(p));
                ASSERT_EQ(image.PixelColor({x, y}), expected) << c.Scale << " at " << x << ", " << y;
            }
    }
}

}  // namespace
