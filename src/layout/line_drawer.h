#pragma once
// The state of drawing one line, shared by the parts of DrawLineContent: the
// current format and font, the screen x of every boundary and the scan.
#include <cstdint>
#include <string>
#include <vector>

#include "layout/line_drawing.h"
#include "model/char_format.h"
#include "platform/color.h"

struct TSharedFont;
class TParagraph;

class TLineDrawer {
public:
    TLineDrawer(TDocument& doc, const TParLine& line, const TLineSurface& surface, const TParLine* next);
    void Draw();

private:
    // Scanning the line.
    void Scan();
    void ScanTag(std::uint8_t kind, std::uint8_t aux, std::int32_t value);
    void SpecialChar(std::uint8_t code, std::uint8_t aux);
    void Flush();
    void DrawRun(std::int32_t first, std::int32_t count);
    void DrawLoneChar(std::uint8_t glyph);
    void DrawBulletIfDue();

    // Format and font.
    void SelectIfDirty();
    void SetTextColor();
    std::int32_t Raise() const;
    std::int32_t BaselineOf(const TSharedFont& font, std::int32_t script) const;
    std::int32_t Baseline() const;

    // Symbols (line_symbols.cpp).
    void DrawTab(std::uint8_t aux);
    void DrawTabArrow(std::int32_t left, std::int32_t top, std::int32_t w);
    void DrawLeader(std::uint8_t leader, std::uint8_t kind, std::int32_t left, std::int32_t w);
    void DrawLineBreakArrow();
    void DrawPageBreakLabel();
    void DrawOptionalHyphenMarker();
    void FillSymbol(std::int32_t boxX, std::int32_t boxY, const int (*rects)[4], int count);

    // Decorations (line_decorations.cpp).
    void DrawMarginMarks();
    void DrawBarTabs();
    void DrawSelection();
    void DrawBlock();
    void DrawMarginLines();

    // Objects (line_objects.cpp).
    void DrawObject(std::int32_t id);

    // Drawing on the surface in line coordinates.
    TRect ToSurface(const TRect& r) const { return r.Offset(Surface_.Origin.X, Surface_.Origin.Y); }
    TPoint ToSurface(TPoint p) const { return {p.X + Surface_.Origin.X, p.Y + Surface_.Origin.Y}; }
    void Fill(const TRect& r, TColor color);
    void Invert(const TRect& r);
    TColor RoleColor(int role) const;
    std::int32_t X(std::int32_t k) const { return Xs_[static_cast<std::size_t>(k)]; }

    TDocument& Doc_;
    const TParLine& Line_;
    TParagraph& Paragraph_;
    TLineSurface Surface_;
    TCanvas& Canvas_;
    bool Printing_;
    bool Visible_;  // special symbols shown
    std::int32_t H_;
    std::int32_t B_;
    std::int32_t ParIndex_;

    TCharFormatingState Format_;
    const TSharedFont* Font_ = nullptr;
    bool FontDirty_ = true;
    TColor TextColor_;
    std::vector<std::int32_t> Xs_;  // page-relative x of every boundary
    std::string Display_;

    std::int32_t C_ = 0;  // current character
    std::int32_t R_ = 0;  // first character of the pending run
    std::int32_t N_ = 0;  // its length
    std::int32_t O_ = 0;  // objects passed
    bool BulletDone_ = false;
};
