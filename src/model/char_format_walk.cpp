/*
 * Walks a paragraph's encoded content, where a nonzero byte is one character and a zero byte opens
 * a tag of kTagSize bytes, and reports characters with the formatting set by the tags before them.
 * Both walks keep a byte offset `at` apart from a character index: formatting tags move only the
 * offset, while tags that stand for a plain character move both.
 */
#include "model/char_format_walk.h"

#include <cstring>

#include "model/paragraph.h"
#include "model/paragraph_tags.h"

void ForEachCharFormat(TParagraph& paragraph, std::int32_t from, std::int32_t to,
                       const std::function<void(std::int32_t, const TCharFormatingState&)>& visit) {
    paragraph.NormaliseContent();
    const TFlexibleString& content = paragraph.Content();
    TCharFormatingState format = DefaultCharFormat();
    std::int32_t at = 0, index = 0;
    while (at < content.Length() && index < to) {
        if (content[at] != 0) {
            if (index >= from) visit(index, format);
            ++index;
            ++at;
            continue;
        }
        // A zero byte where TagStartsAt finds no tag ends the walk early, so ReadTag runs only at
        // a tag.
        if (!TagStartsAt(content.Data(), content.Length(), at)) break;
        const TParTag tag = ReadTag(content.Data() + at);
        if (IsFormattingTagKind(tag.Kind)) {
            format[tag.Kind] = tag.Value;
        } else if (PlainCodeOfTag(tag) != 0) {
            if (index >= from) visit(index, format);
            ++index;
        }
        at += kTagSize;
    }
}

void ForEachAttributeChange(TParagraph& paragraph, int attribute,
                            const std::function<void(std::int32_t, std::int32_t)>& visit) {
    paragraph.NormaliseContent();
    const TFlexibleString& content = paragraph.Content();
    const std::uint8_t* bytes = content.Data();
    const std::int32_t length = content.Length();
    std::int32_t value = DefaultCharFormat()[attribute];
    std::int32_t visited = kUndefinedAttribute;
    bool anyVisited = false;
    // A change is reported only once a character is reached, so of several tags in a row the last
    // one counts, and a change undone before the next character gives no visit.
    auto reach = [&](std::int32_t index) {
        if (anyVisited && visited == value) return;
        visit(index, value);
        visited = value;
        anyVisited = true;
    };
    std::int32_t at = 0, index = 0;
    while (at < length) {
        if (bytes[at] != 0) {
            // A run holds no tags, so one visit at its start is enough: 40 plain bytes move both
            // counters by 40.
            const void* tag = std::memchr(bytes + at, 0, static_cast<std::size_t>(length - at));
            const std::int32_t run = tag ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(tag) - bytes) - at
                                         : length - at;
            reach(index);
            index += run;
            at += run;
            continue;
        }
        if (!TagStartsAt(bytes, length, at)) break;
        const TParTag tag = ReadTag(bytes + at);
        if (tag.Kind == attribute) {
            value = tag.Value;
        } else if (!IsFormattingTagKind(tag.Kind) && PlainCodeOfTag(tag) != 0) {
            reach(index);
            ++index;
        }
        at += kTagSize;
    }
}
