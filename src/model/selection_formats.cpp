/*
 * Compares and intersects character and paragraph formats, and from these builds the common format
 * of a selection. Each selection query starts from the format of one paragraph or character and
 * narrows it by the others. An attribute that has become undefined stays so, and the order of
 * narrowing does not change which attributes survive. Start must not lie after End.
 */
#include "model/selection_formats.h"

#include <algorithm>

#include "model/char_format_walk.h"
#include "model/document.h"
#include "model/font_manager.h"

namespace {

std::int32_t FontIdOf(std::int32_t font) {
    const auto& fonts = FontManager().RegisteredFonts();
    // Covers both negative and too large indexes; -1 tells SameFont there is no FontId to compare.
    if (font < 0 || font >= static_cast<std::int32_t>(fonts.size())) return -1;
    return fonts[static_cast<std::size_t>(font)].FontId;
}

bool SameCharAttribute(const TCharFormatingState& a, const TCharFormatingState& b, int i) {
    return i == caFont ? SameFont(a[i], b[i]) : a[i] == b[i];
}

}  // namespace

bool SameFont(std::int32_t a, std::int32_t b) {
    if (a == b) return true;
    if (!IsDefinedAttribute(a) || !IsDefinedAttribute(b)) return false;
    const std::int32_t id = FontIdOf(a);
    // Two unregistered fonts both give -1, which must not count as a match.
    return id >= 0 && id == FontIdOf(b);
}

bool FormatsEqual(const TCharFormatingState& a, const TCharFormatingState& b) {
    for (int i = 0; i < kCharAttributeCount; ++i)
        if (!SameCharAttribute(a, b, i)) return false;
    return true;
}

void IntersectCharFormats(TCharFormatingState& a, const TCharFormatingState& b) {
    // When fonts 3 and 5 share a FontId, a keeps 3, its own value.
    for (int i = 0; i < kCharAttributeCount; ++i)
        if (!SameCharAttribute(a, b, i)) a[i] = kUndefinedAttribute;
}

void IntersectParFormats(TParFormatingState& a, const TParFormatingState& b) {
    for (int i = 0; i < kParAttributeCount; ++i)
        if (a[i] != b[i]) a[i] = kUndefinedAttribute;
}

void RemoveEqualCharAttributes(TCharFormatingState& a, const TCharFormatingState& b) {
    for (int i = 0; i < kCharAttributeCount; ++i)
        if (a.IsDefined(i) && b.IsDefined(i) && SameCharAttribute(a, b, i)) a[i] = kUndefinedAttribute;
}

void RemoveEqualParAttributes(TParFormatingState& a, const TParFormatingState& b) {
    // The first-line indent travels with the left indent and is never cleared alone.
    for (int i = kParAttributeCount - 1; i >= 1; --i)
        if (a.IsDefined(i) && b.IsDefined(i) && a[i] == b[i]) a[i] = kUndefinedAttribute;
}

TParFormatingState SelectionParFormat(TDocument& doc, const TDocSelection& selection) {
    TParFormatingState format = doc.GetParagraphs(selection.Start.ParIndex).ParFormat;
    // For a selection within one paragraph the loop does not run and its format is returned whole.
    for (std::int32_t p = selection.Start.ParIndex + 1; p <= selection.End.ParIndex; ++p)
        IntersectParFormats(format, doc.GetParagraphs(p).ParFormat);
    return format;
}

void IntersectRangeCharFormat(TDocument& doc, const TDocPosition& from, const TDocPosition& to,
                              TCharFormatingState& format) {
    for (std::int32_t p = from.ParIndex; p <= to.ParIndex; ++p) {
        TParagraph& paragraph = doc.GetParagraphs(p);
        // Only the first and last paragraphs are cut; from character 3 of paragraph 1 to character
        // 2 of paragraph 3, paragraph 2 counts whole, its end mark included.
        const std::int32_t first = p == from.ParIndex ? from.CharIndex : 0;
        const std::int32_t last = p == to.ParIndex ? to.CharIndex : paragraph.PlainLength();
        ForEachCharFormat(paragraph, first, last,
                          [&format](std::int32_t, const TCharFormatingState& f) { IntersectCharFormats(format, f); });
    }
}

TCharFormatingState SelectionCharFormat(TDocument& doc, const TDocSelection& selection) {
    TParagraph& first = doc.GetParagraphs(selection.Start.ParIndex);
    // Limits Start to the last character: with 5 characters, Start 5 becomes 4, and asking for
    // position 5 gives the format of character 4.
    const std::int32_t start = std::min(selection.Start.CharIndex, std::max(0, first.PlainLength() - 1));
    // The format of the first selected character, not the one typing at Start would take.
    TCharFormatingState format = first.GetCharFormatAt(start + 1);
    IntersectRangeCharFormat(doc, selection.Start, selection.End, format);
    return format;
}
