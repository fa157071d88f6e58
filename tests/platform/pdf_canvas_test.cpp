/*
 * Draws through TPdfCanvas into a file and judges the result from outside: by its raw bytes, by
 * its cross-reference table, or by what the poppler tools report and render. Checks that need a
 * tool are left out when it is not installed. The document has to be completed before it is read,
 * either by Finish or by the canvas's destructor, which is why several tests draw inside a block
 * of their own. Page sizes are given in points, drawing positions in canvas units counted from the
 * top left corner.
 */
#include "platform/pdf_canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "foundation/errors.h"
#include "platform/canvas_test_fonts.h"
#include "platform/font_service.h"
#include "platform/pdf_test_tools.h"

namespace {

// Printing draws at a virtual printer resolution.
constexpr double kPrinterUnits = 1200;

// Every object the cross-reference table lists is where it says, and the
// trailer and startxref agree with the table.
void ExpectSoundCrossReferences(const std::string& pdf) {
    const std::size_t startxref = pdf.rfind("startxref");
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_NE(startxref, std::string::npos);
    // The keyword has 9 letters, and stoul skips the line break between it and the number.
    const std::size_t xref = std::stoul(pdf.substr(startxref + 9));
    ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0) << "startxref points at " << pdf.substr(xref, 20);
    std::istringstream table(pdf.substr(xref + 5));
    int first = -1, count = 0;
    table >> first >> count;
    ASSERT_EQ(first, 0);
    ASSERT_GT(count, 1);
    // Takes the line break after the count. Without this each 20-byte read below would start one
    // byte early.
    table.get();
    std::string entry(20, ' ');
    for (int object = 0; object < count; ++object) {
        table.read(entry.data(), 20);
        ASSERT_EQ(entry.size(), 20u);
        // An entry is ten digits of offset, a space, five digits of generation, a space, a letter
        // and a two-byte line end. Readers find an entry by multiplying its number by 20, so one
        // of another length would shift all those after it.
        ASSERT_EQ(entry.substr(18), " \n") << "entry " << object << " is not 20 bytes";
        const std::size_t offset = std::stoul(entry.substr(0, 10));
        // Entry 0 is the head of the list of free objects and has no object to look for.
        if (object == 0) {
            EXPECT_EQ(entry.substr(10, 8), " 65535 f");
            continue;
        }
        EXPECT_EQ(entry.substr(10, 8), " 00000 n") << object;
        const std::string head = std::to_string(object) + " 0 obj";
        // The comparison starts exactly at the offset, so being wrong by a single byte fails.
        // Object 12 has to begin there with "12 0 obj".
        EXPECT_EQ(pdf.compare(offset, head.size(), head), 0) << "object " << object << " at " << offset;
    }
    std::string trailer;
    // The next word after the counted entries must be the trailer, which shows that the table
    // holds no more entries than it announces.
    table >> trailer;
    EXPECT_EQ(trailer, "trailer");
    EXPECT_NE(pdf.find("/Size " + std::to_string(count), xref), std::string::npos);
}

// The search moves on by one character after a match, so overlapping matches count as well: "aa"
// is found twice in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class PdfCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests that run at the same time from writing to one
        // file.
        Path = ::testing::TempDir() + "pdf_canvas_test_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
    }
    // Removing a file that does not exist is no error, so a test that skips before drawing needs
    // no special case.
    void TearDown() override { std::filesystem::remove(Path); }

    // Page 1 letter with text an inch from the left edge, page 2 A4 with an
    // inverted square and a white picture XORed beside it.
    void WriteTwoPages() {
        TPdfCanvas pdf(Path, kPrinterUnits);
        pdf.SetTitle("Two pages");
        const auto font = CanvasTestFont(200, false, false, "Arial");  // 12 points at 1200 units an inch
        pdf.BeginPage(612, 792);
        // One inch from the left, with the baseline two inches down: 72 and 144 points for the
        // tests that read the position back.
        pdf.DrawText(*font, {1200, 2400}, "Hello canvas", kBlack);
        pdf.EndPage();
        pdf.BeginPage(595.28, 841.89);
        // The square covers 72 to 144 points both ways.
        pdf.InvertRect({1200, 1200, 2400, 2400});
        const TDecodedPicture white = MakePicture(1, 1, 24, "test", MakeRgb(255, 255, 255));
        // A single pixel stretched to an inch square, from 216 to 288 points across and 72 to 144
        // down.
        pdf.CopyPicture(white, {0, 0, 1, 1}, {3600, 1200, 4800, 2400}, TRasterOp::Xor);
        // The second page is still open here, and Finish ends it.
        pdf.Finish();
        EXPECT_EQ(pdf.PageCount(), 2);
    }

    std::string Path;
};

TEST_F(PdfCanvasTest, PagesHaveTheirOwnSizes) {
    WriteTwoPages();
    const std::string pdf = ReadFile(Path);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    // Spaces are optional in the pattern, so the test does not depend on how the writer sets out
    // the array.
    const std::regex mediaBox(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    std::vector<std::pair<double, double>> sizes;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), mediaBox); it != std::sregex_iterator(); ++it)
        sizes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    // Our writer keeps page dictionaries uncompressed, so each page's box is there to be read.
    ASSERT_EQ(sizes.size(), 2u) << "one /MediaBox for each page";
    EXPECT_DOUBLE_EQ(sizes[0].first, 612);
    EXPECT_DOUBLE_EQ(sizes[0].second, 792);
    // Fractions may be rounded when they are written, while the whole numbers of the first page
    // must come back exactly.
    EXPECT_NEAR(sizes[1].first, 595.28, 0.01);
    EXPECT_NEAR(sizes[1].second, 841.89, 0.01);
}

TEST_F(PdfCanvasTest, ReadersSeeTwoPagesOfTheRightSize) {
    if (!HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    WriteTwoPages();
    // Given a page range, pdfinfo prints a numbered size line for each page, which the patterns
    // below look for.
    const std::string info = CommandOutput("pdfinfo -f 1 -l 2 '" + Path + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+2\n)"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page\s+1 size:\s+612 x 792 pts)"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page\s+2 size:\s+595.28 x 841.89 pts)"))) << info;
    EXPECT_NE(info.find("Two pages"), std::string::npos) << info;
}

TEST_F(PdfCanvasTest, TextIsTextInAnEmbeddedFontWhereTheCallerPutIt) {
    if (!HaveTool("pdftotext") || !HaveTool("pdffonts")) GTEST_SKIP() << "poppler-utils is not installed";
    WriteTwoPages();
    // The boxes are in points with y counted downwards from the top of the page, the same
    // direction as the canvas.
    const std::string box = CommandOutput("pdftotext -f 1 -l 1 -bbox '" + Path + "' -");
    const std::regex word(R"rx(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">Hello</word>)rx");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(box, m, word)) << box;
    EXPECT_NEAR(std::stod(m[1]), 72, 1.5);   // 1200 units = one inch = 72 points
    EXPECT_LT(std::stod(m[2]), 144);         // above the baseline at two inches
    // The bottom of the box lies near the baseline; the tolerance leaves room for the font's
    // descent.
    EXPECT_NEAR(std::stod(m[4]), 144, 4);
    EXPECT_NE(box.find(">canvas</word>"), std::string::npos);
    const std::string fonts = CommandOutput("pdffonts '" + Path + "'");
    // The request was for Arial, and the test font that answers it is Liberation Sans.
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;  // embedded
}

TEST_F(PdfCanvasTest, RasterOperationsPrintWhatTheyGiveOnWhitePaper) {
    if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    WriteTwoPages();
    const TRendered page = RenderPage(Path, 2, true);
    ASSERT_GT(page.Width, 0);
    // A pixel is a point here, so the middle of the square is (72 + 144) / 2 = 108 and the middle
    // of the picture (216 + 288) / 2 = 252.
    auto grey = [&](int x, int y) { return page.Value(x, y); };
    EXPECT_EQ(grey(108, 108), 0);    // the middle of the inverted inch square
    EXPECT_EQ(grey(30, 30), 255);    // paper outside it
    EXPECT_EQ(grey(252, 108), 0);    // white XOR white paper
}

TEST_F(PdfCanvasTest, MisuseAndWriteFailuresAreReported) {
    EXPECT_THROW(TPdfCanvas("/nonexistent-folder/out.pdf", kPrinterUnits), EGeneralError);
    EXPECT_THROW(TPdfCanvas(Path, 0), EGeneralError);
    TPdfCanvas pdf(Path, kPrinterUnits);
    EXPECT_THROW(pdf.EndPage(), EGeneralError);
    // A refused page must not count as open, or the valid call that follows would be refused too.
    EXPECT_THROW(pdf.BeginPage(0, 100), EGeneralError);
    pdf.BeginPage(100, 100);
    // Pages do not nest: the open one has to be ended first.
    EXPECT_THROW(pdf.BeginPage(100, 100), EGeneralError);
    pdf.Finish();  // ends the open page
    // Only the page that was really begun is counted, not the refused calls.
    EXPECT_EQ(pdf.PageCount(), 1);
    EXPECT_THROW(pdf.BeginPage(100, 100), EGeneralError);
}

TEST_F(PdfCanvasTest, EveryCrossReferencePointsAtItsObject) {
    WriteTwoPages();
    ExpectSoundCrossReferences(ReadFile(Path));
}

// One drawing on a page of 100 x 100 points at 72 units an inch, and the
// colours readers then show at some pixels.
struct TPaintCase {
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and each
    // drawing has to build its own data.
    void (*Draw)(TPdfCanvas& pdf);
    std::vector<std::pair<TPoint, TColor>> Expected;
};

constexpr TColor kRed = TColor::FromRgb(255, 0, 0);
constexpr TColor kBlue = TColor::FromRgb(0, 0, 255);
constexpr TColor kGrey = TColor::FromRgb(128, 128, 128);

// The two colours become the left and right halves once the picture is stretched. The alpha flag
// is set although the callers pass opaque colours, so the raster operations are tested on pictures
// that carry it.
TDecodedPicture TwoPixels(std::uint32_t left, std::uint32_t right) {
    TDecodedPicture picture = MakePicture(2, 1, 32, "test");
    picture.Pixel(0, 0) = left;
    picture.Pixel(1, 0) = right;
    picture.HasAlpha = true;
    return picture;
}

const TPaintCase kPaintCases[] = {
    {"a clip hides a fill outside it",
     [](TPdfCanvas& pdf) {
         // The scope needs a name: an unnamed one would end at the semicolon, before the fill.
         TClipScope clip(pdf, TRect{10, 10, 30, 30});
         pdf.FillRect({0, 0, 100, 100}, kBlack);
     },
     {{{20, 20}, kBlack}, {{5, 5}, kWhite}, {{50, 50}, kWhite}}},
    {"nested clips intersect",
     [](TPdfCanvas& pdf) {
         TClipScope outer(pdf, TRect{10, 10, 60, 60});
         // The clips share only 40 to 60 both ways. (20, 20) lies in the outer one alone and (70,
         // 70) in the inner one alone, so both stay white.
         TClipScope inner(pdf, TRect{40, 40, 90, 90});
         pdf.FillRect({0, 0, 100, 100}, kRed);
     },
     {{{50, 50}, kRed}, {{20, 20}, kWhite}, {{70, 70}, kWhite}}},
    {"a clip region of two parts",
     [](TPdfCanvas& pdf) {
         TRegion region(TRect{0, 0, 20, 100});
         // The gap from 20 to 60 must stay white at (40, 50). A clip to the box around both parts
         // would paint it.
         region.Union(TRect{60, 0, 80, 100});
         TClipScope clip(pdf, region);
         pdf.FillRect({0, 0, 100, 100}, kBlue);
     },
     {{{10, 50}, kBlue}, {{70, 50}, kBlue}, {{40, 50}, kWhite}, {{90, 50}, kWhite}}},
    {"popping a clip keeps the colour right",
     [](TPdfCanvas& pdf) {
         pdf.FillRect({0, 0, 10, 10}, kBlue);
         {
             // In PDF a clip is undone by restoring the saved graphics state, and that brings back
             // the old fill colour as well. After this block the colour in force is blue again, so
             // the last fill must set red anew; a canvas that still took red for the current
             // colour would paint (70, 70) blue.
             TClipScope clip(pdf, TRect{0, 0, 100, 50});
             pdf.FillRect({20, 20, 40, 40}, kRed);
         }
         pdf.FillRect({60, 60, 80, 80}, kRed);
     },
     {{{5, 5}, kBlue}, {{30, 30}, kRed}, {{70, 70}, kRed}}},
    {"transparent pixels leave the paper",
     [](TPdfCanvas& pdf) {
         TDecodedPicture picture = MakePicture(40, 20, 32, "test", MakeRgb(0, 0, 255));
         for (int y = 0; y < 20; ++y)
             for (int x = 0; x < 20; ++x) picture.Pixel(x, y) = MakeArgb(0, 255, 0, 0);
         picture.HasAlpha = true;
         pdf.DrawPicture(picture, {0, 0, 40, 20});
     },
     {{{8, 10}, kWhite}, {{32, 10}, kBlue}}},
    {"an AND keeps the paper under white, an OR under black",
     [](TPdfCanvas& pdf) {
         pdf.FillRect({0, 0, 100, 100}, kGrey);
         // On the left 128 AND 255 keeps the grey, on the right 128 AND 0 gives black.
         pdf.CopyPicture(TwoPixels(MakeRgb(255, 255, 255), MakeRgb(0, 0, 0)), {0, 0, 2, 1}, {0, 0, 40, 20},
                         TRasterOp::And);
         // Black lets the grey through. The blue half covers it and is expected as pure blue, not
         // as the (128, 128, 255) of a bitwise OR with the grey.
         pdf.CopyPicture(TwoPixels(MakeRgb(0, 0, 0), MakeRgb(0, 0, 255)), {0, 0, 2, 1}, {0, 40, 40, 60},
                         TRasterOp::Or);
     },
     {{{10, 10}, kGrey}, {{30, 10}, kBlack}, {{10, 50}, kGrey}, {{30, 50}, kBlue}}},
    {"ellipses, pixels and inverted polygons",
     [](TPdfCanvas& pdf) {
         pdf.FillEllipse({0, 0, 40, 40}, kRed);
         // One unit is one pixel on this page, so the neighbour at 61 must stay white.
         pdf.SetPixel({60, 10}, kBlue);
         // The long side runs along x + y = 150. (55, 55) is inside with 110, and (95, 95) is
         // outside with 190.
         const TPoint triangle[] = {{50, 50}, {100, 50}, {50, 100}};
         pdf.InvertPolygon(triangle);
     },
     {{{20, 20}, kRed}, {{2, 2}, kWhite}, {{60, 10}, kBlue}, {{61, 10}, kWhite}, {{55, 55}, kBlack},
      {{95, 95}, kWhite}}},
    {"outlines fill by their mode",
     [](TPdfCanvas& pdf) {
         // Two pairs of squares, each a small one within a large one, with all outlines turning
         // the same way. A point in the small square is enclosed twice: an even count, so
         // Alternate leaves a hole, but a winding number that is not zero, so Winding fills it.
         const TPoint squares[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {10, 10}, {30, 10}, {30, 30}, {10, 30},
                                   {50, 0}, {90, 0}, {90, 40}, {50, 40}, {60, 10}, {80, 10}, {80, 30}, {60, 30}};
         const int counts[] = {4, 4};
         pdf.FillPolyPolygon(std::span(squares).first(8), counts, TFillMode::Alternate, kBlack);
         pdf.FillPolyPolygon(std::span(squares).subspan(8), counts, TFillMode::Winding, kBlack);
     },
     {{{5, 5}, kBlack}, {{20, 20}, kWhite}, {{55, 5}, kBlack}, {{70, 20}, kBlack}}},
    {"lines with a wide pen",
     [](TPdfCanvas& pdf) {
         // A pen 5 wide reaches two pixels to either side of row 50, so rows 48 and 52 are black
         // and row 45 is not.
         pdf.StrokeLine({0, 50}, {100, 50}, {kBlack, 5});
         pdf.StrokeLine({0, 0}, {100, 100}, {kRed, 6});
     },
     {{{10, 48}, kBlack}, {{10, 52}, kBlack}, {{10, 45}, kWhite}, {{80, 80}, kRed}, {{80, 90}, kWhite}}},
};

TEST_F(PdfCanvasTest, ReadersShowWhatWasDrawn) {
    if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    for (const TPaintCase& c : kPaintCases) {
        {
            // At 72 units an inch a unit, a point and a rendered pixel are the same, so the
            // expected positions are those used for drawing. Each case writes over the file of the
            // one before.
            TPdfCanvas pdf(Path, 72);
            pdf.BeginPage(100, 100);
            c.Draw(pdf);
            pdf.Finish();
        }
        const TRendered page = RenderPage(Path, 1, false);
        ASSERT_EQ(page.Width, 100) << c.Name;
        for (const auto& [p, color] : c.Expected) {
            const TColor seen = page.Color(p.X, p.Y);
            EXPECT_EQ(seen, color) << c.Name << " at (" << p.X << ", " << p.Y << "): " << int(seen.Red()) << " "
                                   << int(seen.Green()) << " " << int(seen.Blue());
        }
    }
}

TEST_F(PdfCanvasTest, GlyphsStandWhereTheAdvancesPutThem) {
    if (!HaveTool("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    {
        // Neither EndPage nor Finish is called: leaving the block completes the file before
        // pdftotext reads it.
        TPdfCanvas pdf(Path, kPrinterUnits);
        pdf.BeginPage(612, 792);
        const auto font = CanvasTestFont(200, false, false, "Arial");
        const int advances[] = {2400, 600};  // two inches after "A", half an inch after "B"
        // B starts at 1200 + 2400 = 3600 units, three inches or 216 points from the left. The wide
        // gap makes pdftotext report two words although the run has no space.
        pdf.DrawText(*font, {1200, 2400}, Bytes("AB"), advances, kBlack);
        pdf.DrawText(*font, {1200, 4800}, "tight words", kBlack);
    }
    const std::string box = CommandOutput("pdftotext -bbox '" + Path + "' -");
    const std::regex a(R"rx(<word xMin="([0-9.]+)"[^>]*>A</word>)rx");
    const std::regex b(R"rx(<word xMin="([0-9.]+)"[^>]*>B</word>)rx");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(box, m, a)) << box;
    EXPECT_NEAR(std::stod(m[1]), 72, 1);
    ASSERT_TRUE(std::regex_search(box, m, b)) << box;
    EXPECT_NEAR(std::stod(m[1]), 72 + 144, 1);
    EXPECT_NE(box.find(">tight</word>"), std::string::npos) << box;
    EXPECT_NE(box.find(">words</word>"), std::string::npos) << box;
}

TEST_F(PdfCanvasTest, EveryFaceIsOneEmbeddedFontAndItsTextReadsInOrder) {
    if (!HaveTool("pdftotext") || !HaveTool("pdffonts")) GTEST_SKIP() << "poppler-utils is not installed";
    struct TFaceCase {
        const char* Face;
        int Weight;
        bool Italic;
        const char* Word;
        const char* Embedded;  // the name readers see, after the subset tag
    };
    // Five rows but four faces: the last row repeats the first, to show that its text goes into
    // the font already embedded.
    const TFaceCase faces[] = {
        {"Arial", 400, false, "plain", "LiberationSans"},
        {"Arial", 700, false, "bold", "LiberationSans-Bold"},
        {"Arial", 400, true, "italic", "LiberationSans-Italic"},
        {"C059", 400, false, "compact", "C059-Roman"},  // CFF outlines
        {"Arial", 400, false, "again", "LiberationSans"},
    };
    {
        TPdfCanvas pdf(Path, kPrinterUnits);
        pdf.BeginPage(612, 792);
        int x = 1200;
        for (const TFaceCase& c : faces) {
            TFontRequest request;
            request.FaceName = c.Face;
            request.Height = -200;
            request.Weight = c.Weight;
            request.Italic = c.Italic;
            const auto font = PrivateFontService().CreateFont(request);
            pdf.DrawText(*font, {x, 2400}, c.Word, kBlack);
            // An inch and a quarter further on, so that the words stay apart on one line.
            x += 1500;
        }
    }
    const std::string fonts = CommandOutput("pdffonts '" + Path + "'");
    for (const TFaceCase& c : faces) {
        // Embedded subsets are named with six capitals and a plus sign before the font name. The
        // three yes columns say that the font is embedded, is a subset and has a map to Unicode.
        const std::regex line("[A-Z]{6}\\+" + std::string(c.Embedded) + " +CID [^\\n]* yes +yes +yes");
        EXPECT_TRUE(std::regex_search(fonts, line)) << c.Embedded << "\n" << fonts;
    }
    // pdffonts prints two heading lines before the fonts.
    EXPECT_EQ(Occurrences(fonts, "\n") - 2, 4u) << "one font for each face\n" << fonts;
    const std::string text = CommandOutput("pdftotext '" + Path + "' -");
    EXPECT_TRUE(std::regex_search(text, std::regex("plain\\s+bold\\s+italic\\s+compact\\s+again"))) << text;
}

TEST_F(PdfCanvasTest, APictureDrawnAgainIsStoredOnce) {
    const TDecodedPicture opaque = MakePicture(3, 2, 24, "test", MakeRgb(10, 20, 30));
    TDecodedPicture other = opaque;
    // Only the last pixel differs and the size is the same, so the pictures can be told apart only
    // by their contents.
    other.Pixel(2, 1) = MakeRgb(40, 50, 60);
    {
        TPdfCanvas pdf(Path, 72);
        pdf.SetTitle("Café – naïve");
        pdf.BeginPage(100, 100);
        pdf.DrawPicture(opaque, {0, 0, 30, 20});
        pdf.DrawPicture(opaque, {40, 0, 70, 20});
        pdf.EndPage();
        pdf.BeginPage(100, 100);
        pdf.DrawPicture(opaque, {0, 0, 3, 2});
        pdf.DrawPicture(other, {0, 40, 30, 60});
    }
    const std::string pdf = ReadFile(Path);
    // Scaled and unscaled copies differ in asking readers to smooth them.
    EXPECT_EQ(Occurrences(pdf, "/Subtype/Image"), 3u);
    // None of the pictures has alpha, so no soft mask is written.
    EXPECT_EQ(Occurrences(pdf, "/SMask"), 0u);
    ExpectSoundCrossReferences(pdf);
    if (HaveTool("pdfinfo")) {
        EXPECT_NE(CommandOutput("pdfinfo '" + Path + "'").find("Café – naïve"), std::string::npos);
    }
}

TEST_F(PdfCanvasTest, AFullDiskIsReportedByFinish) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // This device opens normally but fails each write for lack of space. The constructor and the
    // drawing calls must therefore pass, and the error has to come from Finish.
    TPdfCanvas pdf("/dev/full", kPrinterUnits);
    pdf.BeginPage(612, 792);
    pdf.FillRect({0, 0, 100, 100}, kBlack);
    EXPECT_THROW(pdf.Finish(), EGeneralError);
    // The page counts as drawn even though the file could not be written.
    EXPECT_EQ(pdf.PageCount(), 1);
}

// The destructor has to end the open page and write the table and trailer by itself. An exception
// leaving a destructor would normally end the program, so the canvas on the full device at the end
// must go away without one.
TEST_F(PdfCanvasTest, TheDestructorFinishesTheDocument) {
    {
        TPdfCanvas pdf(Path, kPrinterUnits);
        pdf.BeginPage(612, 792);
        pdf.FillRect({0, 0, 100, 100}, kBlack);
    }
    const std::string pdf = ReadFile(Path);
    // The end marker and its line break are six characters.
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
    ExpectSoundCrossReferences(pdf);
    { TPdfCanvas silent("/dev/full", kPrinterUnits); }
}

}  // namespace
