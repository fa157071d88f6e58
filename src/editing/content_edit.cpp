/*
 * Translates between character positions and byte offsets in encoded paragraph content, and reads
 * or writes the formatting carried there. Content is a row of items, either a character byte or a
 * tag starting with a zero byte, so the functions step item by item from the front.
 */
#include "editing/content_edit.h"

#include "editing/fragment_stream.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"

namespace {
constexpr const char* kWhere = "content edit";

// A tag counts as a character only when it has a plain code; formatting tags take no position.
bool ProducesChar(const std::uint8_t* data, std::int32_t at) {
    return data[at] != 0 || PlainCodeOfTag(ReadTag(data + at)) != 0;
}
}  // namespace

std::int32_t InsertionByteOffset(const TFlexibleString& content, std::int32_t charIndex) {
    const std::uint8_t* data = content.Data();
    const std::int32_t length = content.Length();
    std::int32_t at = 0, chars = 0;
    while (at < length) {
        const std::int32_t item = ContentItemLength(data, length, at, kWhere);
        const bool isChar = ProducesChar(data, at);
        // For a tag, 'a', a tag and 'b', index 0 gives the offset of 'a' and index 1 the offset
        // right behind it, before the second tag.
        if (charIndex <= 0 && isChar) return at;
        at += item;
        if (isChar && ++chars == charIndex) return at;
    }
    // Reached when the index lies past the last character or the content has no characters at all.
    return length;
}

std::int32_t CharsBeforeByte(const TFlexibleString& content, std::int32_t byteOffset) {
    const std::uint8_t* data = content.Data();
    std::int32_t at = 0, chars = 0;
    while (at < byteOffset) {
        if (ProducesChar(data, at)) ++chars;
        at += ContentItemLength(data, content.Length(), at, kWhere);
    }
    return chars;
}

TCharFormatingState FormatAfter(TCharFormatingState state, const std::uint8_t* bytes, std::int32_t length) {
    std::int32_t at = 0;
    while (at < length) {
        if (bytes[at] == 0) {
            const TParTag tag = ReadTag(bytes + at);
            // A later tag of the same kind overrides an earlier one.
            if (IsFormattingTagKind(tag.Kind)) state[tag.Kind] = tag.Value;
        }
        at += ContentItemLength(bytes, length, at, kWhere);
    }
    return state;
}

TCharFormatingState FormatAtByte(const TFlexibleString& content, std::int32_t byteOffset) {
    return FormatAfter(DefaultCharFormat(), content.Data(), byteOffset);
}

void AppendFormatDifference(TFlexibleString& out, const TCharFormatingState& from, const TCharFormatingState& to) {
    // Attribute numbers serve directly as tag kinds.
    for (int k = 0; k < kCharAttributeCount; ++k)
        if (to.IsDefined(k) && to[k] != from[k]) out.AppendTag(static_cast<std::uint16_t>(k), to[k]);
}

void InsertIntoParagraph(TParagraph& paragraph, std::int32_t byteOffset, const std::uint8_t* bytes,
                         std::int32_t length) {
    if (length <= 0) return;
    TFlexibleString content = paragraph.Content();
    content.Insert(bytes, length, byteOffset);
    paragraph.SetContent(content);
}

void DeleteFromParagraph(TParagraph& paragraph, std::int32_t byteOffset, std::int32_t length) {
    if (length <= 0) return;
    // The edit is made on a copy and handed back through SetContent, which keeps the plain text in
    // step.
    TFlexibleString content = paragraph.Content();
    content.Delete(byteOffset, length);
    paragraph.SetContent(content);
}
