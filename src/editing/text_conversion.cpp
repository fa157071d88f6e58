#include "editing/text_conversion.h"

#include <optional>
#include <vector>

#include "editing/change_applier.h"
#include "editing/content_edit.h"
#include "editing/format_characters.h"
#include "editing/fragment_stream.h"
#include "editing/operation_manager.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/char_format_walk.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"
#include "platform/case_mapping.h"
#include "platform/code_pages.h"

namespace {

constexpr std::int32_t kConversionNames = 440;

// A text character with what decides its case: the set of its font and its language.
struct TTextChar {
    std::uint8_t Byte = 0;
    int CharSet = kAnsiCharSet;
    std::int32_t Language = 0;
    char32_t Unicode = 0;  // 0 for a special character or a byte without one
};

std::vector<TTextChar> TextChars(TParagraph& paragraph) {
    std::vector<TTextChar> chars(static_cast<std::size_t>(paragraph.PlainLength()));
    const TFlexibleString& plain = paragraph.PlainText();
    ForEachCharFormat(paragraph, 0, paragraph.PlainLength(), [&](std::int32_t i, const TCharFormatingState& format) {
        TTextChar& c = chars[static_cast<std::size_t>(i)];
        c.Byte = plain[i];
        c.CharSet = FontManager().GetRegisteredFonts(format[caFont]).CharSet;
        c.Language = format[caLanguage];
        if (c.Byte >= ' ' && c.CharSet != kSymbolCharSet) {
            const char32_t u = DecodeByte(c.Byte, c.CharSet);
            c.Unicode = u == 0xFFFD ? 0 : u;
        }
    });
    return chars;
}

bool IsLetterChar(const TTextChar& c) { return c.Unicode != 0 && IsLetter(c.Unicode); }
bool IsSeparatorChar(const TTextChar& c) {
    return c.Unicode == 0 || !(IsLetter(c.Unicode) || (c.Unicode >= U'0' && c.Unicode <= U'9'));
}

// The byte of `c` in its own set after the case mapping; the byte stays when the set has no single byte for it.
std::uint8_t Cased(const TTextChar& c, bool upper) {
    if (c.Unicode == 0) return c.Byte;
    const char32_t mapped = upper ? UpperCaseInLanguage(c.Unicode, c.Language) : LowerCaseInLanguage(c.Unicode, c.Language);
    std::uint8_t byte = c.Byte;
    return mapped != c.Unicode && EncodeChar(mapped, c.CharSet, byte) ? byte : c.Byte;
}

struct TWord {
    std::size_t From = 0, To = 0;
    bool AllUpper = true;
};

// The words of the paragraph: runs of letters and digits.
std::vector<TWord> Words(const std::vector<TTextChar>& chars) {
    std::vector<TWord> words;
    for (std::size_t i = 0; i < chars.size();) {
        if (IsSeparatorChar(chars[i])) {
            ++i;
            continue;
        }
        TWord word{i, i, true};
        for (; word.To < chars.size() && !IsSeparatorChar(chars[word.To]); ++word.To)
            if (IsLetterChar(chars[word.To]) && !IsUpperCaseLetter(chars[word.To].Unicode)) word.AllUpper = false;
        words.push_back(word);
        i = word.To;
    }
    return words;
}

bool EndsSentence(const TTextChar& c) { return c.Byte == '.' || c.Byte == '!' || c.Byte == '?'; }

// Heading case capitalises every word; sentence case the first letter of each sentence.
// A word all in capitals (an acronym) stays as it is; later letters become small.
std::vector<std::uint8_t> TitleCased(const std::vector<TTextChar>& chars, bool heading) {
    std::vector<std::uint8_t> out(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) out[i] = chars[i].Byte;
    bool sentenceStart = true;
    std::size_t scanned = 0;
    for (const TWord& word : Words(chars)) {
        for (; scanned < word.From; ++scanned)
            if (EndsSentence(chars[scanned])) sentenceStart = true;
        scanned = word.To;
        if (word.AllUpper) {
            sentenceStart = false;
            continue;
        }
        for (std::size_t i = word.From; i < word.To; ++i) {
            if (!IsLetterChar(chars[i])) continue;
            const bool first = i == word.From;
            if (first && (heading || sentenceStart)) out[i] = Cased(chars[i], true);
            else if (!first) out[i] = Cased(chars[i], false);
        }
        sentenceStart = false;
    }
    return out;
}

// The byte of the character the key gives in the other layout, in the set the fonts switch to.
std::uint8_t Retyped(const TTextChar& c, const TConversionRule& rule) {
    if (c.Unicode == 0 || !rule.CharMap) return c.Byte;
    std::uint8_t byte = c.Byte;
    return EncodeChar(rule.CharMap(c.Unicode), rule.TargetCharSet, byte) ? byte : c.Byte;
}

std::vector<std::uint8_t> Converted(const std::vector<TTextChar>& chars, int kind, const TConversionRule& rule) {
    if (kind == ckSentenceCase || kind == ckHeadingCase) return TitleCased(chars, kind == ckHeadingCase);
    std::vector<std::uint8_t> out(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const TTextChar& c = chars[i];
        switch (kind) {
            case ckUpperCase: out[i] = Cased(c, true); break;
            case ckLowerCase: out[i] = Cased(c, false); break;
            case ckInvertCase: {
                const std::uint8_t lower = Cased(c, false);
                out[i] = lower != c.Byte ? lower : Cased(c, true);
                break;
            }
            case ckCodePage: out[i] = c.Byte >= ' ' && rule.ByteMap != nullptr ? (*rule.ByteMap)[c.Byte] : c.Byte; break;
            case ckKeyboardLayout: out[i] = Retyped(c, rule); break;
            default: out[i] = c.Byte;
        }
    }
    return out;
}

bool SwitchesFonts(int kind) { return kind == ckKeyboardLayout || kind == ckFontCharSet; }

// Appends content bytes from..to of the paragraph with each text byte replaced by its
// converted one and, with `charSet` set, each font by its variant in that set.
void AppendConverted(TFlexibleString& stream, const TParagraph& paragraph, std::int32_t fromByte, std::int32_t toByte,
                     const std::vector<std::uint8_t>& converted, std::optional<int> charSet) {
    const TFlexibleString& content = paragraph.Content();
    std::int32_t charIndex = CharsBeforeByte(content, fromByte);
    for (std::int32_t at = fromByte; at < toByte;) {
        const std::int32_t length = ContentItemLength(content.Data(), content.Length(), at, "ConvertText");
        if (length == 1) {
            stream.AppendByte(converted[static_cast<std::size_t>(charIndex++)]);
        } else if (charSet && content[at + 1] == caFont) {
            const TParTag tag = ReadTag(content.Data() + at);
            stream.AppendTag(caFont, FontManager().CharSetVariant(tag.Value, *charSet));
        } else {
            stream.AppendData(content.Data() + at, length);
            if (IsCharacterTagKind(content[at + 1])) ++charIndex;
        }
        at += length;
    }
}

// At the very end of the document the last paragraph mark stays out; an end after a
// paragraph's mark is the start of the next paragraph, one before it leaves the mark alone.
TEditPosition NormalisedEnd(const TDocument& doc, TEditPosition to) {
    const std::int32_t last = doc.ParagraphCount() - 1;
    const std::int32_t textLength = doc.GetParagraphs(to.Par).PlainLength() - 1;
    if (to.Par == last) return {last, std::min(to.Offset, textLength)};
    if (to.Offset > textLength) return {to.Par + 1, 0};
    return to;
}

}  // namespace

void ConvertText(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                 TEditPosition to, int kind, bool selectResult, const TConversionRule& rule) {
    TDocument& doc = context.Doc;
    to = NormalisedEnd(doc, to);
    if (from == to) {
        ShowError(FmtStr(2660, OperationName(kConversionNames + kind)));
        return;
    }
    const std::optional<int> fontSet = SwitchesFonts(kind) ? std::optional<int>(rule.TargetCharSet) : std::nullopt;
    TFlexibleString stream;
    TFragmentWriter writer(stream);
    for (std::int32_t par = from.Par; par <= to.Par; ++par) {
        TParagraph& paragraph = doc.GetParagraphs(par);
        // Reading the characters normalises the content, so its byte offsets are taken after.
        const std::vector<std::uint8_t> converted = Converted(TextChars(paragraph), kind, rule);
        const TFlexibleString& content = paragraph.Content();
        const bool first = par == from.Par;
        const bool last = par == to.Par;
        const std::int32_t fromByte = first ? InsertionByteOffset(content, from.Offset) : 0;
        // A paragraph that goes on takes its end mark along, as the stream's paragraphs must.
        const std::int32_t toByte = last ? InsertionByteOffset(content, to.Offset) : content.Length();
        if (first) {
            TCharFormatingState start = FormatAtByte(content, fromByte);
            if (fontSet) start[caFont] = FontManager().CharSetVariant(start[caFont], *fontSet);
            AppendFormatDifference(stream, TCharFormatingState::Undefined(), start);
        }
        AppendConverted(stream, paragraph, fromByte, toByte, converted, fontSet);
        if (!last) writer.EndParagraph(paragraph.ParFormat, false);
    }
    const int flags = efNotOwningObjects | efKeepEndFormat | (selectResult ? efSelectInserted : 0);
    const std::int32_t breaks = FragmentParBreaks(stream);

    ReplaceRange(context, &operation, summary, from, to, std::move(stream), flags, breaks);
    // Every character stays one character, so the converted text ends where the range did.
    if (kind != ckKeyboardLayout) return;
    TCharFormatingState language = TCharFormatingState::Undefined();
    language[caLanguage] = rule.TargetLanguage;
    FormatCharacterRange(context, operation, summary, from, to, language);
}
