#include "layout/line_relayout.h"

#include <limits>
#include <vector>

#include "layout/line_layout.h"
#include "layout/par_attributes.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"

namespace {

// Below this share of the available width a shortened line may have room
// for the first word of the next one.
constexpr double kFullLineShare = 0.7;

// What re-breaking may change in a line; restored when the attempt fails.
struct TLineSnapshot {
    explicit TLineSnapshot(const TParLine& line)
        : Positions(line.Positions),
          TextAscent(line.TextAscent),
          Ascent(line.Ascent),
          Descent(line.Descent),
          ByteLength(line.ByteLength),
          Height(line.Height),
          Count(line.Count),
          MaxRaise(line.MaxRaise),
          MaxLower(line.MaxLower),
          OffsetsHeight(line.OffsetsHeight),
          ContentHeight(line.ContentHeight()) {}

    void Restore(TParLine& line) {
        line.Positions.swap(Positions);
        line.TextAscent = TextAscent;
        line.Ascent = Ascent;
        line.Descent = Descent;
        line.ByteLength = ByteLength;
        line.Height = Height;
        line.Count = Count;
        line.MaxRaise = MaxRaise;
        line.MaxLower = MaxLower;
        line.OffsetsHeight = OffsetsHeight;
    }

    std::vector<std::int32_t> Positions;
    std::int32_t TextAscent, Ascent, Descent, ByteLength, Height, Count;
    std::int16_t MaxRaise, MaxLower;
    std::int32_t OffsetsHeight;
    std::int32_t ContentHeight;  // what pagination fits on the page; kept so that placements stay valid
};

bool StillFull(const TDocument& doc, const TParLine& line) {
    if (line.IsLastLine()) return line.Count > 1 || line.IsFirstLine();
    const TParagraph& p = *line.Paragraph;
    const std::int32_t available =
        doc.TwipsToLayout(doc.PageParams().TextWidth - ParAttr(p, paLeftIndent) - ParAttr(p, paRightIndent));
    const std::int32_t width = line.GetCharPositionPx(line.Count) - line.GetCharPositionPx(0);
    return width > kFullLineShare * available && line.LastChar() != scParagraphEnd;
}

// Typing at a line's end may belong to the next line, and a removal that
// empties or ends a line can change where it breaks.
bool InsideLine(const TParLine& line, std::int32_t atChar) {
    return line.ByteLength > 0 && atChar >= line.CharStart && atChar < line.CharStart + line.Count;
}

}  // namespace

std::int32_t TryRelayoutLine(TDocument& doc, TParagraph& paragraph, std::int32_t atChar, std::int32_t byteDelta,
                             std::int32_t charDelta) {
    if (!paragraph.IsLaidOut || paragraph.LineCount() == 0 || byteDelta == 0) return -1;
    const std::int32_t index =
        LineIndexOfChar(paragraph, atChar, std::numeric_limits<std::int32_t>::min(), false);
    TParLine& line = paragraph.GetLines(index);
    if (line.Page == nullptr) return -1;
    const bool removal = charDelta < 0;
    // An insertion is judged on the old line, a removal on the shortened one.
    if (!removal && !InsideLine(line, atChar)) return -1;
    TLineSnapshot saved(line);
    line.ByteLength += byteDelta;
    line.Count += charDelta;
    const bool fits = (!removal || InsideLine(line, atChar)) && LayoutLine(doc, line) &&
                      line.Height == saved.Height && line.ContentHeight() == saved.ContentHeight &&
                      (!removal || StillFull(doc, line));
    if (!fits) {
        saved.Restore(line);
        return -1;
    }
    for (std::int32_t i = index + 1; i < paragraph.LineCount(); ++i) {
        TParLine& later = paragraph.GetLines(i);
        later.ByteStart += byteDelta;
        later.CharStart += charDelta;
    }
    return index;
}
