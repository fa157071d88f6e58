#pragma once
// Breaking paragraphs into lines. Everything is measured once, at the
// document's layout resolution and in eighths of its pixels; zooming and
// printing scale the stored boundaries instead of measuring again.
#include <cstdint>

class TDocument;
class TParagraph;
class TParLine;

// Discards the old lines, normalises the content and builds every line.
void LayoutParagraph(TDocument& doc, TParagraph& paragraph);
void EnsureLaidOut(TDocument& doc, TParagraph& paragraph);
// Breaks exactly the bytes of an existing line again, from its recorded start
// state. True, with the line finished, when they make one line of at least one
// character; otherwise the line is left as it was.
bool LayoutLine(TDocument& doc, TParLine& line);
// The first boundary of a line, in eighths: the left indent, plus the first-line
// indent on the first line (on the second when the first is a lone page break).
std::int32_t LeftStart(const TDocument& doc, const TParLine& line);
// Aligns the line and turns its metrics into layout pixels and its height.
void FinishLine(const TDocument& doc, TParLine& line);
// The line holding character `charIndex`. At the start of a line other than
// the first the previous line is preferred when hint is below the found line
// and either preferPrevious is set or the previous line ends softly.
std::int32_t LineIndexOfChar(const TParagraph& paragraph, std::int32_t charIndex, std::int32_t hint,
                             bool preferPrevious);
