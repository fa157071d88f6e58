// The converter seen from outside: its command line, its output files, its exit status.
#include "app/convert_fixture.h"
#include "platform/jpeg_encoder.h"

namespace {
// Two paragraphs of 10 and 4 characters; the bold group and the \'e9 escape test that markup is
// not counted as text.
const std::string kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello {\\b bold}\\par caf\\'e9\\par}";
}  // namespace

TEST_F(ConvertProgram, InfoDescribesEachInputOnOneLine) {
    fs::path rtf = Write("a.rtf", kRtf);
    fs::path text = Write("b.txt", "one\ntwo\n");
    TRun run = Run("--info " + rtf.string() + " " + text.string());
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The whole output is compared, so the order of the inputs and of the keys counts too. The RTF
    // has 10 + 4 = 14 characters. The text file has 3 + 3 = 6, and its closing line break opens a
    // third, empty paragraph, which also counts as a line.
    EXPECT_EQ(run.Out, "{\"file\":\"" + rtf.string() +
                           "\",\"format\":\"RTF\",\"paragraphs\":2,\"characters\":14,\"pictures\":0,\"words\":3,\"lines\":2,\"pages\":1,\"data_lost\":false}\n"
                           "{\"file\":\"" + text.string() +
                           "\",\"format\":\"ANSI text\",\"paragraphs\":3,\"characters\":6,\"pictures\":0,\"words\":2,\"lines\":3,\"pages\":1,\"data_lost\":false}\n");
}

// A coding is found by its short name or its full one, and "ansi" in either case. The coding also
// sets the line end: LF for UTF-8, CR LF for ANSI.
TEST_F(ConvertProgram, TextIsUtf8UnlessAnotherCodingIsNamed) {
    fs::path rtf = Write("a.rtf", kRtf);
    struct Case { const char* coding; const char* text; };
    const Case cases[] = {
        {"", "Hello bold\ncaf\xC3\xA9"},
        {"--coding utf-8", "Hello bold\ncaf\xC3\xA9"},
        {"--coding ansi", "Hello bold\r\ncaf\xE9"},
        {"--coding ANSI", "Hello bold\r\ncaf\xE9"},
        {"--coding \"ANSI text\"", "Hello bold\r\ncaf\xE9"},
    };
    // The length is given because the text is full of zero bytes: 2 for the byte order mark and 2
    // for each of 15 characters make 32.
    const std::string utf16 = std::string("\xFF\xFEH\0e\0l\0l\0o\0 \0b\0o\0l\0d\0\n\0c\0a\0f\0\xE9\0", 32);
    for (const Case& c : cases) {
        TRun run = Run(std::string("--to txt ") + c.coding + " -o " + (Dir / "a.txt").string() + " " + rtf.string());
        EXPECT_EQ(run.Status, 0) << c.coding << run.Err;
        // The last paragraph's end is the end of the file.
        EXPECT_EQ(ReadFile(Dir / "a.txt"), c.text) << c.coding;
    }
    TRun run = Run("--to txt --coding utf-16 -o " + (Dir / "u.txt").string() + " " + rtf.string());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadFile(Dir / "u.txt"), utf16);
    // The written file is then read as an input, which shows that its coding is recognised without
    // being named.
    TRun info = Run("--info " + (Dir / "u.txt").string());
    EXPECT_NE(info.Out.find("\"format\":\"UTF-16 text\""), std::string::npos) << info.Out;
}

TEST_F(ConvertProgram, OutdirNamesOutputsAfterTheirInputs) {
    fs::create_directory(Dir / "out.d");
    Write("x.rtf", kRtf);
    Write("y.rtf", kRtf);
    TRun run = Run("--to txt --outdir " + (Dir / "out.d").string() + " " + (Dir / "x.rtf").string() + " " +
                   (Dir / "y.rtf").string());
    EXPECT_EQ(run.Status, 0) << run.Err;
    // The extension is replaced, not appended: x.rtf gives x.txt.
    EXPECT_TRUE(fs::exists(Dir / "out.d/x.txt"));
    EXPECT_TRUE(fs::exists(Dir / "out.d/y.txt"));
}

TEST_F(ConvertProgram, EachFailureIsOneLineAndTheOthersStillConvert) {
    fs::path good = Write("good.rtf", kRtf);
    fs::path missing = Dir / "missing.rtf";
    // The missing file comes first, so good.txt can exist only if the run went on after the
    // failure. The status still reports it.
    TRun run = Run("--to txt --outdir " + Dir.string() + " " + missing.string() + " " + good.string());
    EXPECT_EQ(run.Status, 1);
    // Compared whole, so a second message or an extra line would fail the test.
    EXPECT_EQ(run.Err, missing.string() + ": Cannot open file \"" + missing.string() + "\"\n");
    EXPECT_TRUE(fs::exists(Dir / "good.txt"));
}

TEST_F(ConvertProgram, AFailedWriteLeavesTheOldOutput) {
    // 4000 characters of text are well over the limit set on the file size below.
    fs::path rtf = Write("a.rtf", "{\\rtf1 " + std::string(4000, 'x') + "\\par}");
    fs::path output = Write("a.txt", "old");
    // Files may grow to 512 bytes only, so writing the new output fails part-way.
    TRun run = Run("--to txt -o " + output.string() + " " + rtf.string(), "ulimit -f 1; ");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(output.string()), std::string::npos) << run.Err;
    // Writing straight into a.txt would have cut off its old contents before the failure came.
    EXPECT_EQ(ReadFile(output), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 4);  // a.rtf, a.txt, out, err and nothing else
}

// Wrong arguments give 2, where a failed conversion gives 1. The cases include an option without
// its value, two inputs for one output, both kinds of output at once, page 0, a range that runs
// backwards, an empty item in a list and numbers that are malformed or out of range. Nothing here
// creates the input x, so the status has to come from the arguments.
TEST_F(ConvertProgram, BadUsageExitsWithTwo) {
    for (const char* arguments : {"", "--to doc x", "-o a -o", "--outdir d -o f x", "-o f a b", "--bogus x",
                                  "--zoom 5 x", "--zoom abc x", "--pages 0 x", "--pages 3-1 x", "--pages 1,,2 x",
                                  "--image-dpi x y", "--image-dpi 10001 x", "--image-dpi -1 x"})
        EXPECT_EQ(Run(arguments).Status, 2) << arguments;
}

TEST_F(ConvertProgram, LayoutListsPagesAndLinesWithTheirBoundaries) {
    fs::path rtf = Write("a.rtf", kRtf);
    TRun run = Run("--layout " + rtf.string());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out.find("{\"pages\":[{\"page\":0,\"width\":12240,\"height\":15840,\"lines\":2,\"paragraphs\":["
                           "{\"paragraph\":0,\"first_line\":0,\"last_line\":0},{\"paragraph\":1,\"first_line\":0,\"last_line\":0}]}],\n"),
              0u)
        << run.Out;
    // "Hello bold" and its paragraph end: eleven characters, twelve boundaries from 0.
    EXPECT_NE(run.Out.find("{\"paragraph\":0,\"line\":0,\"first_char\":0,\"count\":11,"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\"boundaries\":[0,"), std::string::npos);
}

// Checks the written RTF by converting it to text again, so the flags may change its form but not
// what it says.
TEST_F(ConvertProgram, RtfWrittenReadsBackToTheSameText) {
    fs::path rtf = Write("a.rtf", kRtf);
    struct Case { const char* flags; bool lineBreaks; };
    // With --supercompact the file must hold no line break at all; the other two forms must hold
    // at least one.
    for (const Case& c : {Case{"", true}, Case{"--supercompact", false}, Case{"--no-compact-tables --save-caret", true}}) {
        fs::path written = Dir / "written.rtf";
        TRun run = Run(std::string("--to rtf ") + c.flags + " -o " + written.string() + " " + rtf.string());
        ASSERT_EQ(run.Status, 0) << c.flags << run.Err;
        std::string bytes = ReadFile(written);
        EXPECT_EQ(bytes.rfind("{\\rtf1", 0), 0u) << c.flags;
        EXPECT_EQ(bytes.find('\n') != std::string::npos, c.lineBreaks) << c.flags;
        TRun text = Run("--to txt -o " + (Dir / "back.txt").string() + " " + written.string());
        ASSERT_EQ(text.Status, 0) << c.flags << text.Err;
        EXPECT_EQ(ReadFile(Dir / "back.txt"), "Hello bold\ncaf\xC3\xA9") << c.flags;
    }
}

namespace {
// The paper size is written out, so the page sizes expected below do not rest on a default.
const std::string kTwoPages = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\paperw12240\\paperh15840\\f0 First page\\par\\page Second page\\par}";

// Reads a PNG size field, stored high byte first; four bytes must exist from `at` on. For 00 00 01
// 98 the value goes 0, 0, 1, then 256 + 152 = 408. Without the unsigned cast, 0x98 could be
// negative and set the upper bits.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The search text also begins "/Type /Pages", the node that gathers the pages, so twelve
// characters are compared to leave it out. With two pages and one such node there are three finds
// and a count of 2.
std::size_t CountPdfPages(const std::string& pdf) {
    std::size_t count = 0;
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        count += pdf.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
    return count;
}
}  // namespace

TEST_F(ConvertProgram, PdfHasOnePageForEachPageAskedFor) {
    fs::path rtf = Write("two.rtf", kTwoPages);
    struct Case { const char* pages; std::size_t count; };
    for (const Case& c : {Case{"", 2}, Case{"--pages 2", 1}, Case{"--pages 1-2", 2}}) {
        fs::path pdf = Dir / "two.pdf";
        TRun run = Run(std::string("--to pdf ") + c.pages + " -o " + pdf.string() + " " + rtf.string());
        ASSERT_EQ(run.Status, 0) << c.pages << run.Err;
        std::string bytes = ReadFile(pdf);
        EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
        EXPECT_EQ(CountPdfPages(bytes), c.count) << c.pages;
        // Twentieths of a point to points: 12240 / 20 = 612 and 15840 / 20 = 792.
        EXPECT_NE(bytes.find("612 792"), std::string::npos) << "a letter page in points";
    }
    // Page 5 is well-formed usage, but the document has two pages, so the status is 1 and no file
    // may be left.
    EXPECT_EQ(Run("--to pdf --pages 5 -o " + (Dir / "none.pdf").string() + " " + rtf.string()).Status, 1);
    EXPECT_FALSE(fs::exists(Dir / "none.pdf"));
}

TEST_F(ConvertProgram, PngPagesAreNamedByPageAndSizedByZoom) {
    fs::path rtf = Write("two.rtf", kTwoPages);
    fs::create_directory(Dir / "png");
    TRun run = Run("--to png --zoom 50 --outdir " + (Dir / "png").string() + " " + rtf.string());
    ASSERT_EQ(run.Status, 0) << run.Err;
    for (const char* name : {"two-1.png", "two-2.png"}) {
        std::string png = ReadFile(Dir / "png" / name);
        // The width takes bytes 16 to 19 and the height 20 to 23, so a shorter file must stop the
        // test before they are read.
        ASSERT_GT(png.size(), 24u) << name;
        EXPECT_EQ(png.substr(1, 3), "PNG");
        // 8.5 x 96 = 816 and 11 x 96 = 1056 pixels at full size; a zoom of 50 halves them to 408
        // and 528.
        EXPECT_EQ(BigEndian(png, 16), 408u) << "8.5 inches at 96 dpi, half size";
        EXPECT_EQ(BigEndian(png, 20), 528u);
    }
    EXPECT_FALSE(fs::exists(Dir / "png" / "two-3.png"));
}

TEST_F(ConvertProgram, CodingsAreDetectedAndWrittenByName) {
    // "caf\u00e9" as UTF-8, then as DOS text (é is 0x82 there), then as UTF-8 again.
    fs::path utf8 = Write("u.txt", "caf\xC3\xA9 \xE2\x80\x94 ok\n");
    TRun info = Run("--info " + utf8.string());
    EXPECT_NE(info.Out.find("\"format\":\"UTF-8 text\""), std::string::npos) << info.Out;
    TRun dos = Run("--to txt --coding \"dos united states (437)\" -o " + (Dir / "dos.txt").string() + " " + utf8.string());
    ASSERT_EQ(dos.Status, 0) << dos.Err;
    // Compares just the first four bytes, as the long dash after them has no place in code page
    // 437.
    EXPECT_EQ(ReadFile(Dir / "dos.txt").substr(0, 4), "caf\x82");
    TRun back = Run("--to txt --coding utf-8 -o " + (Dir / "back.txt").string() + " " + utf8.string());
    ASSERT_EQ(back.Status, 0) << back.Err;
    EXPECT_EQ(ReadFile(Dir / "back.txt"), ReadFile(utf8)) << "a UTF-8 file comes back byte for byte";
    // A coding that does not exist counts as a failed conversion with status 1, not as bad usage.
    EXPECT_EQ(Run("--to txt --coding nonesuch -o " + (Dir / "x.txt").string() + " " + utf8.string()).Status, 1);
}

TEST_F(ConvertProgram, BackupKeepsTheReplacedOutput) {
    fs::path rtf = Write("a.rtf", kRtf);
    fs::path output = Write("a.txt", "old text");
    TRun run = Run("--to txt --backup -o " + output.string() + " " + rtf.string());
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The backup takes the output's name with .bak in place of its extension.
    EXPECT_EQ(ReadFile(Dir / "a.bak"), "old text");
    EXPECT_EQ(ReadFile(output), "Hello bold\ncaf\xC3\xA9");
}

namespace {
// A 900 x 600 photo placed an inch wide: 900 dots an inch.
std::string PhotoRtf(std::string& jpegBytes) {
    TDecodedPicture photo = MakePicture(900, 600, 24, "test");
    // Channels change from pixel to pixel and wrap at 256, so the photo is no flat area of one
    // colour.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 900; ++x) photo.Pixel(x, y) = MakeRgb(x % 256, y % 256, (x + y) % 256);
    const std::vector<std::uint8_t> jpeg = EncodeJpeg(photo, 75);
    jpegBytes.assign(jpeg.begin(), jpeg.end());
    std::string hex;
    // RTF carries a picture as two hex digits a byte, the high half first: 0xD8 becomes "d8".
    for (const std::uint8_t b : jpeg) {
        hex += "0123456789abcdef"[b >> 4];
        hex += "0123456789abcdef"[b & 15];
    }
    // The goals are in twentieths of a point: 1440 is an inch for 900 pixels, and 960 is two
    // thirds of an inch for 600, so both directions have 900 dots an inch. The JPEG bytes also go
    // back through the parameter, for the test to look for in the PDF.
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\pict\\jpegblip\\picw900\\pich600\\picwgoal1440\\pichgoal960 " + hex +
           "}\\par}";
}
}  // namespace

TEST_F(ConvertProgram, ImageDpiSetsTheResolutionPicturesAreWrittenAt) {
    std::string jpeg;
    fs::path rtf = Write("photo.rtf", PhotoRtf(jpeg));
    struct Case {
        const char* option;
        bool unchanged;
    };
    // At 0 and at 600 the JPEG must lie in the PDF byte for byte, although it has 900 dots an
    // inch; at 599, and without the option, it must have been encoded anew.
    for (const Case& c : {Case{"", false}, Case{"--image-dpi 0", true}, Case{"--image-dpi 600", true},
                          Case{"--image-dpi 599", false}}) {
        fs::path pdf = Dir / "photo.pdf";
        TRun run = Run(std::string("--to pdf ") + c.option + " -o " + pdf.string() + " " + rtf.string());
        ASSERT_EQ(run.Status, 0) << c.option << run.Err;
        const std::string bytes = ReadFile(pdf);
        // The whole JPEG is searched for, so a single changed byte counts as rewritten.
        EXPECT_EQ(bytes.find(jpeg) != std::string::npos, c.unchanged) << c.option;
        EXPECT_NE(bytes.find(c.unchanged ? "/Width 900/Height 600" : "/Filter/DCTDecode"), std::string::npos) << c.option;
    }
    // Reads what the last case left, so --image-dpi 599 has to stay last. One inch at 599 gives
    // 599 pixels, and 600 x 599 / 900 = 399.3 gives 399.
    EXPECT_NE(ReadFile(Dir / "photo.pdf").find("/Width 599/Height 399"), std::string::npos);
}

// Office packages are read like any other input, and a damaged one fails its line.
TEST_F(ConvertProgram, OfficePackagesConvertAndADamagedOneFails) {
    // The packages are read from the source tree, not from the scratch folder.
    const std::string fixtures = std::string(SOLVANTA_SOURCE_DIR) + "/tests/formats/fixtures/packages/";
    TRun run = Run("--info " + fixtures + "features.docx " + fixtures + "features.odt");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("\"format\":\"Office Open XML document\""), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\"format\":\"OpenDocument text\""), std::string::npos) << run.Out;

    run = Run("--to txt -o " + (Dir / "out.txt").string() + " " + fixtures + "lists_tables.odt");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Cells of a table row come out in one line with tabs between them.
    EXPECT_NE(ReadFile(Dir / "out.txt").find("A1\tB1\tC1"), std::string::npos);

    // A package is a ZIP archive, whose directory stands at its end; keeping the first half loses
    // it.
    const std::string whole = ReadFile(fixtures + "features.docx");
    const fs::path damaged = Write("damaged.docx", whole.substr(0, whole.size() / 2));
    run = Run("--info " + damaged.string());
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("damaged.docx"), std::string::npos) << run.Err;
}
