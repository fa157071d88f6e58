/*
 * Decodes UTF-8 into the content buffer and character count that the reader owns. Step takes a run
 * of ASCII or one longer sequence; a decoded character becomes a special character tag, a byte in
 * the base font, a byte in another font that PlaceUnicodeChar names, or a question mark.
 * CurrentFont_ follows the last font tag in the buffer, so the reader must call ParagraphStarted
 * whenever it refills the buffer with the opening tags.
 */
#include "formats/utf8_text_decoder.h"

#include <limits>

#include "foundation/errors.h"

#include "formats/text_special_chars.h"
#include "formats/unicode_placement.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"

namespace {

constexpr std::size_t kMaxParagraphBytes = std::numeric_limits<std::int32_t>::max() - kTagSize;

// The font the paragraph's opening tags select, else the default one.
std::int32_t FontOfOpeningTags(const TFlexibleString& content) {
    FontManager();  // registers the built-in fonts the default format names
    std::int32_t font = DefaultCharFormat()[caFont];
    // Walks the tags at the front and stops at the first position that holds none; the last font
    // tag wins.
    for (std::int32_t at = 0; at + kTagSize <= content.Length(); at += kTagSize) {
        if (!TagStartsAt(content.Data(), content.Length(), at)) break;
        const TParTag tag = ReadTag(content.Data() + at);
        if (tag.Kind == caFont) font = tag.Value;
    }
    return font;
}

}  // namespace

std::size_t DecodeUtf8Sequence(std::span<const std::uint8_t> bytes, char32_t& ch) {
    const std::uint8_t lead = bytes[0];
    std::size_t length;
    char32_t min;
    // C0 and C1 could start only overlong forms, and F5 upwards only values beyond 0x10FFFF, so
    // they count as invalid leads.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80, ch = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800, ch = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000, ch = lead & 0x07;
    else return 0;
    if (bytes.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return 0;
        ch = ch << 6 | (bytes[i] & 0x3F);
    }
    // Catches what the lead byte lets through: E0 80 80 yields 0, below the minimum 0x800, and ED
    // A0 80 yields the surrogate 0xD800.
    if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return 0;
    return length;
}

TUtf8TextDecoder::TUtf8TextDecoder(std::vector<std::uint8_t>& content, std::int32_t& chars,
                                   const TFlexibleString& openingTags, TTextFileLayout& layout)
    : Content_(content),
      Chars_(chars),
      Layout_(layout),
      BaseFont_(FontOfOpeningTags(openingTags)),
      CurrentFont_(BaseFont_),
      AnsiCharSet_(TFontManager::SystemDefaultCharSet()) {}

void TUtf8TextDecoder::SkipByteOrderMark(TByteSource& input) {
    const auto head = input.Unread(3);
    Layout_.ByteOrderMark = head.size() >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF;
    if (Layout_.ByteOrderMark) input.Consume(3);
}

void TUtf8TextDecoder::NoteLineEnd(std::span<const std::uint8_t> bytes) {
    // The byte after a CR must be in the span, or a CR LF pair would be noted as a bare line end.
    if (LineEndSeen_ || (bytes[0] != '\r' && bytes[0] != '\n')) return;
    LineEndSeen_ = true;
    Layout_.CrLf = bytes[0] == '\r' && bytes.size() > 1 && bytes[1] == '\n';
}

std::size_t TUtf8TextDecoder::Step(std::span<const std::uint8_t> bytes) {
    if (bytes[0] < 0x80) {
        // The caller has ruled out a control byte in first place; the run ends at the next one, so
        // that the reader gets to see it.
        std::size_t run = 1;
        while (run < bytes.size() && bytes[run] >= 32 && bytes[run] < 0x80) ++run;
        SwitchFont(BaseFont_);
        Append(bytes.data(), run);
        return run;
    }
    char32_t ch = 0;
    const std::size_t length = DecodeUtf8Sequence(bytes, ch);
    if (length == 0) {
        LostData_ = true;
        PutByte('?', BaseFont_);
        // One byte is given up, not a whole sequence, so the text after it survives: E2 41 gives a
        // question mark and then A.
        return 1;
    }
    if (const std::uint8_t special = SpecialCharOfUnicode(ch)) PutSpecialChar(special);
    else PutChar(ch);
    return length;
}

void TUtf8TextDecoder::PutChar(char32_t ch) {
    const auto placed = PlaceUnicodeChar(ch, BaseFont_, AnsiCharSet_);
    if (!placed) {
        LostData_ = true;
        PutByte('?', BaseFont_);
    } else if (const std::uint8_t special = placed->Font == BaseFont_ ? SpecialCharOfByte(placed->Byte) : 0) {
        // In the base font, bytes such as 150 and 151 mean dashes and must be stored as tags:
        // under Windows-1252, U+2013 is placed as byte 150 and becomes scShortDash. In another
        // font the byte is kept as it is.
        PutSpecialChar(special);
    } else {
        PutByte(placed->Byte, placed->Font);
    }
}

void TUtf8TextDecoder::PutByte(std::uint8_t byte, std::int32_t font) {
    SwitchFont(font);
    Append(&byte, 1);
}

void TUtf8TextDecoder::SwitchFont(std::int32_t font) {
    if (font == CurrentFont_) return;
    AppendTag(caFont, font);
    CurrentFont_ = font;
}

void TUtf8TextDecoder::AppendTag(std::uint8_t kind, std::int32_t value) {
    TFlexibleString tag;
    tag.AppendTag(kind, value);
    if (static_cast<std::size_t>(kTagSize) > kMaxParagraphBytes - Content_.size()) throw EOutOfMemory();
    Content_.insert(Content_.end(), tag.Data(), tag.Data() + kTagSize);
}

// Text bytes, each one character.
void TUtf8TextDecoder::Append(const std::uint8_t* bytes, std::size_t count) {
    if (count > kMaxParagraphBytes - Content_.size()) throw EOutOfMemory();
    Content_.insert(Content_.end(), bytes, bytes + count);
    Chars_ += static_cast<std::int32_t>(count);
}

void TUtf8TextDecoder::PutSpecialChar(std::uint8_t code) {
    AppendTag(tkSpecialChar, code);
    // AppendTag leaves the count alone, as font tags need; this tag stands for a character.
    ++Chars_;
}
