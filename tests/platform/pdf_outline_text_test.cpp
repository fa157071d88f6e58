// Text in a face PDF cannot embed (a Type 1 file) is drawn as the glyphs'
// filled outlines: the export finishes, the ink stands where the run is, and
// no font is embedded for it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas_test_fonts.h"
#include "platform/font_service.h"
#include "platform/pdf_canvas.h"
#include "platform/pdf_test_tools.h"

namespace {

const std::filesystem::path kType1Folder = "/usr/share/fonts/X11/Type1";
// One unit a point, so that pdftoppm at 72 dots an inch gives a pixel a unit.
constexpr double kUnitsPerInch = 72;
constexpr int kEmPixels = 40;
// The left end of the run and its baseline: with an em of 40 the glyphs stand roughly between rows
// 20 and 60.
constexpr TPoint kOrigin{20, 60};

// A font service that sees nothing but the Type 1 files.
std::unique_ptr<TFontService> Type1FontService() {
    const std::filesystem::path folder = std::filesystem::path(SOLVANTA_BINARY_DIR) / "test-fonts";
    std::filesystem::create_directories(folder);
    // The process number keeps test processes that run side by side from overwriting or deleting
    // each other's configuration.
    const std::filesystem::path file = folder / ("type1-only-" + std::to_string(::getpid()) + ".conf");
    {
        std::ofstream out(file);
        // Naming a single font folder is what hides the system's other fonts, so a request cannot
        // be answered by an embeddable face from elsewhere. The cache folder is shared between
        // runs and stays.
        out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
               "  <dir>" << kType1Folder.string() << "</dir>\n"
               "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
    }
    auto service = std::make_unique<TFontService>(file.string());
    // The file is gone before the first font is requested, so the service must have read its
    // configuration while it was being constructed.
    std::filesystem::remove(file);
    return service;
}

struct TRun {
    const char* Face;
    int Weight;
    bool Italic;
    bool Underline;
    int CharSet;
    const char* Text;
};

class PdfOutlineTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kType1Folder / "C059-Roman.pfb"))
            GTEST_SKIP() << "the Type 1 fonts (fonts-urw-base35) are not installed";
        SetAnsiCodePage(1252);
        Service = Type1FontService();
        Path = ::testing::TempDir() + "pdf_outline_text_" + std::to_string(::getpid()) + ".pdf";
    }
    void TearDown() override { std::filesystem::remove(Path); }

    std::unique_ptr<TPlatformFont> FontFor(const TRun& run) const {
        TFontRequest request;
        request.FaceName = run.Face;
        request.Height = -kEmPixels;
        request.Weight = run.Weight;
        request.Italic = run.Italic;
        request.Underline = run.Underline;
        request.CharSet = run.CharSet;
        // SetUp has to have created the service before this is called.
        return Service->CreateFont(request);
    }

    // The run drawn alone on a page; its advances, for the box it fills.
    std::vector<int> Write(const TPlatformFont& font, const std::string& text) const {
        // The same advances are drawn with and returned, so a box computed from them belongs to
        // exactly this run.
        const std::vector<int> advances = FontAdvances(font, text);
        TPdfCanvas pdf(Path, kUnitsPerInch);
        pdf.BeginPage(400, 120);
        pdf.DrawText(font, kOrigin, Bytes(text), advances, kBlack);
        pdf.EndPage();
        pdf.Finish();
        return advances;
    }

    std::unique_ptr<TFontService> Service;
    std::string Path;
};

// Pixels less than half covered, such as the soft edges of smoothed outlines, do not count as ink.
bool Dark(const TRendered& page, int x, int y) { return page.Value(x, y) < 128; }

TEST_F(PdfOutlineTextTest, RunsInAType1FaceAreFilledOutlinesInsideTheirBox) {
    // Besides a plain run there are one with made-up emphasis to draw, bold italic with an
    // underline, one with repeated spaces that leave no ink, and one in the symbol character set.
    const TRun runs[] = {
        {"Nimbus Roman", 400, false, false, 0, "Hamburgefonts"},
        {"C059", 700, true, true, 0, "Quick, brown fox!"},
        {"Nimbus Mono PS", 400, false, false, 0, "a  b  c"},
        {"Standard Symbols PS", 400, false, false, kSymbolCharSet, "{1+2} = 3"},
    };
    const bool render = HaveTool("pdftoppm");
    for (const TRun& run : runs) {
        SCOPED_TRACE(run.Face);
        const auto font = FontFor(run);
        // If another kind of file answered the request, the canvas could embed it and the checks
        // below would not concern outlines at all.
        ASSERT_EQ(std::filesystem::path(font->FontFile()).extension(), ".pfb");
        std::vector<int> advances;
        ASSERT_NO_THROW(advances = Write(*font, run.Text));
        const std::string pdf = ReadFile(Path);
        // The bytes can be checked without any tool: neither a font program nor a font dictionary
        // may appear.
        EXPECT_EQ(pdf.find("/FontFile"), std::string::npos);
        EXPECT_EQ(pdf.find("/Type/Font"), std::string::npos);
        if (HaveTool("pdffonts")) {
            // Two lines are the headings alone, with no font below them.
            EXPECT_EQ(CommandOutput("pdffonts '" + Path + "' | wc -l"), "2\n");
        }
        if (!render) continue;
        const TRendered page = RenderPage(Path, 1, true);
        ASSERT_EQ(page.Width, 400);
        int right = kOrigin.X;
        for (const int advance : advances) right += advance;
        // The box goes from the origin to the end of the last advance, and from the ascent above
        // the baseline to the descent below it.
        const TRect box{kOrigin.X, kOrigin.Y - font->Metrics().Ascent, right, kOrigin.Y + font->Metrics().Descent};
        constexpr int kMargin = 3;
        int inside = 0, outside = 0;
        for (int y = 0; y < page.Height; ++y)
            for (int x = 0; x < page.Width; ++x) {
                if (!Dark(page, x, y)) continue;
                // The margin allows for slanted or smoothed edges that reach slightly past the
                // advances and metrics.
                const bool near = x >= box.Left - kMargin && x < box.Right + kMargin && y >= box.Top - kMargin &&
                                  y < box.Bottom + kMargin;
                ++(near ? inside : outside);
            }
        // Finds missing glyphs: a box of 200 by 40 pixels needs more than 200 dark ones. The next
        // check finds glyphs that are drawn in the wrong place.
        EXPECT_GT(inside, box.Width() * box.Height() / 40);
        EXPECT_EQ(outside, 0);
    }
}

// The Type 1 face is found unembeddable once and stays so; the embeddable
// face beside it is embedded once and its text still reads.
TEST_F(PdfOutlineTextTest, OutlinedRunsLeaveTheEmbeddedFontsAlone) {
    if (!HaveTool("pdffonts") || !HaveTool("pdftotext")) GTEST_SKIP() << "poppler-utils is not installed";
    const auto type1 = FontFor({"Nimbus Sans", 400, false, false, 0, ""});
    const auto embeddable = CanvasTestFont(kEmPixels, false, false, "Arial");
    {
        TPdfCanvas pdf(Path, kUnitsPerInch);
        // On both pages the Type 1 face is used before and after the embeddable one, so switching
        // between outlines and real text is tested in both directions and again on a new page.
        for (int page = 0; page < 2; ++page) {
            pdf.BeginPage(400, 120);
            pdf.DrawText(*type1, {20, 40}, "outlined", kBlack);
            pdf.DrawText(*embeddable, {20, 100}, "Readable", kBlack);
            pdf.DrawText(*type1, {200, 100}, "again", kBlack);
            pdf.EndPage();
        }
        pdf.Finish();
    }
    const std::string fonts = CommandOutput("pdffonts '" + Path + "'");
    // Two heading lines and one font, although that font is used on two pages.
    EXPECT_EQ(CommandOutput("pdffonts '" + Path + "' | wc -l"), "3\n") << fonts;
    EXPECT_NE(fonts.find("Liberation"), std::string::npos) << fonts;
    const std::string text = CommandOutput("pdftotext '" + Path + "' -");
    EXPECT_NE(text.find("Readable"), std::string::npos) << text;
    // Filled outlines carry no characters, so readers cannot extract the word.
    EXPECT_EQ(text.find("outlined"), std::string::npos) << text;
}

// Ink in the upper and lower halves of the em above the baseline.
struct TInk {
    int Count = 0;
    // The mean column of the ink in each half; it stays 0 when that half has none.
    double TopX = 0;
    double BottomX = 0;
};

TInk InkOf(const TRendered& page) {
    TInk ink;
    int top = 0, bottom = 0;
    for (int y = kOrigin.Y - kEmPixels; y < kOrigin.Y; ++y)
        for (int x = 0; x < page.Width; ++x) {
            if (!Dark(page, x, y)) continue;
            ++ink.Count;
            // The rows run from 20 to 59 and the halves meet at 40. Ink below the baseline is not
            // looked at.
            const bool upper = y < kOrigin.Y - kEmPixels / 2;
            (upper ? ink.TopX : ink.BottomX) += x;
            ++(upper ? top : bottom);
        }
    if (top) ink.TopX /= top;
    if (bottom) ink.BottomX /= bottom;
    return ink;
}

// The symbol face has no bold or italic file, so both are made by the drawing.
TEST_F(PdfOutlineTextTest, SyntheticBoldWidensAndSyntheticItalicSlantsTheOutlines) {
    if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // The text, size and position are the same in each call, so differences in the ink come from
    // the weight or the slant alone.
    const auto inkOf = [&](int weight, bool italic) {
        const auto font = FontFor({"Standard Symbols PS", weight, italic, false, kSymbolCharSet, ""});
        Write(*font, "1234567890");
        return InkOf(RenderPage(Path, 1, true));
    };
    const TInk plain = inkOf(400, false);
    const TInk bold = inkOf(700, false);
    const TInk italic = inkOf(400, true);
    ASSERT_GT(plain.Count, 0);
    // At least a tenth more ink: 1000 dark pixels in the plain run require more than 1100 in the
    // bold one.
    EXPECT_GT(bold.Count, plain.Count * 11 / 10);
    // A slant moves the upper half to the right of the lower one. The plain run's own difference
    // is taken as the base, because upright digits do not spread their ink evenly either.
    EXPECT_GT(italic.TopX - italic.BottomX, plain.TopX - plain.BottomX + 2);
}

}  // namespace
