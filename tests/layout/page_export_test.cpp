/*
 * Checks three ways a document leaves the editor: a page drawn for the printer, a PDF and a page
 * image. The printing test reads a recording canvas and the image test reads pixels. The PDF tests
 * write a temporary file, read its text back with poppler's command line tools and delete the file
 * before they skip or compare.
 */
#include "layout/page_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "foundation/errors.h"
#include "layout/pagination.h"
#include "layout_fixture.h"
#include "platform/recording_canvas.h"

namespace {

class ExportTest : public LayoutTest {
protected:
    // Two pages: "First page words" and, after a page break, "Second page words".
    void TwoPages() {
        First(TContentBuilder().Text("First page words"));
        TParagraph& second = Next(TContentBuilder().Text("Second page words"));
        // The format is set before PaginateAll, since this break is what puts such a short text on
        // a second page.
        second.ParFormat[paPageBreakBefore] = 1;
        PaginateAll(doc);
        ASSERT_EQ(doc.PageCount(), 2);
    }
    std::string TempPath(const std::string& name) const {
        return (std::filesystem::temp_directory_path() /
                (name + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".pdf")).string();
    }
    static std::string Run(const std::string& command) {
        std::string out;
        // If popen fails the result is an empty string, which then fails the caller's regex or
        // font count.
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[512];
            while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
            pclose(pipe);
        }
        return out;
    }
};

TEST_F(ExportTest, PrintedPageDrawsAtPrinterResolutionWithoutSymbols) {
    TwoPages();
    // Switched on to show that printing leaves the symbols out: AllText must hold just the words.
    doc.DocState.Include(dsShowSpecialSymbols);
    TRecordingCanvas canvas;
    {
        // The block ends the life of this scope before the checks below, which expect its
        // destructor to have put the zoom back to 100 and cleared the printing state.
        TPrintScope printing(doc, 1250);
        EXPECT_EQ(doc.ScreenResX, 1200);
        DrawPrintedPage(doc, 0, canvas, {0, 0});
    }
    EXPECT_EQ(doc.Zoom, 100);
    EXPECT_FALSE(doc.HasDocState(dsPrinting));
    EXPECT_EQ(canvas.AllText(), "First page words");
    const auto runs = canvas.TextRuns();
    // The left margin of 1800 twips is 1.25 inches: 1500 printer pixels.
    EXPECT_EQ(runs.at(0).Points[0].X, 1500);
    EXPECT_TRUE(canvas.CallsOf(TCanvasCallKind::FillRect).empty());
}

TEST_F(ExportTest, PdfOfTwoPagesHasTwoLetterPagesAndItsTextInOrder) {
    TwoPages();
    const std::string path = TempPath("solvanta-export-");
    ExportPdf(doc, path, {});
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string pdf = bytes.str();
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    // 612 by 792 points, at 72 to the inch, is 8.5 by 11 inches.
    const std::regex mediaBox(R"(/MediaBox \[\s*0 0 612 792\s*\])");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), mediaBox), std::sregex_iterator()), 2);
    if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) {
        std::filesystem::remove(path);
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const std::string text = Run("pdftotext '" + path + "' -");
    std::filesystem::remove(path);
    const std::regex words(R"(First page words\s*\f?\s*Second page words)");
    EXPECT_TRUE(std::regex_search(text, words)) << text;
}

TEST_F(ExportTest, PdfTextInSeveralFacesReadsInOrderFromEmbeddedFonts) {
    First(TContentBuilder().Text("plain ").Tag(caBold, 1).Text("bold ").Tag(caBold, 0).Tag(caItalic, 1)
              .Text("italic ").Tag(caItalic, 0).Text("tail"));
    const std::string path = TempPath("solvanta-export-faces-");
    ExportPdf(doc, path, {});
    if (std::system("command -v pdftotext > /dev/null 2>&1 && command -v pdffonts > /dev/null 2>&1") != 0) {
        std::filesystem::remove(path);
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    const std::string text = Run("pdftotext '" + path + "' -");
    const std::string fonts = Run("pdffonts '" + path + "'");
    std::filesystem::remove(path);
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(plain bold italic tail)"))) << text;
    // A header of two lines, then one embedded font for each face.
    std::istringstream lines(fonts);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        // The three columns matched here are emb, sub and uni: embedded, subset and with a
        // ToUnicode map.
        if (count >= 2) {
            EXPECT_TRUE(std::regex_search(line, std::regex(R"( yes +yes +yes )"))) << line;
        }
    }
    // Two header lines and the regular, bold and italic faces make five.
    EXPECT_EQ(count, 5) << fonts;
}

TEST_F(ExportTest, PageImageIsThePageAtTheZoomOnWhite) {
    TwoPages();
    // Letter paper is 816 by 1056 pixels at 96 to the inch, so 50 percent gives 408 by 528, with
    // the last pixel at 407, 527.
    const auto image = RenderPageImage(doc, 1, 50);
    EXPECT_EQ(image->Width(), 408);
    EXPECT_EQ(image->Height(), 528);
    EXPECT_EQ(image->PixelColor({0, 0}), kWhite);
    EXPECT_EQ(image->PixelColor({407, 527}), kWhite);
    bool inked = false;
    for (int y = 0; y < image->Height() && !inked; ++y)
        for (int x = 0; x < image->Width() && !inked; ++x) inked = image->PixelColor({x, y}) != kWhite;
    EXPECT_TRUE(inked);
    EXPECT_EQ(doc.Zoom, 100);
    // Page indexes start at 0, so 2 is one past the last page.
    EXPECT_THROW(RenderPageImage(doc, 2, 100), EGeneralError);
}

}  // namespace
