// What the converter takes as input: documents, pictures, and the files it refuses.
#include "app/convert_fixture.h"
#include "platform/png_codec.h"

TEST_F(ConvertProgram, FilesOfOtherFormatsAreRefusedWithTheirName) {
    struct Case { const char* name; std::string bytes; const char* reason; };
    // A plain literal stops at its first zero byte when it becomes a string, so c.wpd holds five
    // bytes; e.dat gives its length to keep the zero in the middle. The ELF literal is split
    // because \x7F would otherwise take the E as a third hex digit.
    const Case cases[] = {
        {"a.pdf", "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n", "is a PDF document, which Solvanta cannot open"},
        {"b.ps", "%!PS-Adobe-3.0\n", "is a PostScript document, which Solvanta cannot open"},
        {"c.wpd", "\xFFWPC\x10\0\0\0", "is a WordPerfect document, which Solvanta cannot open"},
        {"d", "\x7F" "ELF\x02\x01\x01\0", "is a program, which Solvanta cannot open"},
        {"e.dat", std::string("abc\0def", 7), "holds binary data and is probably not a text file."},
    };
    std::string arguments = "--to txt --outdir " + (Dir / "outputs").string();
    for (const Case& c : cases) arguments += " " + Write(c.name, c.bytes).string();
    // One run takes the five files together, so a refusal must not stop the ones after it.
    TRun run = Run(arguments);
    EXPECT_EQ(run.Status, 1);
    for (const Case& c : cases) {
        const std::string path = (Dir / c.name).string();
        // The path stands twice: once as the prefix of the error line and once as the start of the
        // message itself.
        EXPECT_NE(run.Err.find(path + ": " + path + " " + c.reason + "\n"), std::string::npos) << c.name << run.Err;
    }
    // The folder itself must exist, since is_empty throws for a missing path.
    EXPECT_TRUE(fs::is_empty(Dir / "outputs")) << "nothing is written for a refused file";
}

TEST_F(ConvertProgram, APictureFileBecomesAPageHoldingThePicture) {
    const std::vector<std::uint8_t> png = EncodePng(MakePicture(300, 200, 24, "test", MakeRgb(200, 20, 20)));
    fs::path photo = Write("photo.png", std::string(png.begin(), png.end()));
    TRun info = Run("--info " + photo.string());
    ASSERT_EQ(info.Status, 0) << info.Err;
    // The picture counts as the one character of the one paragraph.
    EXPECT_NE(info.Out.find("\"format\":\"RTF\",\"paragraphs\":1,\"characters\":1,\"pictures\":1,"), std::string::npos)
        << info.Out;
    TRun pdf = Run("--to pdf -o " + (Dir / "photo.pdf").string() + " " + photo.string());
    ASSERT_EQ(pdf.Status, 0) << pdf.Err;
    const std::string bytes = ReadFile(Dir / "photo.pdf");
    EXPECT_NE(bytes.find("/Subtype/Image"), std::string::npos) << "the page draws the photo";
    TRun rtf = Run("--to rtf -o - " + photo.string());
    ASSERT_EQ(rtf.Status, 0) << rtf.Err;
    EXPECT_NE(rtf.Out.find("\\qc"), std::string::npos) << "centred";
    EXPECT_NE(rtf.Out.find("{\\pict"), std::string::npos);
    // The name says JPEG but the bytes do not, so the failure comes from decoding the picture.
    TRun broken = Run("--to pdf -o " + (Dir / "broken.pdf").string() + " " + Write("broken.jpg", "not a picture").string());
    EXPECT_EQ(broken.Status, 1);
    EXPECT_NE(broken.Err.find("Error opening picture"), std::string::npos) << broken.Err;
}
