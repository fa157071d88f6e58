#pragma once
// UTF-8 text into paragraph text. Characters of the ANSI code page go in as
// they are; others are written in a character set that holds them, as a run of
// the paragraph's font in that set, and the rest become "?".
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/byte_source.h"
#include "formats/text_file_layout.h"
#include "model/paragraph.h"

// The longest UTF-8 sequence.
inline constexpr std::size_t kUtf8LookAhead = 4;

class TUtf8TextDecoder {
public:
    TUtf8TextDecoder(TParagraph& paragraph, TTextFileLayout& layout);

    // Takes the byte-order mark at the start of the input, noting it in the layout.
    void SkipByteOrderMark(TByteSource& input);
    // Notes the first line end's kind; `bytes` start with a control byte.
    void NoteLineEnd(std::span<const std::uint8_t> bytes);
    // The reader went on to `paragraph`; a new one starts in the base font.
    void Follow(TParagraph& paragraph);

    // Takes the text at the start of `bytes` (which do not start with a control
    // byte); returns how many bytes it took.
    std::size_t Step(std::span<const std::uint8_t> bytes);
    bool LostData() const { return LostData_; }

private:
    void PutChar(char32_t ch);
    void PutByte(std::uint8_t byte, std::int32_t font);
    void SwitchFont(std::int32_t font);

    TParagraph* Paragraph_;
    TTextFileLayout& Layout_;
    std::int32_t BaseFont_;
    std::int32_t CurrentFont_;
    int AnsiCharSet_;
    bool LineEndSeen_ = false;
    bool LostData_ = false;
};
