/*
 * Makes random rectangular blocks on a laid-out document and works out what an edit of such a
 * block has to leave. ExpectedBlockEdit reads the document as it is, so it must run before the
 * edit, and UnmetBlockExpectation compares after it. Both read texts and formats through the same
 * two helpers, so the values compared are gathered in the same way.
 */
#include "editing_property/layout_script_block.h"

#include <algorithm>

#include "layout/doc_positions.h"
#include "layout/line_layout.h"
#include "layout/par_line.h"
#include "model/document.h"

namespace {

// A point on one of the paragraph's lines; at a line's start it is located
// now on that line, now at the end of the line before, as a click can be.
TDocPosition PointOnLine(TDocument& doc, std::uint32_t parRandom, std::uint32_t lineRandom) {
    const auto par = static_cast<std::int32_t>(parRandom % static_cast<std::uint32_t>(doc.ParagraphCount()));
    TParagraph& paragraph = doc.GetParagraphs(par);
    // Must come before the lines are read: an earlier edit may have left this paragraph waiting
    // for its re-layout, and the remainder below needs a line count above zero.
    EnsureLaidOut(doc, paragraph);
    const TParLine& line =
        paragraph.GetLines(static_cast<std::int32_t>(lineRandom % static_cast<std::uint32_t>(paragraph.LineCount())));
    // One random number serves three choices: its low bits pick the line, the bits from 8 up the
    // character, and bit 20 the side of a line boundary. The offset stays below CharStart + Count,
    // so it is a character of this line.
    const auto offset = line.CharStart + static_cast<std::int32_t>((lineRandom >> 8) %
                                                                   static_cast<std::uint32_t>(line.Count));
    const bool previous = (lineRandom >> 20) % 2 == 0;
    return LocatedPosition(doc, par, offset, previous ? kPreferPreviousLine : kNeverPreviousLine, previous);
}


std::vector<std::string> PlainTexts(const TDocument& doc) {
    std::vector<std::string> texts;
    for (std::int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        const TFlexibleString& plain = doc.GetParagraphs(p).PlainText();
        texts.emplace_back(reinterpret_cast<const char*>(plain.Data()), static_cast<std::size_t>(plain.Length()));
    }
    return texts;
}

// Entry i is the format of character i, which GetCharFormatAt gives for the offset after it. The
// last character of each paragraph is left out, so a plain length of 4 gives three entries.
std::vector<std::vector<TCharFormatingState>> CharFormats(TDocument& doc) {
    std::vector<std::vector<TCharFormatingState>> formats(static_cast<std::size_t>(doc.ParagraphCount()));
    for (std::int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        TParagraph& paragraph = doc.GetParagraphs(p);
        for (std::int32_t i = 0; i + 1 < paragraph.PlainLength(); ++i)
            formats[p].push_back(paragraph.GetCharFormatAt(i + 1));
    }
    return formats;
}

}  // namespace

TRectangularBlock RandomBlock(TDocument& doc, const std::array<std::uint32_t, 6>& r) {
    TRectangularBlock block;
    block.Press = PointOnLine(doc, r[0], r[1]);
    block.Current = PointOnLine(doc, r[2], r[3]);
    // From a little left of the text to a little past its right edge; the
    // band is as often narrow as it is wide.
    const TPageParams& page = doc.PageParams();
    const std::int32_t left = page.ScreenLeftMargin - 20;
    // With a page 800 wide and margins of 100, `left` is 80 and the span 660, so PressX falls
    // between 80 and 739 while the text ends at 700.
    const std::int32_t span = std::max(1, page.ScreenPageWidth - page.ScreenRightMargin + 40 - left);
    const std::int32_t width = r[5] % 2 == 0 ? span : std::max(1, span / 6);
    block.PressX = left + static_cast<std::int32_t>(r[4] % static_cast<std::uint32_t>(span));
    // The lowest bit of r[5] has chosen the width, so it is shifted out here. The distance from
    // PressX lies in -width to width - 1, which lets the block be drawn to either side.
    block.CurrentX = block.PressX + static_cast<std::int32_t>((r[5] >> 1) % static_cast<std::uint32_t>(2 * width)) - width;
    return block;
}


TBlockExpectation ExpectedBlockEdit(TDocument& doc, const TRectangularBlock& block, bool formatting,
                                    const TCharFormatingState& changes) {
    TBlockExpectation expected{formatting, PlainTexts(doc), formatting ? CharFormats(doc) : decltype(expected.Formats){}};
    // Characters are only marked at first and removed after all parts are known, because removing
    // them at once would shift the offsets of later parts in the same paragraph.
    std::vector<std::vector<bool>> inBlock(expected.Texts.size());
    for (std::size_t p = 0; p < expected.Texts.size(); ++p) inBlock[p].assign(expected.Texts[p].size(), false);
    for (const TBlockLinePart& line : BlockLineParts(doc, block))
        for (std::int32_t i = line.Part.From; i < line.Part.To; ++i) {
            inBlock[line.Par][i] = true;
            if (formatting) MergeCharFormat(expected.Formats[line.Par][i], changes);
        }
    if (formatting) return expected;
    for (std::size_t p = 0; p < expected.Texts.size(); ++p) {
        std::string kept;
        for (std::size_t i = 0; i < expected.Texts[p].size(); ++i)
            if (!inBlock[p][i]) kept += expected.Texts[p][i];
        // Of "abcdef" with part 1 to 3 "adef" is kept. A paragraph that loses all its text keeps
        // its entry, so the edit may not join or drop paragraphs.
        expected.Texts[p] = kept;
    }
    return expected;
}

// Texts are compared for both kinds of edit, formats only after formatting.
std::string UnmetBlockExpectation(TDocument& doc, const TBlockExpectation& expected) {
    if (PlainTexts(doc) != expected.Texts) return "the block edit left other text than the block's lines less their parts";
    if (expected.Formatting && CharFormats(doc) != expected.Formats)
        return "formatting the block changed other characters than its parts, or not those";
    return {};
}
