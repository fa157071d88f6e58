#pragma once
// UTF-8 text into paragraph text. Characters of the ANSI code page go in as
// they are; others are written in a character set that holds them, as a run of
// the paragraph's font in that set, and the rest become "?".
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/byte_source.h"
#include "formats/text_file_layout.h"
#include <vector>

#include "foundation/flexible_string.h"

// The longest UTF-8 sequence.
inline constexpr std::size_t kUtf8LookAhead = 4;

// The character of a valid sequence at the start of `bytes` and its length; 0 when invalid.
std::size_t DecodeUtf8Sequence(std::span<const std::uint8_t> bytes, char32_t& ch);

class TUtf8TextDecoder {
public:
    // Appends to the encoded `content` of the paragraph being read and counts
    // its characters in `chars`; every paragraph opens with `openingTags`.
    TUtf8TextDecoder(std::vector<std::uint8_t>& content, std::int32_t& chars, const TFlexibleString& openingTags,
                     TTextFileLayout& layout);

    // Takes the byte-order mark at the start of the input, noting it in the layout.
    void SkipByteOrderMark(TByteSource& input);
    // Notes the first line end's kind; `bytes` start with a control byte.
    void NoteLineEnd(std::span<const std::uint8_t> bytes);
    // The reader went on to a new paragraph, which starts in the base font.
    void ParagraphStarted() { CurrentFont_ = BaseFont_; }

    // Takes the text at the start of `bytes` (which do not start with a control
    // byte); returns how many bytes it took.
    std::size_t Step(std::span<const std::uint8_t> bytes);
    bool LostData() const { return LostData_; }

private:
    void PutChar(char32_t ch);
    void PutSpecialChar(std::uint8_t code);
    void PutByte(std::uint8_t byte, std::int32_t font);
    void SwitchFont(std::int32_t font);
    void AppendTag(std::uint8_t kind, std::int32_t value);
    void Append(const std::uint8_t* bytes, std::size_t count);

    std::vector<std::uint8_t>& Content_;
    std::int32_t& Chars_;
    TTextFileLayout& Layout_;
    std::int32_t BaseFont_;
    std::int32_t CurrentFont_;
    int AnsiCharSet_;
    bool LineEndSeen_ = false;
    bool LostData_ = false;
};
