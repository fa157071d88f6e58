/*
 * Packs a line's character boundaries into integers and answers questions about its text and
 * height. The accessors check the index and then go through EncodeBoundary and DecodeBoundary, so
 * a change of position keeps the italic bit and a change of the italic bit keeps the position.
 * Text queries read the paragraph's plain text from CharStart on, so they need a live paragraph.
 */
#include "layout/par_line.h"

#include "foundation/errors.h"
#include "layout/page.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "model/units.h"

std::int32_t EncodeBoundary(std::int32_t value, bool italic) {
    // An italic -5 becomes 0xC0000005. Negating in 64 bits avoids overflow for the smallest value;
    // magnitudes beyond 30 bits lose their upper bits.
    std::uint32_t raw = value >= 0 ? static_cast<std::uint32_t>(value) & kBoundaryMagnitude
                                   : kNegativeBoundaryBit | (static_cast<std::uint32_t>(-static_cast<std::int64_t>(value)) & kBoundaryMagnitude);
    if (italic) raw |= kItalicBoundaryBit;
    return static_cast<std::int32_t>(raw);
}

std::int32_t DecodeBoundary(std::int32_t raw) {
    const std::uint32_t bits = static_cast<std::uint32_t>(raw);
    // The italic bit is masked out, so 0xC0000005 gives -5.
    const auto magnitude = static_cast<std::int32_t>(bits & kBoundaryMagnitude);
    return (bits & kNegativeBoundaryBit) != 0 ? -magnitude : magnitude;
}

TParLine::~TParLine() {
    // Without this the page would keep a pointer to a destroyed line.
    if (Page != nullptr) Page->ForgetLine(*this);
}

void TParLine::CheckPosition(std::int32_t i, const char* property) const {
    // There is one boundary more than characters: a count of 5 allows 0 to 5, where 5 is the right
    // edge of the last character.
    CheckIndex(i, std::int64_t{Count} + 1, "Char position", "TParLine", property);
}

std::int32_t TParLine::GetPreciseCharPositions(std::int32_t i) const {
    CheckPosition(i, "GetPreciseCharPositions");
    return DecodeBoundary(Positions[static_cast<std::size_t>(i)]);
}

void TParLine::SetPreciseCharPositions(std::int32_t i, std::int32_t v) {
    CheckPosition(i, "SetPreciseCharPositions");
    std::int32_t& raw = Positions[static_cast<std::size_t>(i)];
    raw = EncodeBoundary(v, (static_cast<std::uint32_t>(raw) & kItalicBoundaryBit) != 0);
}

void TParLine::ShiftPreciseCharPosition(std::int32_t i, std::int32_t delta) {
    CheckPosition(i, "ShiftPreciseCharPosition");
    std::int32_t& raw = Positions[static_cast<std::size_t>(i)];
    // The delta cannot be added to the packed value: 0x40000005 is -5, and adding 3 to it would
    // give -8, not -2.
    raw = EncodeBoundary(DecodeBoundary(raw) + delta, (static_cast<std::uint32_t>(raw) & kItalicBoundaryBit) != 0);
}

bool TParLine::GetCharPositionItalic(std::int32_t i) const {
    CheckPosition(i, "GetCharPositionItalic");
    return (static_cast<std::uint32_t>(Positions[static_cast<std::size_t>(i)]) & kItalicBoundaryBit) != 0;
}

void TParLine::SetCharPositionItalic(std::int32_t i, bool italic) {
    CheckPosition(i, "SetCharPositionItalic");
    std::int32_t& raw = Positions[static_cast<std::size_t>(i)];
    raw = EncodeBoundary(DecodeBoundary(raw), italic);
}

std::int32_t TParLine::GetCharPositionPx(std::int32_t i) const { return FromEighths(GetPreciseCharPositions(i)); }

std::int32_t TParLine::GetLineNrOnPage() const {
    if (Page == nullptr) throw EGeneralError("Page is nil - TParLine.GetLineNrOnPage");
    return Page->IndexOfLine(*this);
}

std::uint8_t TParLine::CharAt(std::int32_t i) const { return Paragraph->PlainText()[CharStart + i]; }

bool TParLine::EndsWithHardBreak() const {
    // LastChar returns 0 for an empty line, so reading it before the count is tested does no harm.
    const std::uint8_t last = LastChar();
    return Count > 0 && (last == scLineBreak || last == scPageBreak);
}

bool TParLine::EndsWithPageBreak() const { return Count > 0 && LastChar() == scPageBreak; }

bool TParLine::IsLonePageBreak() const { return Count == 1 && EndsWithPageBreak(); }

bool TParLine::IsLastLine() const { return Index == Paragraph->LineCount() - 1; }

// A value stored on a later line is ignored, so only the paragraph's first line adds this space.
std::int32_t TParLine::SpaceBeforePx() const { return IsFirstLine() ? SpaceBefore : 0; }

std::int32_t TParLine::ContentHeight() const { return OffsetsHeight + SpaceBeforePx() + Ascent + Descent; }
