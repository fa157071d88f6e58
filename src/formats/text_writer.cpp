#include "formats/text_writer.h"

#include <algorithm>
#include <new>
#include <string>

#include "foundation/errors.h"
#include "model/paragraph_tags.h"

namespace {

[[noreturn]] void RaiseInvalidCharacter(std::uint8_t b) {
    throw EGeneralError("Invalid character in paragraph (#" + std::to_string(b) + ")");
}

// What a plain-text code below 32 is written as; an empty result writes nothing.
std::string_view TextOfSpecialChar(std::uint8_t code, bool singleLine) {
    switch (code) {
    case scParagraphEnd:
    case scLineBreak: return singleLine ? " " : "\r\n";
    case scPageBreak: return singleLine ? " " : "\f";
    case scTab: return singleLine ? " " : "\t";
    case scPicture:
    case scObject:
    case scNonbreakingSpace: return " ";
    case scNonbreakingHyphen: return "-";
    case scLongDash: return singleLine ? "-" : "\x97";
    case scShortDash: return singleLine ? "-" : "\x96";
    case scOptionalHyphen: return singleLine ? "-" : "";
    default: RaiseInvalidCharacter(code);
    }
}

void WritePlainText(const std::uint8_t* text, std::int32_t length, bool singleLine, TOutputBuffer& out) {
    std::int32_t at = 0;
    while (at < length) {
        std::int32_t run = at;
        while (run < length && text[run] >= 32) ++run;
        out.Write(text + at, static_cast<std::size_t>(run - at));
        if (run == length) break;
        const std::string_view special = TextOfSpecialChar(text[run], singleLine);
        out.Write(special.data(), special.size());
        at = run + 1;
    }
}

// The position one character before `pos`, across a paragraph boundary.
TDocPosition OneCharacterBack(const TDocument& document, TDocPosition pos) {
    if (pos.CharIndex > 0) {
        --pos.CharIndex;
    } else if (pos.ParIndex > 0) {
        --pos.ParIndex;
        pos.CharIndex = std::max(0, document.GetParagraphs(pos.ParIndex).PlainLength() - 1);
    }
    return pos;
}

void WriteText(TSaveContext& context) {
    const TDocument& document = context.Document;
    const TDocSavingOptions& options = context.Options;
    const TDocPosition start = options.StartPos;
    const TDocPosition end = options.ToMemory ? options.EndPos : OneCharacterBack(document, options.EndPos);
    for (std::int32_t p = start.ParIndex; p <= end.ParIndex; ++p) {
        const TParagraph& paragraph = document.GetParagraphs(p);
        const std::int32_t length = paragraph.PlainLength();
        const std::int32_t from = p == start.ParIndex ? std::clamp(start.CharIndex, 0, length) : 0;
        const std::int32_t to = p == end.ParIndex ? std::clamp(end.CharIndex, 0, length) : length;
        if (to > from) WritePlainText(paragraph.PlainText().Data() + from, to - from, options.SingleLine(), context.Output);
        if (p < end.ParIndex && context.Progress) context.Progress(p - start.ParIndex + 1);
    }
    if (!context.Output.Flush()) throw EGeneralError(context.Output.WriteErrorMessage());
}

}  // namespace

int SaveText(TSaveContext& context) {
    try {
        WriteText(context);
        return 0;
    } catch (const std::bad_alloc&) {
        context.ErrorMessage = OutOfMemoryText();
    } catch (const std::exception& e) {
        context.ErrorMessage = e.what();
    }
    return 2;
}
