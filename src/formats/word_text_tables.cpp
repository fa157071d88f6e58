/*
 * Turns the raw bytes of a Word file's tables into runs and pieces that other code can look up by
 * position. For properties, a bin table gives page numbers, each page is cut from the main stream
 * and checked, and its entries become runs sorted by start for the searches in TWordPropertyRuns.
 * For text, the piece table is parsed into pieces whose byte ranges are checked against the stream
 * size. Damage that would lead a read out of bounds ends in an EGeneralError. The results hold
 * spans into the caller's buffers rather than copies, so those buffers must outlive them.
 */
#include "formats/word_text_tables.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/errors.h"
#include "formats/word_sprms.h"
#include "platform/byte_reader.h"

namespace {

constexpr std::size_t kPageSize = 512;
// The last byte of a page holds its entry count, so entries and property bytes must end before
// offset 511.
constexpr std::size_t kCountByte = kPageSize - 1;
constexpr std::uint32_t kCompressedFlag = 0x40000000;
constexpr std::uint8_t kPropertyGroup = 1;
constexpr std::uint8_t kPieceTable = 2;

[[noreturn]] void Fail(const std::string& what) { throw EGeneralError(what); }

// The page numbers a bin table lists, in the order of its positions, and those
// that follow the last listed up to the count the FIB gives.
std::vector<std::uint32_t> BinPages(TWordVersion version, std::span<const std::uint8_t> bins, TWordPageRange range) {
    const std::size_t pnSize = version == TWordVersion::Word97 ? 4 : 2;
    // A table of n pages holds n + 1 four-byte positions and then n page numbers. In Word 97, 20
    // bytes give (20 - 4) / 8 = 2 pages, whose numbers start at byte 12. Fewer than four bytes
    // list no page.
    const std::size_t count = bins.size() < 4 ? 0 : (bins.size() - 4) / (4 + pnSize);
    std::vector<std::uint32_t> pages;
    pages.reserve(std::max<std::size_t>(count, range.Count));
    const std::size_t at = (count + 1) * 4;
    for (std::size_t i = 0; i < count; ++i)
        pages.push_back(pnSize == 4 ? PeekDWord(bins, at + i * 4) & 0x3FFFFF : PeekWord(bins, at + i * 2));
    // With no page listed the numbering starts at the FIB's first page; otherwise it goes on from
    // the last one listed. Pages 7 and 9 with a count of 4 become 7, 9, 10, 11.
    for (std::uint32_t next = pages.empty() ? range.First : pages.back() + 1; pages.size() < range.Count; ++next)
        pages.push_back(next);
    return pages;
}

std::span<const std::uint8_t> Page(std::span<const std::uint8_t> stream, std::uint32_t page) {
    // The sum is done in 64 bits because a 32-bit page number times 512 could wrap and pass the
    // check.
    if ((std::uint64_t(page) + 1) * kPageSize > stream.size()) Fail("a property page lies outside the main stream");
    return stream.subspan(std::size_t(page) * kPageSize, kPageSize);
}

// Entries of a page: `count` positions plus one, then `entrySize` bytes each.
std::size_t EntryCount(std::span<const std::uint8_t> page, std::size_t entrySize) {
    const std::size_t count = page[kCountByte];
    // In a Word 97 paragraph page an entry takes 4 + 13 bytes, so 29 entries fit (497 bytes) and
    // 30 (514) are refused. After this check the callers may index positions and entries freely.
    if ((count + 1) * 4 + count * entrySize > kCountByte) Fail("a property page holds more entries than fit");
    return count;
}

std::span<const std::uint8_t> CharGrpprl(std::span<const std::uint8_t> page, std::size_t word) {
    // Offsets count two-byte words, and zero means that the run has no properties of its own. Word
    // 240 leads to byte 480, which holds the length of the sprms starting at byte 481.
    if (word == 0) return {};
    const std::size_t at = word * 2;
    if (at >= kCountByte || at + 1 + page[at] > kCountByte) Fail("character properties run past their page");
    return page.subspan(at + 1, page[at]);
}

// A paragraph's bytes: the style index, then its sprms.
std::span<const std::uint8_t> ParBytes(TWordVersion version, std::span<const std::uint8_t> page, std::size_t word) {
    if (word == 0) return {};
    std::size_t at = word * 2;
    // Both the count byte and the one after it must be readable, since the Word 97 form may use
    // the second as its count.
    if (at + 1 >= kCountByte) Fail("paragraph properties lie outside their page");
    std::size_t length = std::size_t(page[at]) * 2;
    ++at;
    if (version == TWordVersion::Word97) {
        // In Word 97 a nonzero count c stands for 2c - 1 bytes, and a zero count hands over to the
        // next byte, which counts whole words. So 5 gives 9 bytes, while 0 followed by 5 gives 10.
        if (length != 0) {
            --length;
        } else {
            length = std::size_t(page[at]) * 2;
            ++at;
        }
    }
    if (at + length > kCountByte) Fail("paragraph properties run past their page");
    return page.subspan(at, length);
}

// Pages list their runs in file order, and the bin tables their pages, but a
// damaged file need not.
TWordPropertyRuns Sorted(TWordPropertyRuns runs) {
    // Only the start is compared, and the sort is stable, so runs with the same start keep the
    // order of their pages.
    const auto byStart = [](const TWordPropertyRun& a, const TWordPropertyRun& b) { return a.Start < b.Start; };
    if (!std::is_sorted(runs.Runs.begin(), runs.Runs.end(), byStart))
        std::stable_sort(runs.Runs.begin(), runs.Runs.end(), byStart);
    return runs;
}

}  // namespace

const TWordPropertyRun* TWordPropertyRuns::Find(std::uint32_t fc) const {
    // Tries the remembered run and the one after it, which answers reading in file order without a
    // search.
    for (std::size_t i = Last_; i < Runs.size() && i < Last_ + 2; ++i)
        if (Runs[i].Start <= fc && fc < Runs[i].End) return &Runs[Last_ = i];
    // Finds the first run that ends after `fc`. Runs may leave gaps, so its start is checked too:
    // with [0, 10) and [20, 30), position 10 reaches the second run and yields null. A miss leaves
    // the remembered index alone.
    const auto it = std::upper_bound(Runs.begin(), Runs.end(), fc,
                                     [](std::uint32_t value, const TWordPropertyRun& run) { return value < run.End; });
    if (it == Runs.end() || it->Start > fc) return nullptr;
    Last_ = std::size_t(it - Runs.begin());
    return &*it;
}

std::uint32_t TWordPropertyRuns::NextStart(std::uint32_t fc) const {
    // The comparison is strict, so a run starting exactly at `fc` is passed over in favour of the
    // next.
    const auto it = std::upper_bound(Runs.begin(), Runs.end(), fc,
                                     [](std::uint32_t value, const TWordPropertyRun& run) { return value < run.Start; });
    return it != Runs.end() ? it->Start : std::numeric_limits<std::uint32_t>::max();
}

TWordPropertyRuns ReadCharRuns(TWordVersion version, std::span<const std::uint8_t> bins, TWordPageRange pages,
                               std::span<const std::uint8_t> stream) {
    TWordPropertyRuns runs;
    for (const std::uint32_t pn : BinPages(version, bins, pages)) {
        const auto page = Page(stream, pn);
        const std::size_t count = EntryCount(page, 1);
        for (std::size_t i = 0; i < count; ++i) {
            // A run ends where the next position begins, which is why a page holds one position
            // more than it has entries.
            const TWordPropertyRun run{PeekDWord(page, i * 4), PeekDWord(page, i * 4 + 4),
                                       CharGrpprl(page, page[(count + 1) * 4 + i]), 0};
            if (run.Start < run.End) runs.Runs.push_back(run);
        }
    }
    return Sorted(std::move(runs));
}

TWordPropertyRuns ReadParRuns(TWordVersion version, std::span<const std::uint8_t> bins, TWordPageRange pages,
                              std::span<const std::uint8_t> stream) {
    const std::size_t entrySize = version == TWordVersion::Word97 ? 13 : 7;
    TWordPropertyRuns runs;
    for (const std::uint32_t pn : BinPages(version, bins, pages)) {
        const auto page = Page(stream, pn);
        const std::size_t count = EntryCount(page, entrySize);
        for (std::size_t i = 0; i < count; ++i) {
            // Only the first byte of an entry, the word offset, is used; the rest is stepped over.
            const auto bytes = ParBytes(version, page, page[(count + 1) * 4 + i * entrySize]);
            TWordPropertyRun run{PeekDWord(page, i * 4), PeekDWord(page, i * 4 + 4), {}, 0};
            // Without room for a style index the run keeps style 0 and no sprms.
            if (bytes.size() >= 2) {
                run.Style = PeekWord(bytes, 0);
                run.Grpprl = bytes.subspan(2);
            }
            if (run.Start < run.End) runs.Runs.push_back(run);
        }
    }
    return Sorted(std::move(runs));
}

TWordPieceTable ReadPieceTable(TWordVersion version, std::span<const std::uint8_t> clx, std::size_t streamSize) {
    // Kept in file order, because a piece's modifier names its group by index.
    std::vector<std::span<const std::uint8_t>> groups;
    std::size_t at = 0;
    while (at < clx.size() && clx[at] == kPropertyGroup) {
        if (at + 3 > clx.size()) Fail("the piece table is damaged");
        const std::size_t length = PeekWord(clx, at + 1);
        if (at + 3 + length > clx.size()) Fail("a property group of the piece table runs past it");
        groups.push_back(clx.subspan(at + 3, length));
        at += 3 + length;
    }
    if (at + 5 > clx.size() || clx[at] != kPieceTable) Fail("the piece table is missing");
    const std::uint32_t length = PeekDWord(clx, at + 1);
    // The check above ensures at + 5 <= clx.size(), so the subtraction cannot wrap. Four bytes are
    // the least, for the closing position.
    if (length > clx.size() - at - 5 || length < 4) Fail("the piece table runs past its stream");
    const auto plc = clx.subspan(at + 5, length);
    const std::size_t count = (plc.size() - 4) / 12;
    TWordPieceTable table;
    table.Pieces.reserve(count);
    // The reserve is required: Modifier spans point into these elements, and a reallocation would
    // leave them dangling. A piece adds at most one element, so `count` suffices. For the same
    // reason the table may be moved but a copy's spans would still point into the original.
    table.SingleSprms.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        TWordPiece piece;
        piece.CpStart = PeekDWord(plc, i * 4);
        piece.CpEnd = PeekDWord(plc, i * 4 + 4);
        if (piece.CpEnd < piece.CpStart) Fail("the pieces are out of order");
        const std::size_t descriptor = (count + 1) * 4 + i * 8;
        std::uint32_t fc = PeekDWord(plc, descriptor + 2);
        piece.EightBit = version != TWordVersion::Word97 || (fc & kCompressedFlag) != 0;
        // Compressed text stores twice its byte position beside the flag: 0x40000800 becomes 0x800
        // / 2 = 0x400.
        if (version == TWordVersion::Word97 && piece.EightBit) fc = (fc & ~kCompressedFlag) / 2;
        piece.Fc = fc;
        const std::uint64_t bytes = std::uint64_t(piece.CpEnd - piece.CpStart) * (piece.EightBit ? 1 : 2);
        if (fc + bytes > streamSize) Fail("a piece of text lies outside the main stream");
        const std::uint16_t prm = PeekWord(plc, descriptor + 6);
        // An odd modifier is a group index shifted left by one, so 5 means group 2; an index past
        // the groups leaves the piece unmodified. An even one carries a single sprm, and none if
        // bits 1 to 7 are zero.
        if ((prm & 1) != 0) {
            if ((prm >> 1) < groups.size()) piece.Modifier = groups[prm >> 1];
        } else if ((prm >> 1 & 0x7F) != 0) {
            table.SingleSprms.push_back(SingleSprmOfModifier(prm));
            piece.Modifier = table.SingleSprms.back();
            piece.SingleSprm = true;
        }
        if (piece.CpStart < piece.CpEnd) table.Pieces.push_back(piece);
    }
    return table;
}

TWordPieceTable SinglePiece(std::uint32_t fcMin, std::uint32_t length, std::size_t streamSize) {
    // Added in 64 bits, so that a large start and length cannot wrap past the check.
    if (std::uint64_t(fcMin) + length > streamSize) Fail("the text lies outside the main stream");
    TWordPieceTable table;
    table.Pieces.push_back({0, length, fcMin, true, {}});
    return table;
}

std::span<const std::uint8_t> TableBytes(std::span<const std::uint8_t> stream, const TWordTablePlace& place,
                                         const char* what) {
    // The offset is tested first, so the subtraction cannot go below zero.
    if (place.Offset > stream.size() || place.Length > stream.size() - place.Offset)
        Fail(std::string(what) + " lies outside its stream");
    return stream.subspan(place.Offset, place.Length);
}
