#include "model/char_format_walk.h"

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
