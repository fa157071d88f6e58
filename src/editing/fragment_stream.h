#pragma once
// The fragment stream: encoded content of several paragraphs, byte 29 ending a
// paragraph, and 30 plus the 60-byte paragraph format directly after a 29 when
// that paragraph's format differs from the one written before. Tags and format
// records may hold the bytes 29 and 30 themselves, so the stream is only ever
// read item by item from its start.
#include <cstdint>
#include <vector>

#include "foundation/flexible_string.h"
#include "model/char_format.h"

inline constexpr std::uint8_t kFragmentParEnd = 29;
inline constexpr std::uint8_t kFragmentParFormat = 30;
inline constexpr std::int32_t kParFormatRecordSize = kParAttributeCount * 4;

// Length of the content item at `at`: 1 for a text byte, 8 for a tag. A
// truncated tag raises EGeneralError naming `where`.
std::int32_t ContentItemLength(const std::uint8_t* data, std::int32_t length, std::int32_t at, const char* where);

// One paragraph's part of a stream.
struct TFragmentSegment {
    std::int32_t Begin = 0;  // content bytes Begin..End-1 of the stream
    std::int32_t End = 0;
    bool EndsParagraph = false;  // a 29 follows; false only for the last segment
    bool HasFormat = false;
    TParFormatingState Format;
};

// The segments of a stream, the last one (the content after the last 29,
// possibly empty) included; a malformed stream raises EGeneralError.
std::vector<TFragmentSegment> ReadFragmentSegments(const TFlexibleString& stream);
std::int32_t FragmentParBreaks(const TFlexibleString& stream);

class TFragmentWriter {
public:
    explicit TFragmentWriter(TFlexibleString& stream) : Stream_(stream) {}

    void AppendContent(const std::uint8_t* bytes, std::int32_t length) { Stream_.AppendData(bytes, length); }
    void AppendContent(const TFlexibleString& bytes) { Stream_.Append(bytes); }
    // Ends the paragraph whose content was appended last; its format is
    // written when it differs from the last one written, or always with `force`.
    void EndParagraph(const TParFormatingState& format, bool force);

private:
    TFlexibleString& Stream_;
    bool HasWritten_ = false;
    TParFormatingState Written_;
};
