/*
 * Writes a range of paragraphs as text to the output buffer. WriteText puts out the byte-order
 * mark, cuts the range to each paragraph and sends the piece either through WritePlainText or, for
 * UTF-8 and UTF-16, through one TUnicodeTextWriter that maps each byte to Unicode by its font.
 * Both ways use TextOfSpecialChar for codes below 32. Errors travel as exceptions up to SaveText,
 * which turns them into a message and the result 2.
 */
#include "formats/text_writer.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <unordered_map>

#include "formats/text_special_chars.h"
#include "formats/unicode_placement.h"
#include "formats/utf16_text.h"
#include "formats/utf8_encoding.h"
#include "foundation/errors.h"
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
    // Bytes 151 and 150, which SpecialCharOfByte reads back as the same dashes.
    case scLongDash: return singleLine ? "-" : "\x97";
    case scShortDash: return singleLine ? "-" : "\x96";
    case scOptionalHyphen: return singleLine ? "-" : "";
    default: RaiseInvalidCharacter(code);
    }
}

void WritePlainText(const std::uint8_t* text, std::int32_t length, bool singleLine, TOutputBuffer& out) {
    std::int32_t at = 0;
    while (at < length) {
        // Bytes from 32 up are copied in whole runs; a run is empty when two special codes follow
        // each other.
        std::int32_t run = at;
        while (run < length && text[run] >= 32) ++run;
        out.Write(text + at, static_cast<std::size_t>(run - at));
        if (run == length) break;
        const std::string_view special = TextOfSpecialChar(text[run], singleLine);
        out.Write(special.data(), special.size());
        at = run + 1;
    }
}

// The font of every character position, from the font tags of the content;
// -1 for the special characters, which are written through ANSI.
std::vector<std::int32_t> FontsOfPositions(TParagraph& paragraph) {
    // One entry for each position of the plain text: a font tag adds none, a character tag adds
    // one. A font tag for 3, then A and B, then a character tag give 3, 3, -1.
    std::vector<std::int32_t> fonts;
    fonts.reserve(static_cast<std::size_t>(paragraph.PlainLength()));
    std::int32_t font = paragraph.GetCharFormatAt(0)[caFont];
    const TFlexibleString& content = paragraph.Content();
    for (std::int32_t at = 0; at < content.Length();) {
        // A zero byte is taken as a tag only if TagStartsAt agrees; otherwise it counts as one
        // character, like other bytes.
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

// UTF-8 and UTF-16 text: text bytes go through the encoding of their own font,
// special characters through ANSI; UTF-16 is the UTF-8 text in other units.
class TUnicodeTextWriter {
public:
    TUnicodeTextWriter(const TTextFileLayout& layout, bool singleLine, TOutputBuffer& out)
        : Layout_(layout), SingleLine_(singleLine), Out_(out) {}

    void Write(TParagraph& paragraph, std::int32_t from, std::int32_t to) {
        // Built for the whole paragraph even when `from` is above 0, since its entries are indexed
        // from the paragraph's start.
        const std::vector<std::int32_t> fonts = FontsOfPositions(paragraph);
        const std::uint8_t* text = paragraph.PlainText().Data();
        Utf8_.clear();
        for (std::int32_t i = from; i < to; ++i) {
            const std::uint8_t b = text[i];
            if (b >= 32) {
                const std::size_t at = static_cast<std::size_t>(i);
                AppendUtf8(Utf8_, CharOf(b, at < fonts.size() ? fonts[at] : -1));
            } else {
                AppendSpecialChar(b);
            }
        }
        if (!Layout_.Utf16) {
            Out_.Write(Utf8_.data(), Utf8_.size());
            return;
        }
        const auto utf8 = std::span(reinterpret_cast<const std::uint8_t*>(Utf8_.data()), Utf8_.size());
        const std::string utf16 = Utf16FromUtf8(utf8, Layout_.BigEndian);
        Out_.Write(utf16.data(), utf16.size());
    }

private:
    void AppendSpecialChar(std::uint8_t code) {
        // On a single line the plain substitutes apply, so a nonbreaking space is written as an
        // ordinary one and not as U+00A0.
        if (const char32_t unicode = SingleLine_ ? 0 : UnicodeOfSpecialChar(code)) {
            AppendUtf8(Utf8_, unicode);
            return;
        }
        std::string_view special = TextOfSpecialChar(code, SingleLine_);
        // Paragraph ends and line breaks arrive here as CR LF; a layout without CrLf gets a bare
        // LF for both.
        if (special == "\r\n" && !Layout_.CrLf) special = "\n";
        // These bytes are in the ANSI set, hence font -1: under Windows-1252, 0x97 becomes U+2014.
        for (const char c : special) AppendUtf8(Utf8_, CharOf(static_cast<std::uint8_t>(c), -1));
    }

    // Each byte of each font is looked up once: the lookup goes through the font
    // manager and the code-page tables.
    char32_t CharOf(std::uint8_t byte, std::int32_t font) {
        // The null test matters on the first call, when Font_ is 0 and a byte of font 0 would
        // otherwise find no table. The pointer stays good as Known_ grows, because an
        // unordered_map does not move its elements.
        if (font != Font_ || Chars_ == nullptr) {
            Font_ = font;
            Chars_ = &Known_[font];
        }
        char32_t& known = (*Chars_)[byte];
        if (known == 0) known = UnicodeOfFontByte(byte, font);
        return known;
    }

    const TTextFileLayout& Layout_;
    const bool SingleLine_;
    TOutputBuffer& Out_;
    std::string Utf8_;
    std::unordered_map<std::int32_t, std::array<char32_t, 256>> Known_;  // 0: not looked up yet
    std::int32_t Font_ = 0;
    std::array<char32_t, 256>* Chars_ = nullptr;
};

// The position one character before `pos`, across a paragraph boundary.
TDocPosition OneCharacterBack(const TDocument& document, TDocPosition pos) {
    // The end of a range is exclusive, so one step back leaves out its last character. Position 0
    // of paragraph 3 becomes position 9 of paragraph 2 if that has 10 characters; the start of the
    // document stays where it is.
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
    if (layout.Utf16 && layout.ByteOrderMark && !options.ToMemory) {
        const std::string_view mark = Utf16ByteOrderMark(layout.BigEndian);
        context.Output.Write(mark.data(), mark.size());
    }
    const TDocPosition start = options.StartPos;
    const TDocPosition end = options.ToMemory ? options.EndPos : OneCharacterBack(document, options.EndPos);
    // One writer serves all paragraphs, so its table of looked-up characters is kept between them.
    TUnicodeTextWriter unicode(layout, options.SingleLine(), context.Output);
    for (std::int32_t p = start.ParIndex; p <= end.ParIndex; ++p) {
        TParagraph& paragraph = document.GetParagraphs(p);
        const std::int32_t length = paragraph.PlainLength();
        // When the range starts and ends in one paragraph, both limits apply; paragraphs in
        // between are written whole. Clamping keeps indexes beyond the text from being read.
        const std::int32_t from = p == start.ParIndex ? std::clamp(start.CharIndex, 0, length) : 0;
        const std::int32_t to = p == end.ParIndex ? std::clamp(end.CharIndex, 0, length) : length;
        if (to > from && (layout.Utf8 || layout.Utf16))
            unicode.Write(paragraph, from, to);
        else if (to > from)
            WritePlainText(paragraph.PlainText().Data() + from, to - from, options.SingleLine(), context.Output);
        // Counts finished paragraphs from 1; the last one makes no call.
        if (p < end.ParIndex && context.Progress) context.Progress(p - start.ParIndex + 1);
    }
    // A write error may first show when the buffer is emptied; without this check SaveText would
    // still return 0.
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
