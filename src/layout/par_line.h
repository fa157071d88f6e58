#pragma once
// One laid-out line of a paragraph: the left edge of every character in
// eighths of a layout pixel, its vertical metrics and where it was placed.
#include <cstdint>
#include <vector>

class TPage;
class TParagraph;

// A boundary keeps the italic state of the character before it in bit 31 and
// its value as sign and magnitude below, so that drawing knows where an italic
// run's overhang ends without re-measuring.
inline constexpr std::uint32_t kItalicBoundaryBit = 0x80000000u;
inline constexpr std::uint32_t kNegativeBoundaryBit = 0x40000000u;
inline constexpr std::uint32_t kBoundaryMagnitude = 0x3FFFFFFFu;

std::int32_t EncodeBoundary(std::int32_t value, bool italic);
std::int32_t DecodeBoundary(std::int32_t raw);

class TParLine {
public:
    explicit TParLine(TParagraph& paragraph) : Paragraph(&paragraph) {}
    // A line on a page takes itself off the page's list.
    ~TParLine();
    TParLine(const TParLine&) = delete;
    TParLine& operator=(const TParLine&) = delete;

    std::vector<std::int32_t> Positions;  // Count + 1 encoded boundaries
    std::int32_t TextAscent = 0;
    TParagraph* Paragraph;
    std::int32_t StateOffset = -1;  // line-start format in the paragraph's LineStates, -1 = default
    std::int32_t Ascent = 0;
    std::int32_t Descent = 0;
    std::int32_t ByteStart = 0;
    std::int32_t ByteLength = 0;
    std::int32_t Height = 0;
    std::int32_t Top = 0;
    std::int32_t CharStart = 0;
    std::int32_t Count = 0;
    std::int16_t MaxRaise = 0;
    std::int16_t MaxLower = 0;
    TPage* Page = nullptr;
    std::int32_t Index = 0;  // in the paragraph's Lines
    // Set when the line is finished, in layout pixels, so that pagination
    // needs no document to convert them.
    std::int32_t SpaceBefore = 0;     // the paragraph's space before, first line only
    std::int32_t OffsetsHeight = 0;   // room for the raised and lowered text

    std::int32_t Capacity() const { return static_cast<std::int32_t>(Positions.capacity()); }

    std::int32_t GetPreciseCharPositions(std::int32_t i) const;
    void SetPreciseCharPositions(std::int32_t i, std::int32_t v);
    void ShiftPreciseCharPosition(std::int32_t i, std::int32_t delta);
    bool GetCharPositionItalic(std::int32_t i) const;
    void SetCharPositionItalic(std::int32_t i, bool italic);
    std::int32_t GetCharPositionPx(std::int32_t i) const;

    std::int32_t GetLineNrOnPage() const;
    std::int32_t LineIndex() const { return Index; }

    // The plain-text code of character i of the line.
    std::uint8_t CharAt(std::int32_t i) const;
    std::uint8_t LastChar() const { return Count > 0 ? CharAt(Count - 1) : 0; }
    bool EndsWithHardBreak() const;
    bool EndsWithPageBreak() const;
    bool IsLonePageBreak() const;
    bool IsFirstLine() const { return Index == 0; }
    bool IsLastLine() const;

    std::int32_t SpaceBeforePx() const;
    std::int32_t ContentHeight() const;

private:
    void CheckPosition(std::int32_t i, const char* property) const;
};

// Saved so that a change can compare a line's old and new placement.
struct TParLineOnPageInfo {
    TPage* Page = nullptr;
    std::int32_t LineNrOnPage = -1;
    std::int32_t Top = 0;
    std::int32_t Height = 0;
};
