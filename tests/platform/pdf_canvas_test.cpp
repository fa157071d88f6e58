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

namespace {

// Printing draws at a virtual printer resolution.
constexpr double kPrinterUnits = 1200;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool HaveTool(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string CommandOutput(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
    return output;
}

class PdfCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        Path = ::testing::TempDir() + "pdf_canvas_test_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf";
    }
    void TearDown() override { std::filesystem::remove(Path); }

    // Page 1 letter with text an inch from the left edge, page 2 A4 with an
    // inverted square and a white picture XORed beside it.
    void WriteTwoPages() {
        TPdfCanvas pdf(Path, kPrinterUnits);
        pdf.SetTitle("Two pages");
        const auto font = CanvasTestFont(200, false, false, "Arial");  // 12 points at 1200 units an inch
        pdf.BeginPage(612, 792);
        pdf.DrawText(*font, {1200, 2400}, "Hello canvas", kBlack);
        pdf.EndPage();
        pdf.BeginPage(595.28, 841.89);
        pdf.InvertRect({1200, 1200, 2400, 2400});
        const TDecodedPicture white = MakePicture(1, 1, 24, "test", MakeRgb(255, 255, 255));
        pdf.CopyPicture(white, {0, 0, 1, 1}, {3600, 1200, 4800, 2400}, TRasterOp::Xor);
        pdf.Finish();
        EXPECT_EQ(pdf.PageCount(), 2);
    }

    std::string Path;
};

TEST_F(PdfCanvasTest, PagesHaveTheirOwnSizes) {
    WriteTwoPages();
    const std::string pdf = ReadFile(Path);
    ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
    const std::regex mediaBox(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    std::vector<std::pair<double, double>> sizes;
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), mediaBox); it != std::sregex_iterator(); ++it)
        sizes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    if (sizes.empty()) GTEST_SKIP() << "page dictionaries are compressed by this cairo";
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_DOUBLE_EQ(sizes[0].first, 612);
    EXPECT_DOUBLE_EQ(sizes[0].second, 792);
    EXPECT_NEAR(sizes[1].first, 595.28, 0.01);
    EXPECT_NEAR(sizes[1].second, 841.89, 0.01);
}

TEST_F(PdfCanvasTest, ReadersSeeTwoPagesOfTheRightSize) {
    if (!HaveTool("pdfinfo")) GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    WriteTwoPages();
    const std::string info = CommandOutput("pdfinfo -f 1 -l 2 '" + Path + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+2\n)"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page\s+1 size:\s+612 x 792 pts)"))) << info;
    EXPECT_TRUE(std::regex_search(info, std::regex(R"(Page\s+2 size:\s+595.28 x 841.89 pts)"))) << info;
    EXPECT_NE(info.find("Two pages"), std::string::npos) << info;
}

TEST_F(PdfCanvasTest, TextIsTextInAnEmbeddedFontWhereTheCallerPutIt) {
    if (!HaveTool("pdftotext") || !HaveTool("pdffonts")) GTEST_SKIP() << "poppler-utils is not installed";
    WriteTwoPages();
    const std::string box = CommandOutput("pdftotext -f 1 -l 1 -bbox '" + Path + "' -");
    const std::regex word(R"rx(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">Hello</word>)rx");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(box, m, word)) << box;
    EXPECT_NEAR(std::stod(m[1]), 72, 1.5);   // 1200 units = one inch = 72 points
    EXPECT_LT(std::stod(m[2]), 144);         // above the baseline at two inches
    EXPECT_NEAR(std::stod(m[4]), 144, 4);
    EXPECT_NE(box.find(">canvas</word>"), std::string::npos);
    const std::string fonts = CommandOutput("pdffonts '" + Path + "'");
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find(" yes "), std::string::npos) << fonts;  // embedded
}

TEST_F(PdfCanvasTest, RasterOperationsPrintWhatTheyGiveOnWhitePaper) {
    if (!HaveTool("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    WriteTwoPages();
    const std::string prefix = Path + "-page";
    CommandOutput("pdftoppm -f 2 -l 2 -r 72 -gray '" + Path + "' '" + prefix + "'");
    const std::string image = ReadFile(prefix + "-2.pgm");
    std::filesystem::remove(prefix + "-2.pgm");
    // A binary grey map: "P5\n<w> <h>\n255\n" and a byte a pixel.
    std::istringstream header(image);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    header >> magic >> width >> height >> maxValue;
    ASSERT_EQ(magic, "P5");
    const std::size_t data = std::size_t(header.tellg()) + 1;
    auto grey = [&](int x, int y) { return std::uint8_t(image[data + std::size_t(y) * width + x]); };
    EXPECT_EQ(grey(108, 108), 0);    // the middle of the inverted inch square
    EXPECT_EQ(grey(30, 30), 255);    // paper outside it
    EXPECT_EQ(grey(252, 108), 0);    // white XOR white paper
}

TEST_F(PdfCanvasTest, MisuseAndWriteFailuresAreReported) {
    EXPECT_THROW(TPdfCanvas("/nonexistent-folder/out.pdf", kPrinterUnits), EGeneralError);
    EXPECT_THROW(TPdfCanvas(Path, 0), EGeneralError);
    TPdfCanvas pdf(Path, kPrinterUnits);
    EXPECT_THROW(pdf.EndPage(), EGeneralError);
    EXPECT_THROW(pdf.BeginPage(0, 100), EGeneralError);
    pdf.BeginPage(100, 100);
    EXPECT_THROW(pdf.BeginPage(100, 100), EGeneralError);
    pdf.Finish();  // ends the open page
    EXPECT_EQ(pdf.PageCount(), 1);
    EXPECT_THROW(pdf.BeginPage(100, 100), EGeneralError);
}

}  // namespace
