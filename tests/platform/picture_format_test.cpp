/*
 * Feeds short hand-made byte sequences to the format sniffer and checks which picture format it
 * names, then checks that metafiles are classed as such yet refused by the decoder. Most inputs
 * hold just a signature, so they exercise recognition and are not complete pictures.
 */
#include "platform/picture_format.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/errors.h"

namespace {

// Pads with zeros up to `size` and never truncates. Literals with embedded zeros must arrive as a
// std::string with an explicit length, since conversion from a plain literal stops at the first
// zero: the icon bytes would become an empty string.
std::vector<std::uint8_t> Bytes(const std::string& s, std::size_t size = 0) {
    std::vector<std::uint8_t> b(s.begin(), s.end());
    if (b.size() < size) b.resize(size);
    return b;
}

// The record type 1 comes first, little-endian, and the signature sits at offset 40, so 44 bytes
// is the shortest buffer that holds both.
std::vector<std::uint8_t> Emf() {
    auto b = Bytes(std::string("\x01\0\0\0", 4), 44);
    b[40] = ' ';
    b[41] = 'E';
    b[42] = 'M';
    b[43] = 'F';
    return b;
}

TEST(PictureFormat, SniffsBySignature) {
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Data;
        TPictureFormat Format;
    };
    const TCase cases[] = {
        {"png", Bytes("\x89PNG\r\n\x1A\n"), TPictureFormat::Png},
        {"jpeg", Bytes("\xFF\xD8\xFF\xE0"), TPictureFormat::Jpeg},
        {"gif87", Bytes("GIF87a"), TPictureFormat::Gif},
        {"gif89", Bytes("GIF89a"), TPictureFormat::Gif},
        {"gif other", Bytes("GIF90a"), TPictureFormat::Unknown},
        {"bmp", Bytes("BM"), TPictureFormat::Bmp},
        {"dib", Bytes(std::string("\x28\0\0\0\1\0\0\0\1\0\0\0\1\0\x18\0", 16)), TPictureFormat::Dib},
        {"ico", Bytes(std::string("\0\0\1\0\1\0", 6)), TPictureFormat::Icon},
        {"cur", Bytes(std::string("\0\0\2\0\1\0", 6)), TPictureFormat::Cursor},
        {"empty directory", Bytes(std::string("\0\0\1\0\0\0", 6)), TPictureFormat::Unknown},
        {"ani", Bytes(std::string("RIFF\0\0\0\0ACON", 12)), TPictureFormat::AnimatedCursor},
        {"riff wave", Bytes(std::string("RIFF\0\0\0\0WAVE", 12)), TPictureFormat::Unknown},
        {"placeable wmf", Bytes("\xD7\xCD\xC6\x9A"), TPictureFormat::WinMetafile},
        {"wmf", Bytes(std::string("\1\0\x09\0\0\x03", 6), 18), TPictureFormat::WinMetafile},
        {"emf", Emf(), TPictureFormat::EnhMetafile},
        {"text", Bytes("{\\rtf1"), TPictureFormat::Unknown},
        {"empty", {}, TPictureFormat::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(SniffPictureFormat(c.Data), c.Format) << c.Name;
}

TEST(PictureFormat, MetafilesAreRecognisedButNotDecoded) {
    EXPECT_TRUE(IsMetafileFormat(TPictureFormat::WinMetafile));
    EXPECT_TRUE(IsMetafileFormat(TPictureFormat::EnhMetafile));
    EXPECT_FALSE(IsMetafileFormat(TPictureFormat::Png));
    // The same bytes are sniffed as EnhMetafile above, so recognising a format does not promise
    // that it decodes.
    EXPECT_THROW(DecodePicture(Emf()), EGeneralError);
    EXPECT_THROW(DecodePicture(Bytes("hello")), EGeneralError);
}

}  // namespace
