/*
 * Reads UTF-16 text as UTF-8 and writes it back, first through the converters alone and then
 * through whole files. The converter tests compare exact bytes for both byte orders and for
 * surrogates without their partner. The file tests go through the OpenSaveTest fixture, where
 * Opened tells whether the open worked and Shell.SaveAnswers must be filled before SaveAs runs.
 */
#include "formats/utf16_text.h"

#include <gtest/gtest.h>

#include "open_save_support.h"
#include "support/refilling_source.h"

namespace {

// The UTF-8 that a UTF-16 input reads as, through windows of `capacity` bytes.
std::string ReadThrough(const std::string& utf16, std::size_t capacity, TTextFileLayout& layout) {
    TRefillingSource input(utf16, capacity);
    TUtf16ToUtf8Source source(input, layout);
    std::string utf8;
    // Asks for four bytes, the longest UTF-8 sequence, but takes at most three, so a four-byte
    // character is consumed in two steps and the source must keep its rest between calls.
    for (auto bytes = source.Unread(4); !bytes.empty(); bytes = source.Unread(4)) {
        const std::size_t taken = std::min<std::size_t>(bytes.size(), 3);
        utf8.append(reinterpret_cast<const char*>(bytes.data()), taken);
        source.Consume(taken);
    }
    return utf8;
}

TEST(Utf16Text, DecodesEitherOrderIntoUtf8WhereverTheWindowEnds) {
    struct Case { std::string utf16; std::string utf8; bool mark, bigEndian; };
    const Case cases[] = {
        {std::string("\xFF\xFEh\0\xE9\0\x3A\x04", 8), "h\xC3\xA9\xD0\xBA", true, false},
        {std::string("\xFE\xFF\0h\0\xE9\x04\x3A", 8), "h\xC3\xA9\xD0\xBA", true, true},
        {std::string("h\0i\0", 4), "hi", false, false},  // no mark: little endian
        // A surrogate pair, a lone surrogate, and an odd last byte.
        {std::string("\xFF\xFE" "a\0\x3D\xD8\x00\xDE" "b\0", 10), "a\xF0\x9F\x98\x80" "b", true, false},
        {std::string("\xFF\xFE\x00\xDEz\0", 6), "\xEF\xBF\xBDz", true, false},
        {std::string("\xFF\xFEz\0!", 5), "z\xEF\xBF\xBD", true, false},
    };
    for (const Case& c : cases) {
        // 5 and 7 are odd, so a window can end inside a two-byte unit; 64 holds each input whole.
        for (const std::size_t capacity : {5u, 7u, 64u}) {
            TTextFileLayout layout;
            EXPECT_EQ(ReadThrough(c.utf16, capacity, layout), c.utf8) << capacity;
            EXPECT_EQ(layout.ByteOrderMark, c.mark);
            EXPECT_EQ(layout.BigEndian, c.bigEndian);
        }
    }
}

TEST(Utf16Text, EncodesUtf8InEitherOrder) {
    const std::string utf8 = "h\xC3\xA9\xD0\xBA\xF0\x9F\x98\x80";
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size());
    // The last character becomes the pair D83D DE00. The byte order swaps the bytes within a unit,
    // not the two units, and no mark is written here.
    EXPECT_EQ(Utf16FromUtf8(bytes, false), std::string("h\0\xE9\0\x3A\x04\x3D\xD8\x00\xDE", 10));
    EXPECT_EQ(Utf16FromUtf8(bytes, true), std::string("\0h\0\xE9\x04\x3A\xD8\x3D\xDE\x00", 10));
}

TEST_F(OpenSaveTest, Utf16FilesComeBackByteForByte) {
    const std::string cases[] = {
        std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\r\0\n\0\x1F\x04\x40\x04\xB1\x03\t\0x\0", 24),
        std::string("\xFE\xFF\0o\0n\0e\0\n\0\n\0t\0w\0o", 18),
    };
    for (const std::string& content : cases) ExpectSavedByteForByte(content, TTestCatalog::kUtf16);
}

TEST_F(OpenSaveTest, NewUtf16FileGetsTheLittleEndianMark) {
    WriteFileBytes(PathOf("a.txt"), "one\r\ntwo \xE9");
    auto file = OpenFile(PathOf("a.txt"));
    ASSERT_TRUE(Opened);
    Shell.SaveAnswers = {{"", PathOf("u.txt"), "", TTestCatalog::kUtf16}};
    ASSERT_EQ(file->SaveAs(Doc.FileName, true, ""), kSaveDone);
    // The E9 of the ANSI source becomes the unit 00E9, and its CR LF becomes a lone line feed.
    EXPECT_EQ(ReadFileBytes(PathOf("u.txt")), std::string("\xFF\xFEo\0n\0e\0\n\0t\0w\0o\0 \0\xE9\0", 20));
}

}  // namespace
