/*
 * Extracts named streams from a compound file image in memory. The constructor reads the header,
 * the sector allocation table, the directory and the mini stream in that order, because each step
 * follows chains or sizes found by the ones before. After that the object is only read: a stream
 * is looked up by name among the root's entries and copied out through the main table or, when it
 * is small, the mini table. Sector numbers and sizes from the file are checked before they are
 * used, and a mismatch ends in an EGeneralError.
 */
#include "platform/compound_file.h"

#include <algorithm>
#include <limits>

#include "foundation/errors.h"
#include "platform/byte_reader.h"

namespace {

constexpr std::uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kEntrySize = 128;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kNoStream = 0xFFFFFFFF;
// SectorCount_ is capped at this value, so a number below SectorCount_ can never be one of the
// special marks such as kEndOfChain.
constexpr std::uint32_t kMaxRegularSector = 0xFFFFFFFA;
constexpr std::uint8_t kStreamEntry = 2;
constexpr std::uint8_t kRootEntry = 5;

char16_t FoldAscii(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

bool SameName(const std::u16string& stored, std::string_view wanted) {
    if (stored.size() != wanted.size()) return false;
    // Only ASCII letters are folded. Each wanted byte is widened to the character of the same
    // number, and the unsigned cast keeps bytes from 0x80 up from being sign-extended.
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (FoldAscii(stored[i]) != FoldAscii(char16_t(static_cast<unsigned char>(wanted[i])))) return false;
    return true;
}

// Marks each sector of a chain as it is visited, so that a chain running
// into itself (or into an earlier part of the same walk) is caught.
class TChainWalk {
public:
    // Holds a reference to the table, which must outlive the walk. The visited marks belong to
    // this walk alone, so another walk may pass the same sectors.
    TChainWalk(const std::vector<std::uint32_t>& table, std::uint32_t start, const char* what)
        : Table_(table), Seen_(table.size(), false), Next_(start), What_(what) {}

    bool AtEnd() const { return Next_ == kEndOfChain; }
    // Callers ask AtEnd() first, since the end mark would fail here as a number outside the table.
    // The range check must come before Seen_ is indexed. With the table {1, 0} and start 0,
    // sectors 0 and 1 are taken and the third call throws, so a walk takes no more sectors than
    // the table has entries.
    std::uint32_t Take() {
        if (Next_ >= Table_.size()) throw EGeneralError(std::string("Compound file: ") + What_ + " chain leaves the table");
        if (Seen_[Next_]) throw EGeneralError(std::string("Compound file: ") + What_ + " chain runs in a cycle");
        Seen_[Next_] = true;
        const std::uint32_t taken = Next_;
        Next_ = Table_[taken];
        return taken;
    }

private:
    const std::vector<std::uint32_t>& Table_;
    std::vector<bool> Seen_;
    std::uint32_t Next_;
    const char* What_;
};

}  // namespace

bool TCompoundFile::HasSignature(std::span<const std::uint8_t> head) {
    // The length is compared first, so a head shorter than eight bytes gives false and is not read
    // past its end.
    return head.size() >= sizeof kSignature && std::equal(std::begin(kSignature), std::end(kSignature), head.begin());
}

TCompoundFile::TCompoundFile(std::span<const std::uint8_t> data) : Data_(data) {
    ReadHeader();
    ReadFat();
    ReadDirectory();
    ReadMiniStream();
}

void TCompoundFile::Fail(const std::string& what) { throw EGeneralError("Compound file: " + what); }

void TCompoundFile::ReadHeader() {
    // The size check also covers the reads at fixed offsets below and the 109 table entries in
    // ReadFat, which end exactly at byte 512.
    if (Data_.size() < kHeaderSize || !HasSignature(Data_)) Fail("not a structured storage");
    if (PeekWord(Data_, 28) != 0xFFFE) Fail("unknown byte order");
    const std::uint16_t sectorShift = PeekWord(Data_, 30);
    const std::uint16_t miniShift = PeekWord(Data_, 32);
    if (sectorShift != 9 && sectorShift != 12) Fail("unknown sector size");
    if (miniShift != 6) Fail("unknown mini sector size");
    // A shift of 9 gives 512-byte sectors and 12 gives 4096; the mini shift of 6 gives 64.
    SectorSize_ = 1u << sectorShift;
    MiniSectorSize_ = 1u << miniShift;
    // A version 4 file keeps its header in a sector of its own.
    if (Data_.size() <= SectorSize_) Fail("holds no sectors");
    // Rounds up, so a partial last sector counts. With 512-byte sectors and 1300 bytes of data,
    // 1299 / 512 gives 2: one full sector and one of 276 bytes.
    SectorCount_ = std::uint32_t(std::min<std::uint64_t>((Data_.size() - SectorSize_ + SectorSize_ - 1) / SectorSize_,
                                                         kMaxRegularSector));
    FatSectors_ = PeekDWord(Data_, 44);
    FirstDirectory_ = PeekDWord(Data_, 48);
    MiniCutoff_ = PeekDWord(Data_, 56);
    FirstMiniFat_ = PeekDWord(Data_, 60);
    MiniFatSectors_ = PeekDWord(Data_, 64);
    FirstDifat_ = PeekDWord(Data_, 68);
    DifatSectors_ = PeekDWord(Data_, 72);
    // Bounds the count by the file's real size before ReadFat reserves memory from it.
    if (FatSectors_ == 0 || FatSectors_ > SectorCount_) Fail("allocation table size does not fit the file");
    if (MiniFatSectors_ > SectorCount_ || DifatSectors_ > SectorCount_) Fail("table sizes do not fit the file");
}

std::span<const std::uint8_t> TCompoundFile::Sector(std::uint32_t sector) const {
    if (sector >= SectorCount_) Fail("sector " + std::to_string(sector) + " lies outside the file");
    // The header takes up the first sector's room, so sector 0 starts one sector in and sector 2
    // of a 512-byte layout starts at 1536. The sum is done in 64 bits because the product can
    // exceed 32.
    const std::uint64_t at = (std::uint64_t(sector) + 1) * SectorSize_;
    // The last sector may be cut short by the writer; the missing bytes read as absent.
    return Data_.subspan(std::size_t(at), std::size_t(std::min<std::uint64_t>(SectorSize_, Data_.size() - at)));
}

void TCompoundFile::ReadFat() {
    std::vector<std::uint32_t> fatSectors;
    // Stops at the announced count, so header slots beyond it are not taken for sector numbers.
    for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < FatSectors_; ++i)
        fatSectors.push_back(PeekDWord(Data_, 76 + 4 * i));
    // Further FAT sector numbers sit in DIFAT sectors, each ending with the number of the next one.
    std::vector<bool> seen(SectorCount_, false);
    std::uint32_t difat = FirstDifat_;
    for (std::uint32_t n = 0; n < DifatSectors_ && fatSectors.size() < FatSectors_; ++n) {
        // The marks catch a chain that returns to an earlier sector, and the range test comes
        // first because it guards the index.
        if (difat >= SectorCount_ || seen[difat]) Fail("damaged DIFAT chain");
        seen[difat] = true;
        const auto bytes = Sector(difat);
        if (bytes.size() < SectorSize_) Fail("DIFAT sector cut short");
        // A 512-byte sector holds 128 numbers: 127 name FAT sectors and the last names the next
        // DIFAT sector.
        const std::size_t perSector = SectorSize_ / 4 - 1;
        for (std::size_t i = 0; i < perSector && fatSectors.size() < FatSectors_; ++i)
            fatSectors.push_back(PeekDWord(bytes, 4 * i));
        difat = PeekDWord(bytes, 4 * perSector);
    }
    if (fatSectors.size() < FatSectors_) Fail("allocation table is incomplete");
    Fat_.reserve(std::size_t(FatSectors_) * (SectorSize_ / 4));
    // The order of the list fixes the numbering, since a position in Fat_ is a sector number. With
    // 128 entries per sector, the entry of sector 130 is at index 2 of the second FAT sector.
    for (const std::uint32_t sector : fatSectors) {
        const auto bytes = Sector(sector);
        for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) Fat_.push_back(PeekDWord(bytes, i));
    }
}

// With a size the result has exactly that many bytes or the call throws; without one it runs to
// the end mark. A size of 0 returns empty without touching the chain.
std::vector<std::uint8_t> TCompoundFile::ReadChain(std::uint32_t start, std::optional<std::uint64_t> size) const {
    const std::uint64_t limit = std::uint64_t(SectorCount_) * SectorSize_;
    // Checked before the reserve below, so a false size cannot ask for more memory than the file's
    // sectors cover.
    if (size && *size > limit) Fail("stream is larger than the file");
    std::vector<std::uint8_t> bytes;
    if (size) bytes.reserve(std::size_t(*size));
    TChainWalk walk(Fat_, start, "sector");
    while (!size || bytes.size() < *size) {
        if (walk.AtEnd()) {
            if (!size) break;
            Fail("stream ends before its size");
        }
        const auto sector = Sector(walk.Take());
        const std::size_t wanted = size ? std::size_t(std::min<std::uint64_t>(sector.size(), *size - bytes.size()))
                                        : sector.size();
        // A shortened last sector is accepted only when the missing part is not needed. For a
        // 700-byte stream in 512-byte sectors the second sector must supply 188 bytes: one cut to
        // 200 will do, one cut to 100 fails.
        if (size && wanted < std::min<std::uint64_t>(SectorSize_, *size - bytes.size()))
            Fail("stream runs past the end of the file");
        bytes.insert(bytes.end(), sector.begin(), sector.begin() + std::ptrdiff_t(wanted));
    }
    return bytes;
}

void TCompoundFile::ReadDirectory() {
    const std::vector<std::uint8_t> directory = ReadChain(FirstDirectory_, std::nullopt);
    // Every entry is kept, whatever its type, because the sibling and child links are positions in
    // this list. Trailing bytes short of a full entry are ignored.
    for (std::size_t at = 0; at + kEntrySize <= directory.size(); at += kEntrySize) {
        const auto entry = std::span(directory).subspan(at, kEntrySize);
        TEntry e;
        // The stored length is in bytes and includes the closing zero, so a two-letter name has 6.
        // It is capped at the 64 bytes of the name field.
        const std::size_t nameBytes = std::min<std::size_t>(PeekWord(entry, 64), 64);
        for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
            const char16_t c = char16_t(PeekWord(entry, i));
            if (c == 0) break;
            e.Name.push_back(c);
        }
        e.Type = entry[66];
        e.Left = PeekDWord(entry, 68);
        e.Right = PeekDWord(entry, 72);
        e.Child = PeekDWord(entry, 76);
        e.Start = PeekDWord(entry, 116);
        // Version 3 files may leave garbage in the size's high half.
        e.Size = SectorSize_ == 512 ? PeekDWord(entry, 120)
                                    : (std::uint64_t(PeekDWord(entry, 124)) << 32 | PeekDWord(entry, 120));
        Entries_.push_back(std::move(e));
    }
    // ReadMiniStream and FindStream use entry 0 without further checks and rely on this one.
    if (Entries_.empty() || Entries_[0].Type != kRootEntry) Fail("no root storage");
}

void TCompoundFile::ReadMiniStream() {
    const TEntry& root = Entries_[0];
    // The root entry's own chain holds the data of all small streams. Without it MiniStream_ stays
    // empty, and ReadMiniChain then refuses any size above 0.
    if (root.Size == 0 || root.Start == kEndOfChain) return;
    MiniStream_ = ReadChain(root.Start, root.Size);
    if (MiniFatSectors_ == 0) return;
    const std::vector<std::uint8_t> table = ReadChain(FirstMiniFat_, std::nullopt);
    MiniFat_.reserve(table.size() / 4);
    for (std::size_t i = 0; i + 4 <= table.size(); i += 4) MiniFat_.push_back(PeekDWord(table, i));
}

std::vector<std::uint8_t> TCompoundFile::ReadMiniChain(std::uint32_t start, std::uint64_t size) const {
    if (size > MiniStream_.size()) Fail("stream is larger than the mini stream");
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t(size));
    TChainWalk walk(MiniFat_, start, "mini sector");
    while (bytes.size() < size) {
        if (walk.AtEnd()) Fail("stream ends before its size");
        // Mini sector numbers count from the start of the mini stream with no header before them,
        // so number 3 starts at byte 192.
        const std::uint64_t at = std::uint64_t(walk.Take()) * MiniSectorSize_;
        const std::uint64_t wanted = std::min<std::uint64_t>(MiniSectorSize_, size - bytes.size());
        // The mini table may have entries for more sectors than the mini stream holds, so a number
        // valid in the table can still point past the data.
        if (at + wanted > MiniStream_.size()) Fail("mini sector lies outside the mini stream");
        bytes.insert(bytes.end(), MiniStream_.begin() + std::ptrdiff_t(at),
                     MiniStream_.begin() + std::ptrdiff_t(at + wanted));
    }
    return bytes;
}

// The root's children form a tree through their siblings; every entry is
// visited at most once, whatever the links say.
std::int32_t TCompoundFile::FindStream(std::string_view name) const {
    std::vector<bool> seen(Entries_.size(), false);
    // Starts at the root's child and follows sibling links only. The child links of other entries
    // are not followed, so streams inside nested storages are not found.
    std::vector<std::uint32_t> pending{Entries_[0].Child};
    while (!pending.empty()) {
        const std::uint32_t index = pending.back();
        pending.pop_back();
        // Bad and repeated links are skipped instead of raising an error, so the rest of a damaged
        // tree can still be searched. Both sides are walked without relying on the sort order of
        // names.
        if (index == kNoStream || index >= Entries_.size() || seen[index]) continue;
        seen[index] = true;
        const TEntry& entry = Entries_[index];
        if (entry.Type == kStreamEntry && SameName(entry.Name, name)) return std::int32_t(index);
        pending.push_back(entry.Left);
        pending.push_back(entry.Right);
    }
    return -1;
}

std::optional<std::vector<std::uint8_t>> TCompoundFile::ReadStream(std::string_view name) const {
    return ReadStreamStart(name, std::numeric_limits<std::uint64_t>::max());
}

std::optional<std::vector<std::uint8_t>> TCompoundFile::ReadStreamStart(std::string_view name,
                                                                        std::uint64_t count) const {
    const std::int32_t index = FindStream(name);
    if (index < 0) return std::nullopt;
    const TEntry& entry = Entries_[std::size_t(index)];
    const std::uint64_t size = std::min(entry.Size, count);
    // An existing empty stream gives an empty vector, unlike a missing one, and its start sector
    // is not looked at.
    if (size == 0) return std::vector<std::uint8_t>{};
    // Where the stream lives depends on its whole size, not on how much of it is read.
    return entry.Size < MiniCutoff_ ? ReadMiniChain(entry.Start, size) : ReadChain(entry.Start, size);
}
