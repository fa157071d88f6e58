#pragma once
// Byte-level helpers on encoded paragraph content shared by the steps.
#include <cstdint>

#include "foundation/flexible_string.h"
#include "model/char_format.h"

class TParagraph;

// Where text typed at character position `charIndex` goes: right after the
// item of the character before it, so that it takes that character's format;
// at 0, after the formatting tags in front of the first character.
std::int32_t InsertionByteOffset(const TFlexibleString& content, std::int32_t charIndex);
// Character positions produced by the content bytes 0..byteOffset-1.
std::int32_t CharsBeforeByte(const TFlexibleString& content, std::int32_t byteOffset);
// The character format in force at `byteOffset`: the defaults changed by every
// formatting tag in front of it.
TCharFormatingState FormatAtByte(const TFlexibleString& content, std::int32_t byteOffset);
// `start` changed by the formatting tags of `bytes`.
TCharFormatingState FormatAfter(TCharFormatingState start, const std::uint8_t* bytes, std::int32_t length);
// Appends a formatting tag for every defined attribute of `to` that differs from `from`.
void AppendFormatDifference(TFlexibleString& out, const TCharFormatingState& from, const TCharFormatingState& to);

// Paragraph content edits; the plain text is rebuilt.
void InsertIntoParagraph(TParagraph& paragraph, std::int32_t byteOffset, const std::uint8_t* bytes, std::int32_t length);
void DeleteFromParagraph(TParagraph& paragraph, std::int32_t byteOffset, std::int32_t length);
