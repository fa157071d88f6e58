/*
 * Builds small ZIP archives in memory, opens them from bytes or from a file descriptor, and checks
 * what can be read and which errors come back. Errors are turned into strings, so a test can look
 * for a telling part of the message. Damage is tried both where opening the archive must fail and
 * where just reading an entry does.
 */
#include "platform/zip_archive.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "support/zip_builder.h"

namespace {

// The span points into the string, so callers keep the archive's bytes in a named variable for as
// long as the archive is used.
std::span<const std::uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The seven-byte chunk makes even short entries take several reads; a read of 0 bytes ends the
// loop.
std::string ReadAll(TInputStream& stream) {
    std::string text;
    std::uint8_t chunk[7];
    while (const std::size_t got = stream.Read(chunk)) text.append(reinterpret_cast<char*>(chunk), got);
    return text;
}

// An empty result means that no EGeneralError was thrown; exceptions of unrelated types pass
// through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EGeneralError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(ZipArchive, ReadsStoredAndDeflatedEntriesByNameWithoutRegardToCase) {
    const std::string zip =
        TZipBuilder().Add("mimetype", "plain", false).Add("word/Document.xml", std::string(5000, 'x') + "end").Build();
    auto archive = TZipArchive::OpenMemory(Bytes(zip));
    EXPECT_TRUE(archive->HasEntry("WORD/document.xml"));
    EXPECT_FALSE(archive->HasEntry("word/styles.xml"));
    EXPECT_EQ(ReadAll(*archive->OpenEntry("mimetype")), "plain");
    EXPECT_EQ(ReadAll(*archive->OpenEntry("word/document.xml")), std::string(5000, 'x') + "end");
    // The limit may equal the entry's size: "plain" has 5 bytes, so 5 passes and 4 is refused.
    EXPECT_EQ(archive->ReadEntry("mimetype", 5).size(), 5u);
    EXPECT_NE(ErrorOf([&] { archive->ReadEntry("mimetype", 4); }).find("too large"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { archive->OpenEntry("missing.xml"); }).find("no part \"missing.xml\""), std::string::npos);
}

TEST(ZipArchive, ReadsAnOpenFileFromItsStartWhateverItsPosition) {
    const std::string zip = TZipBuilder().Add("a.txt", "hello").Build();
    char path[] = "/tmp/solvanta_zip_XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, zip.data(), zip.size()), ssize_t(zip.size()));
    // Writing left the file position at the end, so reading from the current position would find
    // nothing.
    auto archive = TZipArchive::OpenFile(fd);
    EXPECT_EQ(ReadAll(*archive->OpenEntry("a.txt")), "hello");
    // The archive must be gone before the descriptor is probed, or the check would say nothing
    // about what its destructor does.
    archive.reset();
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR) >= 0, true) << "the caller's descriptor stays open";
    ::close(fd);
    ::unlink(path);
}

TEST(ZipArchive, RefusesWhatIsNoArchiveOrADamagedOne) {
    const std::string zip = TZipBuilder().Add("a.txt", std::string(300, 'a')).Build();
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Error;
    };
    // The end record is at least 22 bytes long, so losing 10 leaves it incomplete.
    std::string truncated = zip.substr(0, zip.size() - 10);
    std::string badData = zip;
    // The local header of 30 bytes and the 5-byte name come first, which puts index 40 among the
    // packed data.
    badData[40] ^= 0x55;  // inside the deflated bytes
    const Case cases[] = {
        {"text", "just some text, long enough to be looked at", "not a ZIP archive"},
        {"cut before its end record", truncated, "damaged"},
    };
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf([&] { TZipArchive::OpenMemory(Bytes(c.Bytes)); }).find(c.Error), std::string::npos) << c.Name;
    // The directory is untouched, so opening succeeds and the damage shows when the entry is read.
    auto archive = TZipArchive::OpenMemory(Bytes(badData));
    EXPECT_NE(ErrorOf([&] { archive->ReadEntry("a.txt", 1000); }), "");
}

// An entry that claims a small size and then expands far beyond its packed
// bytes is stopped once the ratio is exceeded, not read to its end.
TEST(ZipArchive, StopsAnEntryThatExpandsTooFar) {
    const std::string huge(std::size_t(64) << 20, '\0');
    const std::string zip = TZipBuilder().Add("bomb.xml", huge, true, 1000).Build();
    // Makes sure the test data itself exceeds the allowed ratio; otherwise the error expected
    // below would have no cause.
    ASSERT_LT(zip.size(), huge.size() / kMaxZipExpansionRatio);
    auto archive = TZipArchive::OpenMemory(Bytes(zip));
    auto stream = archive->OpenEntry("bomb.xml");
    EXPECT_NE(ErrorOf([&] {
                  std::vector<std::uint8_t> chunk(1 << 20);
                  // The loop ends by the exception from Read. Reading to the end instead would
                  // give an empty message and fail the check.
                  while (stream->Read(chunk) > 0) {
                  }
              }).find("expands too far"),
              std::string::npos);
}

TEST(ZipArchive, LooksLikeZip) {
    EXPECT_TRUE(LooksLikeZip(Bytes("PK\3\4rest")));
    // The explicit length gives exactly four bytes, the least that decides; this is the end
    // record's mark, with which an empty archive begins.
    EXPECT_TRUE(LooksLikeZip(Bytes(std::string("PK\5\6", 4))));
    EXPECT_FALSE(LooksLikeZip(Bytes("PK")));
    EXPECT_FALSE(LooksLikeZip(Bytes("{\\rtf1")));
}
