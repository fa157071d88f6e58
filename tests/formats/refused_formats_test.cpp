/*
 * Checks how files in formats that are not opened get recognised, and what the user is then told.
 * RefusedFormatMessage takes the head of a file with the file's size and gives a message id, or 0
 * for no refusal, while LooksBinary judges by NUL bytes. The last two tests go through OpenFile,
 * whose outcome shows in Opened, in Doc and in the questions that Ui has recorded.
 */
#include "formats/refused_formats.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/string_ids.h"
#include "open_save_support.h"

namespace {

// A view only, so the string must outlive it. The size goes along, which keeps NUL bytes inside
// the string from ending it.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The local header of a ZIP archive's first entry, stored without compression.
std::string ZipEntry(const std::string& name, const std::string& data) {
    // The 26 is spelled out because the literal would otherwise end at its first NUL. With one
    // byte for the name's length and three zeros the header has its 30 bytes, so a name must stay
    // below 256.
    std::string header("PK\x03\x04\x14\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 26);
    header += static_cast<char>(name.size());
    header += std::string("\0\0\0", 3);
    return header + name + data;
}

// A Windows program's DOS header pointing to its PE header at 0x80.
std::string WindowsProgram() {
    // 0x84 bytes leave exactly the room for the four-byte PE mark at 0x80.
    std::string bytes(0x84, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = '\x80';
    bytes.replace(0x80, 4, std::string("PE\0\0", 4));
    return bytes;
}

std::string WriteFile() {
    std::string bytes(128, '\0');
    bytes.replace(0, 2, "\x31\xBE");
    // This pair begins with a NUL, so its length has to be given.
    bytes.replace(4, 2, "\x00\xAB", 2);
    bytes[96] = 1;
    return bytes;
}

// What an archive's first entry is called makes no difference to the message. The MZ text is 42
// bytes long and ends before offset 0x3C, where a program points to its PE header; the PK text
// lacks the bytes 3 and 4 that follow in an archive.
TEST(RefusedFormats, SignaturesNameTheFormat) {
    struct Case { std::string head; int message; };
    const Case cases[] = {
        {"%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1 0 obj", kStrRefusedPdf},
        {"%!PS-Adobe-3.0\n%%Creator: dvips", kStrRefusedPostScript},
        {"\xC5\xD0\xD3\xC6 preview", kStrRefusedPostScript},
        {ZipEntry("mimetype", "application/vnd.oasis.opendocument.spreadsheet"), kStrRefusedZip},
        {ZipEntry("word/document.xml", "<?xml"), kStrRefusedZip},
        {ZipEntry("photos/a.jpg", "\xFF\xD8"), kStrRefusedZip},
        {"\xFFWPC\x10\0\0\0\x01\x0A", kStrRefusedWordPerfect},
        {"\x7F" "ELF\x02\x01\x01", kStrRefusedProgram},
        {WindowsProgram(), kStrRefusedProgram},
        {"\xCF\xFA\xED\xFE\x07\0\0\x01", kStrRefusedProgram},
        {std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10), kStrRefusedCompoundFile},
        {WriteFile(), kStrRefusedWrite},
        // Text, even text that starts like one of them.
        {"%PDF is what I wanted to send you", 0},
        {"MZ is not a program here, only two letters", 0},
        {"PK and then some text", 0},
        {"{\\rtf1 hello}", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RefusedFormatMessage(Bytes(c.head), static_cast<std::int64_t>(c.head.size())), c.message) << c.head;
}

// A NUL at index 4095 is the last that counts, and one at 4096 is too late. A UTF-16 mark excuses
// the NULs in either byte order.
TEST(RefusedFormats, NulBytesInTheFirstFourKilobytesAreBinary) {
    struct Case { std::string bytes; bool binary; };
    const Case cases[] = {
        {"plain text\r\n", false},
        {std::string("a\0b", 3), true},
        {std::string(4095, 'x') + std::string(1, '\0'), true},
        {std::string(4096, 'x') + std::string(1, '\0'), false},
        {std::string("\xFF\xFEh\0i\0", 6), false},  // UTF-16 with its mark
        {std::string("\xFE\xFF\0h\0i", 6), false},
        {std::string("h\0i\0", 4), true},  // without one
    };
    for (const Case& c : cases) EXPECT_EQ(LooksBinary(Bytes(c.bytes)), c.binary) << c.bytes.size();
}

TEST_F(OpenSaveTest, ARefusedFormatIsNotOpenedAndSaysWhatItIs) {
    WriteFileBytes(PathOf("letter.pdf"), "%PDF-1.4\n1 0 obj\n<< >>\nendobj\n");
    auto file = OpenFile(PathOf("letter.pdf"));
    EXPECT_FALSE(Opened);
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Text, PathOf("letter.pdf") + " is a PDF document, which Solvanta cannot open");
    EXPECT_EQ(Ui->Asked()[0].Kind, TMessageKind::Error);
    // Asked for as text, it opens as text.
    Ui->ClearAsked();
    file = OpenFile(PathOf("letter.pdf"), kCatalogAnsiText);
    EXPECT_TRUE(Opened);
    EXPECT_TRUE(Ui->Asked().empty());
}

// Left unscripted, the question is answered No and nothing opens; the scripted Yes opens the same
// file. The two NULs and the byte 1 leave no trace in the text.
TEST_F(OpenSaveTest, BinaryDataOpensAsTextOnlyWhenWantedAndThenReadOnly) {
    WriteFileBytes(PathOf("data.bin"), std::string("head\0\0\x01tail", 11));
    auto refused = OpenFile(PathOf("data.bin"));
    EXPECT_FALSE(Opened) << "the question starts on No";
    ASSERT_EQ(Ui->Asked().size(), 1u);
    EXPECT_EQ(Ui->Asked()[0].Result, kMrNo);
    EXPECT_NE(Ui->Asked()[0].Text.find("binary data"), std::string::npos);
    Ui->Script(TMsgButton::Yes);
    auto file = OpenFile(PathOf("data.bin"));
    ASSERT_TRUE(Opened);
    EXPECT_TRUE(Doc.HasDocState(dsOpenedReadOnly));
    EXPECT_EQ(Doc.FileHandle, -1) << "a read-only file is not kept open";
    EXPECT_EQ(AsText(Doc.GetParagraphs(0).PlainText()), "headtail");
}

}  // namespace
