/*
 * Checks the reader of OLE compound files against files built in memory. One sample with a large,
 * a small and an empty stream serves most tests; they read it whole, read only its start, or patch
 * single fields at known offsets of the format. Damage has to end in EGeneralError, and a looping
 * directory must not hang the search.
 */
#include "platform/compound_file.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "support/compound_file_builder.h"

namespace {

// Different seeds give the streams different contents, so data returned from the wrong stream
// fails the comparison.
std::vector<std::uint8_t> Pattern(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(seed + i * 7);
    return bytes;
}

// Streams under 4096 bytes live in the mini stream, so 5000 bytes take ordinary sectors and 700
// take mini sectors. The directory has the root as entry 0 and these streams as entries 1 to 3,
// which the patches below rely on.
TCompoundFileBuilder::TLayout SampleFile() {
    return TCompoundFileBuilder()
        .Stream("WordDocument", Pattern(5000, 1))
        .Stream("1Table", Pattern(700, 2))
        .Stream("Empty", {})
        .Build();
}

TEST(CompoundFile, ReadsStreamsFromSectorsAndFromTheMiniStream) {
    const auto layout = SampleFile();
    const TCompoundFile file(layout.Bytes);
    EXPECT_EQ(file.ReadStream("WordDocument"), Pattern(5000, 1));
    EXPECT_EQ(file.ReadStream("1table"), Pattern(700, 2));
    // An empty stream gives an empty vector, a missing one no value at all; callers can tell them
    // apart.
    EXPECT_EQ(file.ReadStream("Empty"), std::vector<std::uint8_t>{});
    EXPECT_FALSE(file.ReadStream("Data").has_value());
    EXPECT_TRUE(file.HasStream("WORDDOCUMENT"));
    EXPECT_TRUE(TCompoundFile::HasSignature(layout.Bytes));
}

TEST(CompoundFile, ReadsTheStartOfAStream) {
    const auto layout = SampleFile();
    const TCompoundFile file(layout.Bytes);
    const auto head = [](std::vector<std::uint8_t> bytes, std::size_t n) {
        bytes.resize(n);
        return bytes;
    };
    EXPECT_EQ(file.ReadStreamStart("WordDocument", 426), head(Pattern(5000, 1), 426));
    EXPECT_EQ(file.ReadStreamStart("1Table", 100), head(Pattern(700, 2), 100));
    // Asking for more than the stream holds gives the whole stream, here 700 bytes, and is no
    // error.
    EXPECT_EQ(file.ReadStreamStart("1Table", 5000), Pattern(700, 2));
    EXPECT_FALSE(file.ReadStreamStart("Data", 10).has_value());
}

// Each case damages the sample file in one place; reading must fail cleanly.
struct TDamage {
    const char* Name;
    void (*Apply)(TCompoundFileBuilder::TLayout&);
};

// Writes the value low byte first, as the format stores it: 90000 (0x15F90) becomes 90 5F 01 00.
// The four bytes must already exist.
void PatchU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
}

// The header fills the first 512 bytes, so sector n starts at (n + 1) * 512. Within a 128-byte
// entry, offset 72 holds the right sibling, 116 the start sector and 120 the size.
std::size_t DirectoryEntry(const TCompoundFileBuilder::TLayout& l, std::size_t entry) {
    return (l.DirectorySector + 1) * 512 + entry * 128;
}

// The 5000-byte stream needs ten sectors, so an end mark (0xFFFFFFFE) in its first table entry
// leaves it far too short. Offset 44 of the header is the count of allocation table sectors.
const TDamage kDamages[] = {
    {"sector chain into itself",
     [](auto& l) { PatchU32(l.Bytes, TCompoundFileBuilder::FatEntryOffset(l, l.Starts[0] + 3), l.Starts[0]); }},
    {"sector chain outside the file",
     [](auto& l) { PatchU32(l.Bytes, TCompoundFileBuilder::FatEntryOffset(l, l.Starts[0]), 90000); }},
    {"chain ends before the size",
     [](auto& l) { PatchU32(l.Bytes, TCompoundFileBuilder::FatEntryOffset(l, l.Starts[0]), 0xFFFFFFFE); }},
    {"stream larger than the file", [](auto& l) { PatchU32(l.Bytes, DirectoryEntry(l, 1) + 120, 0x7FFFFFF0); }},
    {"file cut short", [](auto& l) { l.Bytes.resize(l.Bytes.size() - 700); }},
    {"mini stream entry outside it", [](auto& l) { PatchU32(l.Bytes, DirectoryEntry(l, 2) + 116, 5000); }},
    {"allocation table larger than the file", [](auto& l) { PatchU32(l.Bytes, 44, 100000); }},
};

TEST(CompoundFile, DamagedChainsAndSizesFail) {
    for (const auto& damage : kDamages) {
        auto layout = SampleFile();
        damage.Apply(layout);
        // Construction and both reads stand inside the check because the damage may surface at any
        // of these steps.
        EXPECT_THROW(
            {
                const TCompoundFile file(layout.Bytes);
                (void)file.ReadStream("WordDocument");
                (void)file.ReadStream("1Table");
            },
            EGeneralError)
            << damage.Name;
    }
}

TEST(CompoundFile, SiblingLoopsEndTheSearch) {
    auto layout = SampleFile();
    // The last stream's right sibling leads back to the first.
    PatchU32(layout.Bytes, DirectoryEntry(layout, 3) + 72, 1);
    const TCompoundFile file(layout.Bytes);
    EXPECT_FALSE(file.HasStream("Data"));
    EXPECT_TRUE(file.HasStream("Empty"));
}

TEST(CompoundFile, OtherDataIsNoStorage) {
    const std::vector<std::uint8_t> text(1024, 'a');
    EXPECT_FALSE(TCompoundFile::HasSignature(text));
    EXPECT_THROW(TCompoundFile{text}, EGeneralError);
    // The signature is intact here, but the sectors that the header points to are gone, so
    // construction itself must fail.
    auto header = SampleFile().Bytes;
    header.resize(512);
    EXPECT_THROW(TCompoundFile{header}, EGeneralError);
}

}  // namespace
