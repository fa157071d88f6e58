/*
 * Turns the two points of a mouse-drawn block into character ranges, one for each laid-out line,
 * and deletes or formats them. BlockLineParts walks the lines from the earlier point to the later
 * one, and PartsUpwards drops the empty ranges and reorders the rest so that one edit can follow
 * another. DeleteBlock and FormatBlock first put the caret at the block's start, then make one
 * edit for each range.
 */
#include "editing/rectangular_block.h"

#include <algorithm>

#include "editing/change_applier.h"
#include "editing/edit_primitives.h"
#include "editing/format_characters.h"
#include "editing/scoped_doc_state.h"
#include "editing/sound_events.h"
#include "layout/block_part.h"
#include "layout/caret.h"
#include "layout/line_layout.h"
#include "layout/par_line.h"
#include "model/document.h"

namespace {

// The order is strict: for equal points it is false both ways, so BlockStart gives Press and
// BlockEnd gives Current.
bool Before(const TDocPosition& a, const TDocPosition& b) {
    if (a.ParIndex != b.ParIndex) return a.ParIndex < b.ParIndex;
    if (a.LineIndex != b.LineIndex) return a.LineIndex < b.LineIndex;
    return a.CharIndex < b.CharIndex;
}

// The line a located position names, kept inside its paragraph's lines.
std::int32_t LineOf(const TParagraph& paragraph, const TDocPosition& position) {
    return std::clamp(position.LineIndex, 0, paragraph.LineCount() - 1);
}

}  // namespace

// The result refers into `block`, which must outlive it.
const TDocPosition& BlockStart(const TRectangularBlock& block) {
    return Before(block.Current, block.Press) ? block.Current : block.Press;
}

const TDocPosition& BlockEnd(const TRectangularBlock& block) {
    return Before(block.Current, block.Press) ? block.Press : block.Current;
}

std::vector<TBlockLinePart> BlockLineParts(TDocument& doc, const TRectangularBlock& block) {
    const TDocPosition& start = BlockStart(block);
    const TDocPosition& end = BlockEnd(block);
    std::vector<TBlockLinePart> lines;
    for (std::int32_t par = start.ParIndex; par <= end.ParIndex; ++par) {
        TParagraph& paragraph = doc.GetParagraphs(par);
        EnsureLaidOut(doc, paragraph);
        // Only the first and last paragraphs are cut to the lines under the points; those between
        // give all their lines.
        const std::int32_t first = par == start.ParIndex ? LineOf(paragraph, start) : 0;
        const std::int32_t last = par == end.ParIndex ? LineOf(paragraph, end) : paragraph.LineCount() - 1;
        for (std::int32_t i = first; i <= last; ++i) {
            const TParLine& line = paragraph.GetLines(i);
            TCharRange part = BlockPartOfLine(doc, line, block.PressX, block.CurrentX);
            // The part is counted from the line's start, and adding CharStart makes it an offset
            // in the paragraph: 3..8 in a line starting at 40 becomes 43..48.
            part.From += line.CharStart;
            part.To += line.CharStart;
            lines.push_back({par, i, part});
        }
    }
    return lines;
}

TBlockExtent BlockExtentOf(TDocument& doc, const TRectangularBlock& block) {
    const auto lineStart = [&doc](const TDocPosition& p) {
        TParagraph& paragraph = doc.GetParagraphs(p.ParIndex);
        EnsureLaidOut(doc, paragraph);
        return TDocPosition{.ParIndex = p.ParIndex, .CharIndex = paragraph.GetLines(LineOf(paragraph, p)).CharStart};
    };
    return {lineStart(BlockStart(block)), lineStart(BlockEnd(block)), block.PressX, block.CurrentX};
}

std::vector<TBlockLinePart> PartsUpwards(const std::vector<TBlockLinePart>& lines) {
    std::vector<TBlockLinePart> parts;
    std::size_t first = 0;
    while (first < lines.size()) {
        std::size_t end = first;
        while (end < lines.size() && lines[end].Par == lines[first].Par) ++end;
        for (std::size_t i = end; i-- > first;)
            if (!lines[i].Part.IsEmpty()) parts.push_back(lines[i]);
        first = end;
    }
    return parts;
}

void PlaceCaretAtBlockStart(TDocument& doc, const TRectangularBlock& block) {
    TScopedDocState selecting(doc, dsMouseSelecting);
    SetCaret(doc, BlockStart(block), scoCollapse);
}

void DeleteBlock(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                 const TRectangularBlock& block) {
    PlaceCaretAtBlockStart(context.Doc, block);
    // The ranges are worked out once, before the first deletion, from the layout as it stands
    // then.
    for (const TBlockLinePart& line : PartsUpwards(BlockLineParts(context.Doc, block)))
        DeleteRange(context, &operation, summary, {line.Par, line.Part.From}, {line.Par, line.Part.To},
                    efWithinParagraph);
}

void FormatBlock(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                 const TRectangularBlock& block, const TCharFormatingState& changes) {
    PlaceCaretAtBlockStart(context.Doc, block);
    for (const TBlockLinePart& line : PartsUpwards(BlockLineParts(context.Doc, block)))
        FormatCharacterRange(context, operation, summary, {line.Par, line.Part.From}, {line.Par, line.Part.To},
                             changes);
    // Played once for the whole block, even if no line had a part to format.
    PlaySoundEvent(seFormatByTemplate);
}
