#pragma once
// Where the parts of a document window's ruler stand, worked out from the
// values it shows, and which part a point is over.
#include <cstdint>

#include "model/char_format.h"
#include "model/tab_table.h"
#include "platform/geometry.h"

enum TRulerHit : int {
    rhNothing = 0,
    rhSelector = 1,
    rhLeftMargin = 2,
    rhLeftMarginEdge = 3,
    rhCore = 4,
    rhRightMarginEdge = 5,
    rhRightMargin = 6,
    rhFirstLineIndent = 7,
    rhLeftIndent = 8,
    rhAdvancedLeftIndent = 9,
    rhRightIndent = 10,
    rhTabStop = 11,
    rhAboveCore = 12,
};

struct TRulerHitResult {
    TRulerHit Kind = rhNothing;
    std::int32_t TabIndex = -1;
    bool operator==(const TRulerHitResult&) const = default;
};

// What the ruler copies from the document when it is refreshed (twips).
struct TRulerValues {
    std::int32_t PageWidth = 12240;
    std::int32_t LeftMargin = 1800;
    std::int32_t RightMargin = 1800;
    TParFormatingState Common = TParFormatingState::Undefined();  // undefined where the paragraphs differ
    TParFormatingState First = TParFormatingState::Undefined();   // the first selected paragraph's
    std::int32_t TabTable = -1;  // undefined when mixed, -1 when none
    TTabTable Tabs;              // the common table's stops
    TTabTable GrayedTabs;        // the first paragraph's stops when the tables differ

    bool operator==(const TRulerValues&) const = default;

    std::int32_t TextWidth() const { return PageWidth - LeftMargin - RightMargin; }
    bool Differs(int attribute) const { return !Common.IsDefined(attribute); }
    // The common value, or the first paragraph's where they differ.
    std::int32_t Shown(int attribute) const;
    std::int32_t FirstIndent() const { return Shown(paFirstIndent); }
    std::int32_t LeftIndent() const { return Shown(paLeftIndent); }
    std::int32_t RightIndent() const { return Shown(paRightIndent); }
};

// Where the ruler lies: the page's left edge in ruler pixels, the zoom, and
// the screen scale of the fixed-size parts (1 at 96 dots per inch).
struct TRulerFrame {
    int PageLeft = 24;
    double PixelsPerTwip = 96.0 / 1440.0;
    int Width = 600;
    int Height = 24;
    int Scale = 1;
    bool operator==(const TRulerFrame&) const = default;
};

class TRulerGeometry {
public:
    TRulerGeometry() = default;
    TRulerGeometry(const TRulerValues& values, const TRulerFrame& frame);

    const TRulerFrame& Frame() const { return Frame_; }
    // Ruler x of a position in twips from the page's left edge, and back.
    int PageX(std::int32_t twips) const;
    std::int32_t PageTwipsAt(int x) const;
    // The same from the core's left edge (the left margin): indents and tab stops.
    int CoreX(std::int32_t twips) const { return PageX(LeftMargin_ + twips); }
    std::int32_t CoreTwipsAt(int x) const { return PageTwipsAt(x) - LeftMargin_; }
    // Twips from the page's right edge to x.
    std::int32_t RightTwipsAt(int x) const;

    TRect Selector, PageStrip, LeftMarginArea, LeftMarginEdge, Core, RightMarginEdge, RightMarginArea;
    TRect TabArea, AboveCore;
    TRect FirstLineMarker, LeftIndentMarker, AdvancedLeftIndentBox, RightIndentMarker;
    TRect TabStopRect(std::int32_t position) const;

    TRulerHitResult HitTest(TPoint p, const TTabTable& tabs) const;

private:
    TRulerFrame Frame_;
    std::int32_t LeftMargin_ = 0;
};
