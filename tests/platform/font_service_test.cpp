#include "platform/font_service.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/code_pages.h"
#include "platform/private_fonts.h"

namespace {

// Layout measures 12-point text at eight times its 16-pixel layout size.
constexpr int kMeasuringHeight = -128;

// Font units to pixels as Windows scales them: nearest, halves away from zero.
int Scaled(int units, int ppem, int unitsPerEm) {
    const int product = units * ppem;
    return product >= 0 ? (product + unitsPerEm / 2) / unitsPerEm : -((-product + unitsPerEm / 2) / unitsPerEm);
}

std::string FileName(const TPlatformFont& font) {
    const std::string& path = font.FontFile();
    return path.substr(path.rfind('/') + 1);
}

class FontServiceTest : public ::testing::Test {
protected:
    void SetUp() override { SetAnsiCodePage(1252); }
    std::unique_ptr<TPlatformFont> Create(const std::string& name, int charSet = kAnsiCharSet, int weight = 400,
                                          int pitchAndFamily = 0) {
        TFontRequest request;
        request.FaceName = name;
        request.Height = kMeasuringHeight;
        request.CharSet = charSet;
        request.Weight = weight;
        request.PitchAndFamily = pitchAndFamily;
        return PrivateFontService().CreateFont(request);
    }
};

struct NameCase { const char* name; int charSet; int pitch; const char* readBack; const char* file; };
const NameCase kNames[] = {
    {"Arial", 0, 0, "Arial", "LiberationSans-Regular.ttf"},
    {"arial", 0, 0, "Arial", "LiberationSans-Regular.ttf"},
    {"Times New Roman", 1, 0, "Times New Roman", "LiberationSerif-Regular.ttf"},
    {"Courier New", 0, 0, "Courier New", "LiberationMono-Regular.ttf"},
    {"Symbol", 2, 0, "Symbol", "StandardSymbolsPS.otf"},
    {"Liberation Sans", 0, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
    {"DejaVu Serif", 0, 0, "DejaVu Serif", "DejaVuSerif.ttf"},
    {"Arial", 204, 0, "Arial", "LiberationSans-Regular.ttf"},
    // The metric-compatible faces of the recent Windows defaults, under their names.
    {"Calibri", 0, 0, "Calibri", "Carlito-Regular.ttf"},
    {"cambria", 0, 0x12, "Cambria", "Caladea-Regular.ttf"},
    {"Cambria", 204, 0x12, "Liberation Serif", "LiberationSerif-Regular.ttf"},
    // A name the fonts lack takes the face fontconfig's rules give it, whatever
    // the pitch and family say; not in a set that face cannot write.
    {"Courier", 0, 0, "Nimbus Mono PS", "NimbusMonoPS-Regular.otf"},
    {"Helvetica", 0, 0x12, "Nimbus Sans", "NimbusSans-Regular.otf"},
    {"Palatino", 0, 0x22, "P052", "P052-Roman.otf"},
    {"Courier", 2, 0, "Standard Symbols PS", "StandardSymbolsPS.otf"},
    // Known only as a serif, a face takes what the font table's bits choose.
    {"Georgia", 0, 0x12, "Liberation Serif", "LiberationSerif-Regular.ttf"},
    // Unknown faces fall back to a default chosen by the pitch and family,
    // and the name read back shows the substitution.
    {"No Such Face", 0, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
    {"No Such Face", 0, 0x12, "Liberation Serif", "LiberationSerif-Regular.ttf"},
    {"No Such Face", 0, 0x31, "Liberation Mono", "LiberationMono-Regular.ttf"},
    {"Wingdings", 2, 0, "Standard Symbols PS", "StandardSymbolsPS.otf"},
    // A face that cannot write the requested set is replaced.
    {"Standard Symbols PS", 204, 0, "Liberation Sans", "LiberationSans-Regular.ttf"},
};

TEST_F(FontServiceTest, FindsFacesByNameAndCharSet) {
    for (const auto& c : kNames) {
        auto font = Create(c.name, c.charSet, 400, c.pitch);
        EXPECT_EQ(font->FaceName(), c.readBack) << c.name << " " << c.charSet;
        EXPECT_EQ(FileName(*font), c.file) << c.name << " " << c.charSet;
        EXPECT_EQ(PrivateFontService().ResolveFaceName(c.name, c.charSet, c.pitch), c.readBack) << c.name;
    }
}

TEST_F(FontServiceTest, StyleChoosesTheFace) {
    EXPECT_EQ(FileName(*Create("Arial", 0, 700)), "LiberationSans-Bold.ttf");
    TFontRequest request{"Times New Roman", kMeasuringHeight, 700, true};
    EXPECT_EQ(FileName(*PrivateFontService().CreateFont(request)), "LiberationSerif-BoldItalic.ttf");
}

// Expected numbers come from the font files as read by fontTools: usWinAscent,
// usWinDescent, hhea line gap and the hmtx advances in font units.
TEST_F(FontServiceTest, MetricsFollowTheWindowsFieldsOfTheFont) {
    auto sans = Create("Arial");
    EXPECT_EQ(sans->PixelsPerEm(), 128);
    EXPECT_EQ(sans->Metrics().Ascent, Scaled(1854, 128, 2048));
    EXPECT_EQ(sans->Metrics().Descent, Scaled(434, 128, 2048));
    EXPECT_EQ(sans->Metrics().ExternalLeading, Scaled(67, 128, 2048));
    EXPECT_EQ(sans->Metrics().InternalLeading, 116 + 27 - 128);
    auto serif = Create("Times New Roman");
    EXPECT_EQ(serif->Metrics().Ascent, 114);
    EXPECT_EQ(serif->Metrics().Descent, 28);
    EXPECT_EQ(serif->Metrics().ExternalLeading, 5);
    // A positive height asks for the cell: 143 pixels of Liberation Sans is 128 per em.
    TFontRequest cell{"Arial", 143};
    EXPECT_EQ(PrivateFontService().CreateFont(cell)->PixelsPerEm(), 128);
}

struct WidthCase { const char* face; int charSet; int weight; std::uint8_t byte; int units; int unitsPerEm; };
const WidthCase kWidths[] = {
    {"Arial", 0, 400, 'A', 1366, 2048},         {"Arial", 0, 400, 'W', 1933, 2048},
    {"Arial", 0, 400, 'a', 1139, 2048},         {"Arial", 0, 400, ' ', 569, 2048},
    {"Arial", 0, 400, 'y', 1024, 2048},         {"Arial", 0, 400, 0xE9, 1139, 2048},
    {"Arial", 0, 400, 0x80, 1139, 2048},        {"Arial", 0, 400, 0x97, 2048, 2048},
    {"Arial", 0, 400, 0xB6, 1100, 2048},        {"Arial", 0, 700, 'A', 1479, 2048},
    {"Times New Roman", 0, 400, 'A', 1479, 2048}, {"Times New Roman", 0, 400, 'a', 909, 2048},
    {"Times New Roman", 0, 400, 'o', 1024, 2048}, {"Times New Roman", 0, 400, ' ', 512, 2048},
    {"Times New Roman", 0, 400, 0xB6, 928, 2048}, {"Times New Roman", 0, 400, 0x96, 1024, 2048},
    {"Arial", 204, 400, 0xC0, 1366, 2048},      {"Arial", 204, 400, 0xC6, 1891, 2048},
    {"Arial", 204, 400, 0xFF, 1109, 2048},      {"Courier New", 0, 400, 'A', 1229, 2048},
    {"Symbol", 2, 400, 0xB7, 460, 1000},        {"Symbol", 2, 400, 'a', 631, 1000},
    {"Symbol", 2, 400, 'S', 592, 1000},
};

TEST_F(FontServiceTest, AdvanceWidthsPerByteThroughTheCodePage) {
    for (const auto& c : kWidths) {
        auto font = Create(c.face, c.charSet, c.weight);
        EXPECT_EQ(font->Widths()[c.byte], Scaled(c.units, 128, c.unitsPerEm)) << c.face << " " << int(c.byte);
    }
    // A few written out, as a check on the scaling itself.
    EXPECT_EQ(Create("Arial")->Widths()['A'], 85);
    EXPECT_EQ(Create("Times New Roman")->Widths()['a'], 57);
}

int KernOf(const TPlatformFont& font, char first, char second) {
    for (const auto& pair : font.KerningPairs())
        if (pair.First == static_cast<std::uint8_t>(first) && pair.Second == static_cast<std::uint8_t>(second))
            return pair.Amount;
    return 0;
}

struct KernCase { const char* face; const char* pair; int units; int unitsPerEm; };
const KernCase kKerning[] = {
    // From the 'kern' tables.
    {"Arial", "AV", -152, 2048}, {"Arial", "To", -227, 2048}, {"Arial", "Ty", -113, 2048},
    {"Arial", "Y.", -264, 2048}, {"Arial", "Av", -37, 2048},  {"Arial", "ab", 0, 2048},
    {"Times New Roman", "AV", -264, 2048}, {"Times New Roman", "LT", -188, 2048},
    {"Times New Roman", "F,", -164, 2048},
    // Nimbus Sans has no 'kern' table: its pairs come from GPOS.
    {"Nimbus Sans", "AV", -71, 1000}, {"Nimbus Sans", "AT", -93, 1000},
    {"Nimbus Sans", "To", -91, 1000}, {"Nimbus Sans", "Y.", -110, 1000},
    {"Nimbus Sans", "ab", 0, 1000},
};

TEST_F(FontServiceTest, KerningPairsInBytesAtTheFontSize) {
    for (const auto& c : kKerning) {
        auto font = Create(c.face);
        EXPECT_EQ(KernOf(*font, c.pair[0], c.pair[1]), Scaled(c.units, 128, c.unitsPerEm)) << c.face << " " << c.pair;
    }
    EXPECT_EQ(KernOf(*Create("Arial"), 'A', 'V'), -10);
}

TEST_F(FontServiceTest, KerningPairsAreSortedByFirstThenSecond) {
    for (const char* face : {"Arial", "Times New Roman", "Nimbus Sans"}) {
        const auto font = Create(face);
        const auto& pairs = font->KerningPairs();
        ASSERT_FALSE(pairs.empty()) << face;
        EXPECT_TRUE(std::is_sorted(pairs.begin(), pairs.end(), [](const TKerningPair& a, const TKerningPair& b) {
            return a.First != b.First ? a.First < b.First : a.Second < b.Second;
        })) << face;
    }
}

bool Lists(const std::vector<TFontFamilyInfo>& families, const std::string& name, int charSet) {
    return std::any_of(families.begin(), families.end(),
                       [&](const TFontFamilyInfo& f) { return f.Name == name && f.CharSet == charSet; });
}

TEST_F(FontServiceTest, EnumeratesFamiliesByCoverage) {
    const auto ansi = PrivateFontService().EnumerateFamilies(kAnsiCharSet);
    EXPECT_TRUE(Lists(ansi, "Liberation Sans", 0));
    EXPECT_TRUE(Lists(ansi, "DejaVu Sans", 0));
    EXPECT_FALSE(Lists(ansi, "Standard Symbols PS", 0));
    const auto symbol = PrivateFontService().EnumerateFamilies(kSymbolCharSet);
    EXPECT_TRUE(Lists(symbol, "Standard Symbols PS", 2));
    EXPECT_FALSE(Lists(symbol, "Liberation Sans", 2));
    EXPECT_TRUE(Lists(PrivateFontService().EnumerateFamilies(kRussianCharSet), "Liberation Serif", 204));
    EXPECT_TRUE(Lists(PrivateFontService().EnumerateFamilies(kGreekCharSet), "DejaVu Sans", 161));
    const auto all = PrivateFontService().EnumerateFamilies(kDefaultCharSet);
    EXPECT_TRUE(Lists(all, "Liberation Sans", 0));
    EXPECT_TRUE(Lists(all, "Liberation Sans", 204));
    EXPECT_TRUE(Lists(all, "Standard Symbols PS", 2));
    for (const auto& family : ansi) EXPECT_EQ(family.FontType, kTrueTypeFontType) << family.Name;
    // The Windows core fonts are offered under their own names.
    EXPECT_TRUE(Lists(ansi, "Arial", 0));
    EXPECT_TRUE(Lists(all, "Times New Roman", 204));
    EXPECT_TRUE(Lists(symbol, "Symbol", 2));
}

}  // namespace

// The symbol stand-in ships as Type 1 and OpenType files of one family; PDF
// can embed only the second, so that is the face chosen.
TEST(FontCatalogChoice, AnOpenTypeFileIsChosenBeforeAType1FileOfTheSameStyle) {
    const std::filesystem::path type1 = "/usr/share/fonts/X11/Type1/StandardSymbolsPS.pfb";
    if (!std::filesystem::exists(type1)) GTEST_SKIP() << "no Type 1 copy of the symbol font is installed";
    const std::filesystem::path folder = std::filesystem::path(SOLVANTA_BINARY_DIR) / "test-fonts";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / ("type1-" + std::to_string(::getpid()) + ".conf");
    {
        std::ofstream out(file);
        out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
               "  <dir>" << type1.parent_path().string() << "</dir>\n"
               "  <dir>/usr/share/fonts/opentype/urw-base35</dir>\n"
               "  <cachedir>" << (folder / "cache").string() << "</cachedir>\n</fontconfig>\n";
    }
    TFontService service(file.string());
    std::filesystem::remove(file);
    TFontRequest request;
    request.FaceName = "Symbol";
    request.Height = kMeasuringHeight;
    request.CharSet = kSymbolCharSet;
    EXPECT_EQ(FileName(*service.CreateFont(request)), "StandardSymbolsPS.otf");
}
