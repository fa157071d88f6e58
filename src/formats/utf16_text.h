#pragma once
// UTF-16 text is read and written through UTF-8, which the text reader and writer
// handle: the input is turned into UTF-8 as it is read, the output back into UTF-16.
#include <cstdint>
#include <span>
#include <string>

#include "formats/byte_source.h"
#include "formats/text_file_layout.h"

class TUtf16ToUtf8Source final : public TByteSource {
public:
    // Takes the byte-order mark at the start of `input` and notes it in `layout`:
    // without one the text is taken as little endian.
    TUtf16ToUtf8Source(TByteSource& input, TTextFileLayout& layout);

    std::span<const std::uint8_t> Unread(std::size_t wanted) override;
    void Consume(std::size_t count) override;

private:
    // Decodes more of the input onto the end of the buffer; false at its end.
    bool DecodeMore();
    char32_t UnitAt(std::span<const std::uint8_t> bytes, std::size_t at) const;

    TByteSource& Input_;
    bool BigEndian_;
    std::string Utf8_;
    std::size_t Position_ = 0;
};

// The UTF-16 form of UTF-8 text that the text writer made (valid UTF-8).
std::string Utf16FromUtf8(std::span<const std::uint8_t> utf8, bool bigEndian);
// The byte-order mark of UTF-16 in that order.
std::string_view Utf16ByteOrderMark(bool bigEndian);
