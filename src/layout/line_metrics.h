#pragma once
// A line's vertical placement on the screen (or the printer): its height in
// zoomed pixels, its baseline and the offset of raised and lowered text.
#include <cstdint>

class TDocument;
class TParLine;

// The line's height; reaching down to the next line on its page (`next`, or
// null for the last line) so that rounding leaves no gap between lines.
std::int32_t ScreenHeight(const TDocument& doc, const TParLine& line, const TParLine* next);
// The same, finding the next line on the line's page.
std::int32_t ScreenHeight(const TDocument& doc, const TParLine& line);
// The baseline of unraised text above its raise offset, from the line's top. A
// baseline that rounding pushed further down than the descent lets it go is
// taken one pixel up, so that the descenders stay inside the line.
std::int32_t ScreenBaseline(const TDocument& doc, const TParLine& line);
// How far below the screen baseline text with vertical offset `offset` (points)
// stands, measured from the line's highest raised text.
std::int32_t RaiseOffset(const TDocument& doc, const TParLine& line, std::int32_t offset);
