#include "formats/text_writer.h"

#include <algorithm>
#include <new>
#include <string>

#include "formats/text_special_chars.h"
#include "foundation/errors.h"
#include "formats/unicode_placement.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"
#include "platform/code_pages.h"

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

void AppendUtf8(std::string& out, char32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | ch >> 6);
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | ch >> 12);
        out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ch >> 18);
        out += static_cast<char>(0x80 | (ch >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (ch >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

// The font of every character position, from the font tags of the content;
// -1 for the special characters, which are written through ANSI.
std::vector<std::int32_t> FontsOfPositions(TParagraph& paragraph) {
    std::vector<std::int32_t> fonts;
    fonts.reserve(static_cast<std::size_t>(paragraph.PlainLength()));
    std::int32_t font = paragraph.GetCharFormatAt(0)[caFont];
    const TFlexibleString& content = paragraph.Content();
    for (std::int32_t at = 0; at < content.Length();) {
        if (content[at] == 0 && TagStartsAt(content.Data(), content.Length(), at)) {
            const TParTag tag = ReadTag(content.Data() + at);
            if (tag.Kind == caFont) font = tag.Value;
            if (IsCharacterTagKind(tag.Kind)) fonts.push_back(-1);
            at += kTagSize;
        } else {
            fonts.push_back(font);
            ++at;
        }
    }
    return fonts;
}

// Text bytes go through the encoding of their own font, special characters through ANSI.
void WriteUtf8Text(TParagraph& paragraph, std::int32_t from, std::int32_t to, bool singleLine, bool crLf,
                   TOutputBuffer& out) {
    const std::vector<std::int32_t> fonts = FontsOfPositions(paragraph);
    const std::uint8_t* text = paragraph.PlainText().Data();
    std::string utf8;
    for (std::int32_t i = from; i < to; ++i) {
        const std::uint8_t b = text[i];
        if (b >= 32) {
            const std::size_t at = static_cast<std::size_t>(i);
            AppendUtf8(utf8, UnicodeOfFontByte(b, at < fonts.size() ? fonts[at] : -1));
            continue;
        }
        if (const char32_t unicode = singleLine ? 0 : UnicodeOfSpecialChar(b)) {
            AppendUtf8(utf8, unicode);
            continue;
        }
        std::string_view special = TextOfSpecialChar(b, singleLine);
        if (special == "\r\n" && !crLf) special = "\n";
        for (const char c : special)
            AppendUtf8(utf8, DecodeByte(static_cast<std::uint8_t>(c), TFontManager::SystemDefaultCharSet()));
    }
    out.Write(utf8.data(), utf8.size());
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
    TDocument& document = context.Document;
    const TDocSavingOptions& options = context.Options;
    const TTextFileLayout& layout = context.TextLayout;
    if (layout.Utf8 && layout.ByteOrderMark && !options.ToMemory) context.Output.Write("\xEF\xBB\xBF", 3);
    const TDocPosition start = options.StartPos;
    const TDocPosition end = options.ToMemory ? options.EndPos : OneCharacterBack(document, options.EndPos);
    for (std::int32_t p = start.ParIndex; p <= end.ParIndex; ++p) {
        TParagraph& paragraph = document.GetParagraphs(p);
        const std::int32_t length = paragraph.PlainLength();
        const std::int32_t from = p == start.ParIndex ? std::clamp(start.CharIndex, 0, length) : 0;
        const std::int32_t to = p == end.ParIndex ? std::clamp(end.CharIndex, 0, length) : length;
        if (to > from && layout.Utf8)
            WriteUtf8Text(paragraph, from, to, options.SingleLine(), layout.CrLf, context.Output);
        else if (to > from)
            WritePlainText(paragraph.PlainText().Data() + from, to - from, options.SingleLine(), context.Output);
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
