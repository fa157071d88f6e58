/*
 * Cuts a metafile into records and reads numbers out of one record at a time. Both walkers check
 * the size a record declares against the bytes left and stop at the first that does not fit,
 * keeping those before it. TRecordData then reads inside one record through Span, which throws
 * when the range is not there. Records only point into the caller's data, which must outlive them.
 */
#include "platform/metafile_records.h"

#include <cstring>

#include "foundation/errors.h"
#include "platform/byte_reader.h"

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kWindowsHeaderSize = 18;
constexpr std::uint32_t kEmfHeader = 1;
constexpr std::uint32_t kEmfEof = 14;

}  // namespace

void RaiseShortRecord() { throw EGeneralError("Metafile record too short for its contents"); }

std::size_t WindowsMetafileHeaderOffset(std::span<const std::uint8_t> data) {
    return data.size() >= kPlaceableSize && PeekDWord(data, 0) == kPlaceableKey ? kPlaceableSize : 0;
}

std::vector<TMetaRecord> WindowsMetafileRecords(std::span<const std::uint8_t> data) {
    std::vector<TMetaRecord> records;
    const std::size_t header = WindowsMetafileHeaderOffset(data);
    if (data.size() < header + kWindowsHeaderSize) return records;
    const std::size_t headerWords = PeekWord(data, header + 2);
    // The declared size counts 16-bit words, so 9 gives 18 bytes; a smaller value is raised to 18
    // to keep the walk out of the header.
    std::size_t at = header + std::max<std::size_t>(headerWords * 2, kWindowsHeaderSize);
    while (at + 6 <= data.size()) {
        // Sizes count words here too. Doubling in 64 bits keeps 0x80000003 from wrapping to 6,
        // which would pass the checks below.
        const std::uint64_t bytes = std::uint64_t(PeekDWord(data, at)) * 2;
        const std::uint16_t function = PeekWord(data, at + 4);
        // Six bytes hold the size and function fields, and a size of 0 would leave the walk
        // standing still. The end record, function 0, is not kept.
        if (function == 0 || bytes < 6 || bytes > data.size() - at) break;
        records.push_back({function, data.subspan(at, std::size_t(bytes))});
        at += std::size_t(bytes);
    }
    return records;
}

std::vector<TMetaRecord> EnhancedMetafileRecords(std::span<const std::uint8_t> data) {
    std::vector<TMetaRecord> records;
    std::size_t at = 0;
    while (at + 8 <= data.size()) {
        const std::uint32_t type = PeekDWord(data, at);
        const std::uint32_t bytes = PeekDWord(data, at + 4);
        if (bytes < 8 || bytes % 4 != 0 || bytes > data.size() - at) break;
        if (records.empty() && type != kEmfHeader) break;
        records.push_back({type, data.subspan(at, bytes)});
        // Unlike the Windows walk, this one keeps the end record, then reads nothing after it.
        if (type == kEmfEof) break;
        at += bytes;
    }
    return records;
}

std::span<const std::uint8_t> TRecordData::Span(std::uint64_t at, std::uint64_t count) const {
    if (!Has(at, count)) RaiseShortRecord();
    return Bytes_.subspan(std::size_t(at), std::size_t(count));
}

std::uint16_t TRecordData::U16(std::uint64_t at) const { return PeekWord(Span(at, 2), 0); }

std::uint32_t TRecordData::U32(std::uint64_t at) const { return PeekDWord(Span(at, 4), 0); }

float TRecordData::F32(std::uint64_t at) const {
    const std::uint32_t bits = U32(at);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::vector<TPointF> TRecordData::Points16(std::uint64_t at, std::uint64_t count) const {
    // Checked as a whole before the reserve, so a huge count fails without asking for the memory.
    Span(at, count * 4);
    std::vector<TPointF> points;
    points.reserve(std::size_t(count));
    for (std::uint64_t i = 0; i < count; ++i) points.push_back({double(I16(at + i * 4)), double(I16(at + i * 4 + 2))});
    return points;
}

std::vector<TPointF> TRecordData::Points32(std::uint64_t at, std::uint64_t count) const {
    Span(at, count * 8);
    std::vector<TPointF> points;
    points.reserve(std::size_t(count));
    for (std::uint64_t i = 0; i < count; ++i) points.push_back({double(I32(at + i * 8)), double(I32(at + i * 8 + 4))});
    return points;
}

std::vector<int> TRecordData::Counts(std::uint64_t at, std::uint64_t count, bool wide, std::uint64_t available) const {
    const std::uint64_t size = wide ? 4 : 2;
    Span(at, count * size);
    std::vector<int> counts;
    counts.reserve(std::size_t(count));
    std::uint64_t total = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t n = wide ? U32(at + i * size) : U16(at + i * size);
        total += n;
        // With 10 points available, counts of 4 and 7 fail at the second, when the total reaches
        // 11.
        if (total > available) RaiseShortRecord();
        counts.push_back(int(n));
    }
    return counts;
}
