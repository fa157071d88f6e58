/*
 * Finds a pattern in a document, forwards or backwards, and extracts paragraph text as UTF-8. Each
 * paragraph is first turned into a TSearchText, which keeps raw bytes beside their Unicode
 * characters, so that control codes are compared as bytes and letters as characters. FindText then
 * chooses between two searches: Within tries every offset of a paragraph for a pattern without
 * paragraph parts, and Across ties the pattern's parts to successive paragraphs. Offsets in
 * matches are plain-text byte indexes, with the paragraph mark counted.
 */
#include "tools/text_search.h"

#include <algorithm>
#include <vector>

#include "foundation/char_classes.h"
#include "formats/unicode_placement.h"
#include "model/char_format_walk.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "platform/char_tests.h"

namespace {

// One paragraph's characters as the matching compares them: the plain-text
// bytes, and each byte's character through the font it is written in.
class TSearchText {
public:
    explicit TSearchText(TParagraph& paragraph) {
        const TFlexibleString& plain = paragraph.PlainText();
        Bytes_.assign(plain.Data(), plain.Data() + plain.Length());
        Chars_.resize(Bytes_.size());
        std::int32_t font = -1;
        std::size_t at = 0;
        // Decodes the bytes not yet done, up to `until`, in the font current so far. Control codes
        // keep their own value, whatever the font.
        const auto fill = [this, &font, &at](std::size_t until) {
            for (; at < until && at < Bytes_.size(); ++at)
                Chars_[at] = Bytes_[at] < 32 ? Bytes_[at] : UnicodeOfFontByte(Bytes_[at], font);
        };
        // A change at index 5 first decodes the bytes before 5 in the old font, and only then
        // switches. The order matters, as does the last call below, which decodes the run after
        // the final change.
        ForEachAttributeChange(paragraph, caFont, [&](std::int32_t index, std::int32_t value) {
            fill(static_cast<std::size_t>(index));
            font = value;
        });
        fill(Bytes_.size());
    }
    std::int32_t Length() const { return static_cast<std::int32_t>(Bytes_.size()); }
    std::uint8_t Byte(std::int32_t i) const { return Bytes_[static_cast<std::size_t>(i)]; }
    char32_t Char(std::int32_t i) const { return Chars_[static_cast<std::size_t>(i)]; }
    bool IsSeparator(std::int32_t i) const { return CharClasses().WordSeparators[Byte(i)]; }

private:
    std::vector<std::uint8_t> Bytes_;
    std::vector<char32_t> Chars_;
};

bool CharMatches(char32_t p, const TSearchText& text, std::int32_t i, bool caseSensitive) {
    const std::uint8_t byte = text.Byte(i);
    const char32_t t = text.Char(i);
    switch (p) {
        // Neither an optional hyphen nor the paragraph mark is a character of the text.
        case kPatternAnyChar: return byte != scOptionalHyphen && byte != scParagraphEnd;
        case kPatternAnyDigit: return t >= U'0' && t <= U'9';
        case kPatternAnyLetter: return byte >= 32 && IsLetterCodePoint(t);
        default: break;
    }
    // A control code matches only the same control byte. Without this test, case folding and font
    // decoding would be applied to codes that are not letters.
    if (p < 32 || byte < 32) return p == byte;
    return caseSensitive ? p == t : FoldCase(p) == FoldCase(t);
}

// The length of text matched from `at` on, or -1. An optional hyphen the
// pattern does not name is passed over once something has matched.
std::int32_t MatchForward(std::u32string_view part, const TSearchText& text, std::int32_t at, bool caseSensitive) {
    // The pattern "ab" matches "a", optional hyphen, "b" with length 3. The pattern is tried
    // before the hyphen is skipped, so a hyphen it names is still matched, and a match never
    // begins on a skipped one.
    std::int32_t t = at;
    for (std::size_t p = 0; p < part.size();) {
        if (t >= text.Length()) return -1;
        if (CharMatches(part[p], text, t, caseSensitive)) {
            ++p, ++t;
        } else if (p > 0 && text.Byte(t) == scOptionalHyphen) {
            ++t;
        } else {
            return -1;
        }
    }
    return t - at;
}

// The length of text matched ending at the paragraph's end (its mark
// included), or -1; optional hyphens are passed over anywhere.
std::int32_t MatchBackward(std::u32string_view part, const TSearchText& text, bool caseSensitive) {
    // Runs from the end towards the start. For a four-character paragraph text plus its mark, a
    // part of two characters and the mark takes t from 5 to 2 and returns 3.
    std::int32_t t = text.Length();
    for (std::size_t p = part.size(); p > 0;) {
        if (t <= 0) return -1;
        if (CharMatches(part[p - 1], text, t - 1, caseSensitive)) {
            --p, --t;
        } else if (text.Byte(t - 1) == scOptionalHyphen) {
            --t;
        } else {
            return -1;
        }
    }
    return text.Length() - t;
}

bool WordStartsAt(const TSearchText& text, std::int32_t at) { return at == 0 || text.IsSeparator(at - 1); }
// The mark's own index, or anything past it, counts as a word end, so the mark need not be a
// separator.
bool WordEndsAt(const TSearchText& text, std::int32_t at) {
    return at >= text.Length() - 1 || text.IsSeparator(at);
}

class TSearch {
public:
    TSearch(TDocument& doc, const TFindPattern& pattern, std::uint8_t flags)
        : Doc_(doc), Pattern_(pattern), CaseSensitive_((flags & ftCaseSensitive) != 0),
          WholeWords_((flags & ftWholeWords) != 0), Backward_((flags & ftBackward) != 0) {}

    // Each offset is tried with a forward match even when searching backwards; only the order of
    // the offsets changes, so a match's start always comes before its end.
    std::optional<TTextMatch> Within(std::int32_t startPar, std::int32_t startOffset) const {
        const std::u32string_view part = Pattern_.Decoded();
        const auto length = static_cast<std::int32_t>(part.size());
        const std::int32_t step = Backward_ ? -1 : 1;
        for (std::int32_t par = startPar; par >= 0 && par < Doc_.ParagraphCount(); par += step) {
            const TSearchText text(Doc_.GetParagraphs(par));
            std::int32_t offset = par == startPar ? startOffset : (Backward_ ? text.Length() - 2 : 0);
            // The pattern must fit: with length 10 and a pattern of 3, the last offset tried is 7.
            // A pattern longer than the paragraph makes the offset negative and the loop is
            // skipped. Passed-over hyphens can only lengthen a match, so the test on the pattern's
            // length loses nothing.
            if (Backward_) offset = std::min(offset, text.Length() - length);
            for (; offset >= 0 && offset + length <= text.Length(); offset += step) {
                const std::int32_t matched = MatchForward(part, text, offset, CaseSensitive_);
                if (matched < 0) continue;
                if (WholeWords_ && !(WordStartsAt(text, offset) && WordEndsAt(text, offset + matched))) continue;
                return TTextMatch{par, offset, par, offset + matched};
            }
        }
        return std::nullopt;
    }

    std::optional<TTextMatch> Across(std::int32_t startPar, std::int32_t startOffset) const {
        const std::int32_t step = Backward_ ? -1 : 1;
        for (std::int32_t par = startPar; par >= 0 && par < Doc_.ParagraphCount(); par += step) {
            std::optional<TTextMatch> match = AcrossFrom(par);
            if (!match) continue;
            // The start offset limits only the first paragraph searched. A match is tied to its
            // paragraph's end, so there is no other candidate in it and the search moves on.
            if (par == startPar && (Backward_ ? match->StartOffset > startOffset : match->StartOffset < startOffset))
                continue;
            return match;
        }
        return std::nullopt;
    }

private:
    // The pattern's first part ends paragraph `par`, the middle parts fill the
    // paragraphs after it and the last part begins the next one.
    std::optional<TTextMatch> AcrossFrom(std::int32_t par) const {
        const std::int32_t parts = Pattern_.DecodedParCount();
        const TSearchText first(Doc_.GetParagraphs(par));
        const std::int32_t firstLength = MatchBackward(Pattern_.Part(0), first, CaseSensitive_);
        if (firstLength < 0) return std::nullopt;
        const std::int32_t start = first.Length() - firstLength;
        if (WholeWords_ && !WordStartsAt(first, start)) return std::nullopt;
        // The end is provisional; each later part that matches moves it into its own paragraph.
        TTextMatch match{par, start, par, first.Length()};
        for (std::int32_t i = 1; i < parts; ++i) {
            const std::int32_t next = par + i;
            if (next >= Doc_.ParagraphCount()) return std::nullopt;
            const TSearchText text(Doc_.GetParagraphs(next));
            const std::int32_t matched = MatchForward(Pattern_.Part(i), text, 0, CaseSensitive_);
            if (matched < 0) return std::nullopt;
            const bool last = i == parts - 1;
            // A middle part has to take its paragraph whole, mark included, or the following part
            // would not continue the match.
            if (!last && matched != text.Length()) return std::nullopt;
            if (last && WholeWords_ && !WordEndsAt(text, matched)) return std::nullopt;
            match.EndPar = next;
            match.EndOffset = matched;
        }
        return match;
    }

    TDocument& Doc_;
    const TFindPattern& Pattern_;
    bool CaseSensitive_, WholeWords_, Backward_;
};

}  // namespace

std::optional<TTextMatch> FindText(TDocument& doc, const TFindPattern& pattern, std::uint8_t flags,
                                   std::int32_t startPar, std::int32_t startOffset) {
    // An empty part would match with length 0 at the first offset tried.
    if (pattern.IsEmpty()) return std::nullopt;
    const TSearch search(doc, pattern, flags);
    return pattern.DecodedParCount() == 0 ? search.Within(startPar, startOffset) : search.Across(startPar, startOffset);
}

// The range is clamped to the paragraph, and bytes below 32 are left out, so the result can hold
// fewer characters than the range.
std::string ParagraphTextUtf8(TParagraph& paragraph, std::int32_t from, std::int32_t to) {
    const TSearchText text(paragraph);
    std::string result;
    for (std::int32_t i = std::max(from, 0); i < std::min(to, text.Length()); ++i)
        if (text.Byte(i) >= 32) AppendUtf8(result, text.Char(i));
    return result;
}
