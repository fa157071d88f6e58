// Documents the converter opens are made as the word processor makes them: the
// default font, the opening steps of a whole document, the locale's code page.
#include <regex>
#include <set>

#include "app/convert_fixture.h"

namespace {
// The font numbers of the font table, and those the rest of the file uses.
std::set<std::string> TableFonts(const std::string& rtf) {
    // The table ends at the first "}}", where the last entry and the table itself close together.
    const std::size_t start = rtf.find("{\\fonttbl");
    const std::size_t end = rtf.find("}}", start);
    const std::string table = rtf.substr(start, end - start);
    std::set<std::string> numbers;
    // An entry opens with a brace, \f and digits, so neither \fonttbl nor a family word such as
    // \froman counts as a number.
    const std::regex entry("\\{\\\\f([0-9]+)");
    for (std::sregex_iterator it(table.begin(), table.end(), entry), last; it != last; ++it) numbers.insert((*it)[1]);
    return numbers;
}

// Starts at the end of the font table, so that an entry's own \f does not pass for a use of the
// font. Digits must follow \f directly, which leaves out words such as \fs24.
std::set<std::string> UsedFonts(const std::string& rtf) {
    const std::string rest = rtf.substr(rtf.find("}}", rtf.find("{\\fonttbl")));
    std::set<std::string> numbers;
    const std::regex use("\\\\f([0-9]+)");
    for (std::sregex_iterator it(rest.begin(), rest.end(), use), last; it != last; ++it) numbers.insert((*it)[1]);
    return numbers;
}

// The bracket matters: a page's record also has a "lines" key, but with a plain count after it.
// What comes before the list of lines is left out of the comparison.
std::string LinesOf(const std::string& layout) { return layout.substr(layout.find("\"lines\":[")); }

const std::string kTimes =
    "{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times New Roman;}}\\f0 hello, a paragraph long enough to break into several "
    "lines of text in the Times New Roman face, so that another face would show at once in where its lines end, "
    "and then some more words to make sure of it.\\par}";
}  // namespace

TEST_F(ConvertProgram, TimesNewRomanKeepsItsFaceAndLinesThroughRtf) {
    fs::path original = Write("times.rtf", kTimes);
    fs::path written = Dir / "written.rtf";
    ASSERT_EQ(Run("--to rtf -o " + written.string() + " " + original.string()).Status, 0);
    const std::string rtf = ReadFile(written);
    EXPECT_NE(rtf.find("Times New Roman;}"), std::string::npos) << rtf;
    const std::set<std::string> table = TableFonts(rtf);
    // A number used in the text but absent from the table would leave its face undefined for a
    // reader.
    for (const std::string& used : UsedFonts(rtf)) EXPECT_TRUE(table.count(used)) << "\\f" << used << " in " << rtf;
    const TRun before = Run("--layout " + original.string());
    const TRun after = Run("--layout " + written.string());
    ASSERT_EQ(before.Status, 0);
    ASSERT_EQ(after.Status, 0);
    // Equal line records mean that the written file breaks its lines at the same characters as the
    // original.
    EXPECT_EQ(LinesOf(after.Out), LinesOf(before.Out));
    // Guards the comparison above: a text that fitted on one line would say little about where
    // lines end.
    EXPECT_GT(std::count(before.Out.begin(), before.Out.end(), '\n'), 3) << "the paragraph breaks into lines";
}

// Two inputs with the same bytes go through one process, so anything the first conversion leaves
// behind and the second picks up shows as a difference between their outputs.
TEST_F(ConvertProgram, TheSameFileConvertsAlikeTwiceInOneRun) {
    for (const char* target : {"rtf", "txt", "pdf"}) {
        Write("first.rtf", kTimes);
        Write("second.rtf", kTimes);
        fs::create_directories(Dir / "out.d");
        TRun run = Run(std::string("--to ") + target + " --outdir " + (Dir / "out.d").string() + " " +
                       (Dir / "first.rtf").string() + " " + (Dir / "second.rtf").string());
        ASSERT_EQ(run.Status, 0) << run.Err;
        const std::string extension = std::string(".") + target;
        EXPECT_EQ(ReadFile(Dir / "out.d" / ("first" + extension)), ReadFile(Dir / "out.d" / ("second" + extension)))
            << target;
    }
}

TEST_F(ConvertProgram, TheLastParagraphEndsAndCountsAsTheWindowOpensIt) {
    struct Case { const char* name; const char* bytes; int paragraphs; int characters; };
    // Paragraph ends are not counted as characters, so "hello" and "world" make 10. In RTF a
    // closing \par ends the last paragraph without opening another, hence 1 for both a.rtf and
    // b.rtf; in plain text a closing line break does open an empty one, hence 3 for f.txt. Empty
    // inputs still have one paragraph.
    const Case cases[] = {
        {"a.rtf", "{\\rtf1 hello}", 1, 5},
        {"b.rtf", "{\\rtf1 hello\\par}", 1, 5},
        {"c.rtf", "{\\rtf1 hello\\par world}", 2, 10},
        {"d.rtf", "{\\rtf1 }", 1, 0},
        {"e.txt", "hello\r\nworld", 2, 10},
        {"f.txt", "hello\r\nworld\r\n", 3, 10},
        {"g.txt", "hello", 1, 5},
        {"h.txt", "", 1, 0},
    };
    for (const Case& c : cases) {
        TRun run = Run(std::string("--info ") + Write(c.name, c.bytes).string());
        ASSERT_EQ(run.Status, 0) << c.name << run.Err;
        // The comma after the number makes the match exact: an expected 1 is not found in 10.
        EXPECT_NE(run.Out.find("\"paragraphs\":" + std::to_string(c.paragraphs) +
                               ",\"characters\":" + std::to_string(c.characters) + ","),
                  std::string::npos)
            << c.name << ": " << run.Out;
    }
    // A document without text is still written with the paragraph end it was given.
    fs::path written = Dir / "d-written.rtf";
    // Reads the d.rtf that the loop above left in the folder.
    ASSERT_EQ(Run("--to rtf -o " + written.string() + " " + (Dir / "d.rtf").string()).Status, 0);
    EXPECT_NE(ReadFile(written).find("\\pard\\par"), std::string::npos) << ReadFile(written);
}

// The one character is the paragraph end, which the layout counts although --info reports 0
// characters for the same input.
TEST_F(ConvertProgram, AnEmptyTextFileIsOneLineOfOneCharacter) {
    TRun run = Run("--layout " + Write("empty.txt", "").string());
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("{\"paragraph\":0,\"line\":0,\"first_char\":0,\"count\":1,"), std::string::npos) << run.Out;
}

TEST_F(ConvertProgram, AnsiTextFollowsTheUsersLocale) {
    // "Привет, мир!" in Windows-1251, as a Russian user's editor saves it.
    const std::string windows1251 = "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0!\r\n";
    const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80!\n";
    fs::path input = Write("ru.txt", windows1251);
    // Must be set before the first Run, which passes it on as LANG; under the default locale these
    // bytes would be read in another code page.
    Locale = "ru_RU.UTF-8";
    TRun info = Run("--info " + input.string());
    EXPECT_NE(info.Out.find("\"format\":\"ANSI text\""), std::string::npos) << info.Out;
    fs::path output = Dir / "ru-utf8.txt";
    ASSERT_EQ(Run("--to txt --coding utf-8 -o " + output.string() + " " + input.string()).Status, 0);
    // The line end changes as well: CR LF in the ANSI file becomes a bare LF in UTF-8.
    EXPECT_EQ(ReadFile(output), utf8);
    // And back into the locale's ANSI code page, byte for byte.
    fs::path back = Dir / "ru-ansi.txt";
    // The UTF-8 output is now the input, so its coding has to be detected before the text can
    // return to Windows-1251 with CR LF.
    ASSERT_EQ(Run("--to txt --coding \"ANSI text\" -o " + back.string() + " " + output.string()).Status, 0);
    EXPECT_EQ(ReadFile(back), windows1251);
}
