/*
 * Splits a fragment stream into paragraph segments and writes the paragraph endings of such a
 * stream. The reader steps over whole tags and format records, so a 29 inside one is not taken for
 * a paragraph end. The writer leaves out a repeated format; the reader reports that as HasFormat
 * false, and its caller must carry the previous format on.
 */
#include "editing/fragment_stream.h"

#include "foundation/errors.h"
#include "model/paragraph_tags.h"

namespace {

constexpr const char* kReadWhere = "ReadFragmentSegments";

[[noreturn]] void RaiseMalformed(const char* where) {
    throw EGeneralError(std::string("Malformed fragment stream - ") + where);
}

// Reads each value lowest byte first, as EndParagraph writes it: 208, 2, 0, 0 gives 208 + 2 * 256
// = 720. The caller checks that the record is complete.
TParFormatingState ReadFormatRecord(const std::uint8_t* at) {
    TParFormatingState format;
    for (int i = 0; i < kParAttributeCount; ++i) {
        const std::uint8_t* p = at + 4 * i;
        format[i] = static_cast<std::int32_t>(std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                              std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
    }
    return format;
}

}  // namespace

std::int32_t ContentItemLength(const std::uint8_t* data, std::int32_t length, std::int32_t at, const char* where) {
    if (data[at] != 0) return 1;
    if (!TagStartsAt(data, length, at)) RaiseMalformed(where);
    return kTagSize;
}

std::vector<TFragmentSegment> ReadFragmentSegments(const TFlexibleString& stream) {
    std::vector<TFragmentSegment> segments;
    const std::uint8_t* data = stream.Data();
    const std::int32_t length = stream.Length();
    TFragmentSegment segment;
    std::int32_t at = 0;
    while (at < length) {
        if (data[at] != kFragmentParEnd) {
            at += ContentItemLength(data, length, at, kReadWhere);
            continue;
        }
        segment.End = at;
        segment.EndsParagraph = true;
        ++at;
        if (at < length && data[at] == kFragmentParFormat) {
            if (at + 1 + kParFormatRecordSize > length) RaiseMalformed(kReadWhere);
            segment.HasFormat = true;
            segment.Format = ReadFormatRecord(data + at + 1);
            at += 1 + kParFormatRecordSize;
        }
        segments.push_back(segment);
        // Starts clean, so that a format does not pass to the next segment.
        segment = TFragmentSegment{};
        segment.Begin = at;
    }
    // Added even for an empty stream, so there is always one segment more than paragraph breaks.
    segment.End = length;
    segments.push_back(segment);
    return segments;
}

std::int32_t FragmentParBreaks(const TFlexibleString& stream) {
    return static_cast<std::int32_t>(ReadFragmentSegments(stream).size()) - 1;
}

void TFragmentWriter::EndParagraph(const TParFormatingState& format, bool force) {
    Stream_.AppendByte(kFragmentParEnd);
    // HasWritten_ is needed because the initial Written_ could happen to equal the first format.
    if (!force && HasWritten_ && format == Written_) return;
    Stream_.AppendByte(kFragmentParFormat);
    for (int i = 0; i < kParAttributeCount; ++i) {
        const auto value = static_cast<std::uint32_t>(format[i]);
        for (int shift = 0; shift < 32; shift += 8) Stream_.AppendByte(static_cast<std::uint8_t>(value >> shift));
    }
    Written_ = format;
    HasWritten_ = true;
}
