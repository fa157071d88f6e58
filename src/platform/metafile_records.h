#pragma once
// Walking the records of Windows and enhanced metafiles held in memory. Every
// record's size is checked against the data before it is handed out, and
// every value read from a record is checked against the record, so no read
// ever leaves the metafile's bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/metafile_geometry.h"

// One record: its type (the function number of a Windows metafile record) and
// all of its bytes, the size and type fields included.
struct TMetaRecord {
    std::uint32_t Type = 0;
    std::span<const std::uint8_t> Bytes;
};

// A Windows metafile's records after its header (and the placeable header when
// there is one), up to the end record or the first record that does not fit.
std::vector<TMetaRecord> WindowsMetafileRecords(std::span<const std::uint8_t> data);
// The offset of the standard header: 22 after a placeable header, else 0.
std::size_t WindowsMetafileHeaderOffset(std::span<const std::uint8_t> data);

// An enhanced metafile's records from its header on, the same way.
std::vector<TMetaRecord> EnhancedMetafileRecords(std::span<const std::uint8_t> data);

// Bounded reading of one record; a read beyond it fails with EGeneralError,
// which skips the record.
class TRecordData {
public:
    explicit TRecordData(std::span<const std::uint8_t> bytes) : Bytes_(bytes) {}

    std::size_t Size() const { return Bytes_.size(); }
    bool Has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= Bytes_.size() && count <= Bytes_.size() - offset;
    }
    std::uint8_t U8(std::uint64_t at) const { return Span(at, 1)[0]; }
    std::uint16_t U16(std::uint64_t at) const;
    std::int16_t I16(std::uint64_t at) const { return std::int16_t(U16(at)); }
    std::uint32_t U32(std::uint64_t at) const;
    std::int32_t I32(std::uint64_t at) const { return std::int32_t(U32(at)); }
    float F32(std::uint64_t at) const;
    std::span<const std::uint8_t> Span(std::uint64_t at, std::uint64_t count) const;
    // Points of two 16-bit or two 32-bit values, x first.
    std::vector<TPointF> Points16(std::uint64_t at, std::uint64_t count) const;
    std::vector<TPointF> Points32(std::uint64_t at, std::uint64_t count) const;
    // Counts of a poly-polygon; fails when they add up to more than `available`.
    std::vector<int> Counts(std::uint64_t at, std::uint64_t count, bool wide, std::uint64_t available) const;

private:
    std::span<const std::uint8_t> Bytes_;
};

[[noreturn]] void RaiseShortRecord();
