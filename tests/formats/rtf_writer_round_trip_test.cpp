// What the writer writes reads back as the same model, and writes again as the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "formats/rtf_writer.h"
#include "model/doc_object.h"
#include "model/font_manager.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"
#include "model/style_list.h"
#include "platform/jpeg_decoder.h"
#include "platform/jpeg_encoder.h"
#include "platform/metafile_player.h"
#include "platform/metafile_writer.h"
#include "platform/png_codec.h"
#include "rtf_test_support.h"
#include "rtf_writer_test_support.h"
#include "support/jpeg_fixture.h"
#include "support/picture_expect.h"

namespace {

// Binary mode keeps the CR LF pairs and raw bytes as they are on disk. A file that can't be opened
// gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

std::vector<std::filesystem::path> Fixtures() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(SOLVANTA_SOURCE_DIR "/tests/formats/fixtures"))
        if (entry.path().extension() == ".rtf") files.push_back(entry.path());
    // A directory iterator gives no fixed order, and sorting makes the tests go through the
    // fixtures in the same order everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

struct TMode {
    const char* Name;
    TRtfSaveOptions Options;
};

// Each mode after the first changes one option from its default, so a failure that names the mode
// points at that option.
std::vector<TMode> Modes() {
    TRtfSaveOptions normal, supercompact, full;
    supercompact.Supercompact = true;
    full.CompactTables = false;
    return {{"normal", normal}, {"supercompact", supercompact}, {"all fonts and colours", full}};
}

// A supercompact save writes every metafile picture as the PNG it renders to
// at the picture's size in layout pixels; the rest of the model is kept.
void AsSupercompactSaveLeavesIt(TDocument& doc) {
    for (std::int32_t i = 0; i < doc.Objects().ObjectCount(); ++i) {
        TDocObject& object = doc.Objects().GetObjects(i);
        if (object.Image.Kind() != ikMetafile) continue;
        // The sizes are held in twips: at 96 pixels an inch, a picture of 600 by 450 twips is
        // rendered as 40 by 30 pixels.
        object.Image.SetPngBytes(MetafileToPng(object.Image.OriginalBytes(), doc.TwipsToLayout(object.Width),
                                               doc.TwipsToLayout(object.Height)));
    }
}

// Each fixture is read, written and read again; the two models must agree, and writing the second
// must give the first output byte for byte.
TEST(RtfWriterRoundTrip, Fixtures) {
    // With no fixtures found the loops below would check nothing and still pass.
    ASSERT_FALSE(Fixtures().empty());
    for (const auto& file : Fixtures()) {
        for (const TMode& mode : Modes()) {
            const std::string what = file.filename().string() + ", " + mode.Name;
            // Read afresh for each mode, because the supercompact pass changes this document
            // further down.
            auto first = ReadRtfDocument(ReadFile(file));
            ASSERT_TRUE(first) << what;
            const std::string written = WriteRtf(*first, mode.Options);
            auto second = ReadRtfDocument(written);
            ASSERT_TRUE(second) << what;
            // This has to come after the write: the writer must meet the original metafiles, and
            // only the expected model takes on the PNGs.
            if (mode.Options.Supercompact) AsSupercompactSaveLeavesIt(*first);
            EXPECT_EQ(DescribeModel(*second), DescribeModel(*first)) << what << "\n" << written;
            EXPECT_EQ(WriteRtf(*second, mode.Options), written) << what;
        }
    }
}

// The round trip compares one reading with another, so a feature the reader dropped both times
// would go unnoticed there. Here the expected values are spelled out instead.
TEST(RtfWriterRoundTrip, FeaturesFixtureHoldsWhatItShould) {
    auto doc = ReadRtfDocument(ReadFile(SOLVANTA_SOURCE_DIR "/tests/formats/fixtures/writer_features.rtf"));
    ASSERT_TRUE(doc);
    const std::string model = DescribeModel(*doc);
    for (const char* part : {"style 2 Sub;heading base 1 next 2 key 32833", "key 24692", "bullet1: <lang=1031>First bullet<par>",
                             "info A title|Things; more|Ann|k1 k2|A comment|Bob|Kestova|981173106",
                             "view 150 kind 1 deftab 360", "lang 1031 coding 1049", "ole 1 Paint.Picture/Obj1 data 5"})
        EXPECT_NE(model.find(part), std::string::npos) << part << "\n" << model;
}

// Names, style names and document texts keep ';' and control bytes; a hot
// key keeps a key byte that RTF would otherwise take as syntax.
TEST(RtfWriterRoundTrip, EscapedNamesTextsAndKeys) {
    FontManager();
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    // The literal is split because F is a hex digit: joined up, the escape would take it in and
    // give the single byte 0x1F.
    const int odd = FontManager().RegisterFont("Semi;Colon\x01" "Font", 0, false, 0);
    doc->GetParagraphs(0).SetContent(EncodeContent("<f=" + std::to_string(odd) + ">x<par>"));
    doc->Info.Properties.Title = "a;b\x01{c}\\d\xE9";
    doc->Info.Company = "co;\x1F";
    // The first three keys have their written form checked below: 59 becomes \'3b, the backslash
    // is doubled and 27 becomes \'1b. The last, 0xDC, is checked by reading it back.
    for (const std::uint16_t key : {std::uint16_t(';'), std::uint16_t('\\'), std::uint16_t(27), std::uint16_t(0xDC)}) {
        auto style = std::make_unique<TStyle>(&doc->Styles());
        style->Name = "s;\x02" + std::to_string(key);
        style->NextStyle = 0;
        style->HotKey = kShortCutCtrl | key;
        doc->Styles().Add(std::move(style));
    }
    const std::string rtf = WriteRtf(*doc);
    EXPECT_NE(rtf.find("Semi\\'3bColon\\'01Font;}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\title a\\'3bb\\'01\\{c\\}\\\\d\\'e9}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\*\\keycode \\ctrl \\'3b}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\*\\keycode \\ctrl \\\\}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\*\\keycode \\ctrl \\'1b}"), std::string::npos) << rtf;
    auto back = ReadRtfDocument(rtf);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Info, doc->Info);
    EXPECT_EQ(FontManager().GetFontName(back->GetParagraphs(0).GetCharFormatAt(1)[caFont]), "Semi;Colon\x01" "Font");
    // The reader puts its Normal first.
    ASSERT_EQ(back->Styles().Count(), doc->Styles().Count() + 1);
    for (std::int32_t i = 0; i < doc->Styles().Count(); ++i) {
        // Style i of the original is therefore style i + 1 of the copy.
        EXPECT_EQ(back->Styles().GetStyles(i + 1).Name, doc->Styles().GetStyles(i).Name);
        EXPECT_EQ(back->Styles().GetStyles(i + 1).HotKey, doc->Styles().GetStyles(i).HotKey) << i;
    }
}

// The red and the blue pixel sit in different rows and columns, so flipping the picture or
// swapping those two colours shows up in a comparison.
TDecodedPicture SmallPicture() {
    TDecodedPicture picture = MakePicture(3, 2, 24, "test");
    picture.Pixel(1, 0) = MakeRgb(255, 0, 0);
    picture.Pixel(2, 1) = MakeRgb(0, 0, 255);
    return picture;
}

// A document of one paragraph holding the picture, `width` x `height` twips.
std::unique_ptr<TDocument> OnePictureDocument(std::int32_t width, std::int32_t height,
                                              const std::function<void(TDocObjectImage&)>& fill) {
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    auto picture = std::make_unique<TDocPicture>();
    picture->Width = width;
    picture->Height = height;
    // The image is filled while the picture is still owned here; AddObject takes it over just
    // below.
    fill(picture->Image);
    const std::int32_t id = doc->Objects().AddObject(std::move(picture));
    TFlexibleString content;
    // The tag carries the id that AddObject returned, which is how the content finds its picture.
    // The paragraph end after it completes the paragraph.
    content.AppendTag(tkPicture, id);
    content.AppendTag(tkSpecialChar, scParagraphEnd);
    doc->GetParagraphs(0).SetContent(content);
    return doc;
}

// A bitmap goes out as a Windows metafile holding it, or, supercompact, as
// its own PNG or JPEG stream.
TEST(RtfWriterPictures, BitmapsByMode) {
    FontManager();
    const std::vector<std::uint8_t> png = EncodePng(SmallPicture());
    // One byte of value 90 for each of the 8 by 8 pixels.
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(8, 8, true, std::vector<std::uint8_t>(64, 90));
    for (const bool isJpeg : {false, true}) {
        auto doc = OnePictureDocument(1440, 100, [&](TDocObjectImage& image) {
            if (isJpeg)
                image.SetJpegBytes(jpeg);
            else
                image.SetPngBytes(png);
        });

        const std::string normal = WriteRtf(*doc);
        // JPEG loses detail, so the pixels to expect are those its own stream decodes to. PNG
        // loses none, and the source picture serves directly.
        const TDecodedPicture pixels = isJpeg ? DecodeJpeg(jpeg) : SmallPicture();
        // The goal sizes are the twips themselves, while \picw and \pich are hundredths of a
        // millimetre. 1440 twips are an inch, so 2540; 100 twips are 100 * 2540 / 1440 = 176.4,
        // written as 176.
        EXPECT_NE(normal.find("{\\pict\\wmetafile8\\picw2540\\pich176\\picwgoal1440\\pichgoal100 " +
                              HexBytes(BitmapToMetafile(pixels)) + "}"),
                  std::string::npos)
            << normal;
        TRtfSaveOptions options;
        options.Supercompact = true;
        const std::string compact = WriteRtf(*doc, options);
        const std::string sizes = "\\picw2540\\pich176\\picwgoal1440\\pichgoal100 ";
        const std::string expected =
            isJpeg ? "\\jpegblip" + sizes + HexBytes(jpeg) : "\\pngblip" + sizes + HexBytes(png);
        // The closing brace right after the hex shows that the original stream is written whole,
        // with nothing added behind it.
        EXPECT_NE(compact.find("{\\pict" + expected + "}"), std::string::npos) << compact;
    }
}

// Normal mode writes a JPEG picture as a metafile of its decoded pixels, and
// supercompact mode as its own file: either way the same pixels come back.
TEST(RtfWriterPictures, AJpegPictureReadsBackToTheSamePixels) {
    FontManager();
    TDecodedPicture photo = MakePicture(40, 30, 24, "test");
    // Red reaches 39 * 6 = 234 and green 29 * 8 = 232, so both fit a byte. The product of x and y
    // goes up to 1131 and has to be wrapped.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) photo.Pixel(x, y) = MakeRgb(x * 6, y * 8, (x * y) % 256);
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(photo, 80);
    // Quality 80 changes the pixels, so both modes are measured against the decoded file and not
    // against the photo drawn above.
    const TDecodedPicture pixels = DecodeJpeg(jpeg);
    // 40 x 30 pixels at the default layout resolution of 96 an inch.
    auto doc = OnePictureDocument(600, 450, [&](TDocObjectImage& image) { image.SetJpegBytes(jpeg); });

    auto normal = ReadRtfDocument(WriteRtf(*doc));
    ASSERT_TRUE(normal);
    const TDocObjectImage& metafile = normal->Objects().GetObjects(0).Image;
    ASSERT_EQ(metafile.Kind(), ikMetafile);
    // Rendering at 40 by 30, one output pixel for each source pixel, keeps scaling from altering
    // the colours being compared.
    EXPECT_TRUE(SamePixels(DecodePng(MetafileToPng(metafile.OriginalBytes(), 40, 30)), 40, 30, pixels.Pixels));

    TRtfSaveOptions options;
    options.Supercompact = true;
    auto compact = ReadRtfDocument(WriteRtf(*doc, options));
    ASSERT_TRUE(compact);
    TDocObjectImage& image = compact->Objects().GetObjects(0).Image;
    // Read, not decoded: the file is kept as it came.
    EXPECT_TRUE(image.IsPacked());
    ASSERT_TRUE(image.IsJpeg());
    EXPECT_TRUE(std::ranges::equal(image.JpegData(), jpeg));
    // Pixels are asked for last, so that the packed check above sees the image just as the reader
    // left it.
    EXPECT_TRUE(SamePixels(image.FullPixels(), 40, 30, pixels.Pixels));
}

}  // namespace
