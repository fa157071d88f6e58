/*
 * Exercises the manager that numbers codings and document formats, detects a text's coding,
 * converts bytes and builds the filters of the file dialogs. Two numberings run side by side: ANSI
 * is coding 0 but format 3, because RTF, Word and Write come first, and the package formats follow
 * the last coding. A manager made without a description has four codings, while one made with a
 * description takes its codings from there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "codings/coding_format_catalog.h"
#include "codings/coding_manager.h"
#include "foundation/errors.h"

namespace {
// The last argument, 0, is the preferred coding, which here is ANSI.
std::size_t DetectIn(const TCodingManager& manager, const std::string& bytes) {
    return static_cast<std::size_t>(
        manager.DetectCoding(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), 0));
}

class CodingManager : public ::testing::Test {
protected:
    // Points the configuration folder at a path that doesn't exist, so that a user's own files
    // can't change the results.
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", "/nonexistent-solvanta-config", 1); }
};
}  // namespace

TEST_F(CodingManager, WithoutDescriptionFileTheDosCodingStandsIn) {
    TCodingManager manager(std::nullopt, 1252);
    ASSERT_EQ(manager.FormatCount(), 9);  // RTF, Word, Write, ANSI, DOS, UTF-8, UTF-16, then the two packages
    EXPECT_EQ(manager.GetDocFormatDescriptions(4).Description, "DOS Text");
    EXPECT_EQ(manager.GetDocFormatDescriptions(4).ShortName, "DOS Text");
    EXPECT_EQ(manager.GetDocFormatDescriptions(5).ShortName, "UTF-8");
    EXPECT_EQ(manager.GetDocFormatDescriptions(6).ShortName, "UTF-16");
    EXPECT_EQ(manager.GetDocFormatDescriptions(6).Description, "UTF-16 text");
    EXPECT_EQ(DetectIn(manager, "caf\x82 cr\x8Ame"), 0u);  // every weight is 0
    // DOS 437: 0x82 is e acute, 0xE9 in the ANSI code page.
    EXPECT_EQ(manager.ConvertChar(0x82, 1, 0), 0xE9);
    // ConvertChar takes the source coding before the destination, so this is the way back from
    // ANSI to DOS.
    EXPECT_EQ(manager.ConvertChar(0xE9, 0, 1), 0x82);
    EXPECT_EQ(manager.GetCodings(1).ToAnsi[0x10], 0x10);
}

TEST_F(CodingManager, IndexErrorsNameTheList) {
    TCodingManager manager(std::nullopt, 1252);
    try {
        manager.GetCodings(9);
        // Without this the test would pass when nothing is thrown.
        FAIL();
    } catch (const EGeneralError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Coding index is out of bounds (Coding invalid index: 9, Coding count: 4) - TCodingManager.GetCodings");
    }
}

TEST_F(CodingManager, DetectsTheShippedCodings) {
    struct Case { int codePage; std::string text; const char* coding; };
    // Some literals are split because a hex escape takes every hex digit after it: "\x87" would
    // swallow the "a" of "aise". The UTF-16 texts give their length, since they contain zero bytes
    // that would end a plain literal early.
    const Case kCases[] = {
        {1252, "Le caf\x82 est tr\x8As bon, \x85 la fran\x87" "aise.", "DOS Latin 1 (850)"},
        {1252, "Le caf\xE9 est tr\xE8s bon, \xE0 la fran\xE7" "aise.", "Windows ANSI-Charset"},
        {1252, "plain ascii text", "Windows ANSI-Charset"},
        {1252, "caf\xC3\xA9 au lait", "UTF-8 text"},
        {1252, std::string("\xFF\xFEh\0i\0", 6), "UTF-16 text"},
        {1252, std::string("\xFE\xFF\0h\0i", 6), "UTF-16 text"},
        {1251, std::string("\xFF\xFE\x3F\x04", 4), "UTF-16 text"},
        {1251, "\xD0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2", "KOI8-R"},
        {1251, "\xEF\xF0\xE8\xE2\xE5\xF2 \xEC\xE8\xF0", "Windows ANSI-Charset"},
    };
    for (const Case& c : kCases) {
        TCodingManager manager(LoadCodingsDescription(c.codePage), c.codePage);
        EXPECT_EQ(manager.GetCodings(static_cast<int>(DetectIn(manager, c.text))).Name, c.coding) << c.text;
    }
}

TEST_F(CodingManager, TiesGoToTheEarlierCodingUnlessPreferred) {
    // Each coding gives x the weight 1 and ANSI has no sequence at all, so codings 1 and 2 tie
    // ahead of 0. The first call prefers 0, which is not among the tied, and the earlier coding
    // wins; the second prefers 2 and gets it.
    std::string file = "[Header]\nCodingCount=2\n[Coding1]\nCodingName=A\nProbabilitySequence=x\n"
                       "[Coding2]\nCodingName=B\nProbabilitySequence=x\n";
    TCodingManager manager(file, 1252);
    const std::uint8_t text[] = {'x'};
    EXPECT_EQ(manager.DetectCoding(text, 1, 0), 1);
    EXPECT_EQ(manager.DetectCoding(text, 1, 2), 2);
}

TEST_F(CodingManager, FiltersAndSaveIndexes) {
    TCodingManager manager(std::nullopt, 1252);
    EXPECT_EQ(TCodingManager::SaveFilterIndexToFormat(1), 0);
    // Save filters count from 1 and leave out Word and Write, which can't be saved, so the second
    // filter is format 3, ANSI text.
    EXPECT_EQ(TCodingManager::SaveFilterIndexToFormat(2), 3);
    EXPECT_EQ(TCodingManager::SaveFilterIndexToFormat(3), 4);
    for (int format : {0, 3, 4, 5}) EXPECT_EQ(TCodingManager::SaveFilterIndexToFormat(TCodingManager::FormatToSaveFilterIndex(format)), format);
    EXPECT_EQ(manager.SaveFilter(),
              "Rich Text Format (*.rtf)|*.rtf|Text Files (*.txt)|*.txt|DOS Text Files (*.txt)|*.txt|"
              "UTF-8 Text Files (*.txt)|*.txt|UTF-16 Text Files (*.txt)|*.txt");
    std::string open = manager.OpenFilter();
    // The entry is 19 characters long, so finding it at size minus 19 means that it ends the
    // filter.
    EXPECT_EQ(open.rfind("All Files (*.*)|*.*"), open.size() - 19);
    EXPECT_NE(open.find("MS Word (*.doc)|*.doc|"), std::string::npos);
    auto items = manager.FileNewItems();
    ASSERT_EQ(items.size(), 5u);
    // A tag is 1000 plus the format index, so the item after RTF is format 3.
    EXPECT_EQ(items[1].Tag, 1003);
}

TEST_F(CodingManager, FixFileExtension) {
    TCodingManager manager(std::nullopt, 1252);
    struct Case { const char* name; int filter; const char* expected; };
    // A trailing dot asks for no extension and is itself removed; an extension already there
    // stays, whatever the filter. In the last case the dot belongs to the folder, so the name
    // still gets ".txt".
    const Case kCases[] = {
        {"/home/u/letter.", 1, "/home/u/letter"}, {"/home/u/letter", 1, "/home/u/letter.rtf"},
        {"/home/u/letter.doc", 1, "/home/u/letter.doc"}, {"/home/u.d/letter", 2, "/home/u.d/letter.txt"},
    };
    for (const Case& c : kCases) EXPECT_EQ(manager.FixFileExtension(c.name, c.filter), c.expected) << c.name;
}

TEST_F(CodingManager, ConvertBufferGoesThroughAnsi) {
    TCodingManager manager(LoadCodingsDescription(1251), 1251);
    std::uint8_t text[] = {0xD0, 0xD2, 0xC9};  // KOI8-R "при"
    // ConvertBuffer takes the destination before the source, the reverse of ConvertChar: this goes
    // from coding 1 to ANSI, and the call below from ANSI to coding 3.
    manager.ConvertBuffer(text, 3, 0, 1);
    EXPECT_EQ(text[0], 0xEF);
    EXPECT_EQ(text[1], 0xF0);
    EXPECT_EQ(text[2], 0xE8);
    manager.ConvertBuffer(text, 3, 3, 0);  // to DOS 866
    EXPECT_EQ(text[0], 0xAF);
}

// The package formats come after the codings, are opened and never saved, and
// the open dialog lists them where their format index says.
TEST_F(CodingManager, PackageFormatsFollowTheCodings) {
    TCodingManager manager(std::nullopt, 1252);
    const int docx = manager.FirstPackageFormat();
    // With four codings, formats 3 to 6 are text and the first package format is 7.
    EXPECT_EQ(docx, TCodingManager::CodingToFormat(manager.CodingCount()));
    EXPECT_EQ(manager.GetDocFormatDescriptions(docx).ShortName, "Office Open XML document");
    EXPECT_EQ(manager.GetDocFormatDescriptions(docx + 1).ShortName, "OpenDocument text");
    EXPECT_EQ(manager.GetDocFormatDescriptions(docx + 1).Description, "OpenDocument text");
    for (int format : {docx, docx + 1}) {
        EXPECT_TRUE(manager.IsPackageFormat(format));
        EXPECT_FALSE(manager.CanSave(format));
        EXPECT_EQ(TCodingFormatCatalog(manager).TemplateNameForFormat(format), "Normal.rtf");
    }
    EXPECT_FALSE(manager.IsPackageFormat(manager.Utf8Format()));
    // Open dialog entry i (counted from 1) stands for format i - 1.
    std::string open = manager.OpenFilter();
    int entriesBefore = 0;
    // The filter alternates names and patterns, so every second bar closes an entry: 14 bars
    // before the package name make 7 entries, which is its format index.
    for (std::size_t at = 0, bars = 0; at < open.find("Office Open XML documents"); ++at)
        if (open[at] == '|' && ++bars % 2 == 0) ++entriesBefore;
    EXPECT_EQ(entriesBefore, docx);
    EXPECT_NE(open.find("Office Open XML documents (*.docx)|*.docx|OpenDocument texts (*.odt)|*.odt|"), std::string::npos);
    // Taking 1000 off the tag gives the format back; no package format may be offered for a new
    // document.
    for (const TFileNewItem& item : manager.FileNewItems()) EXPECT_LT(item.Tag - 1000, docx);
}
