#pragma once
// The ruler's small pictures, drawn at any whole screen scale so that they stay
// crisp on high-density screens: the indent markers (and their greyed forms),
// the tab-stop symbols and the tab-kind selector.
#include "platform/canvas.h"

struct TRulerInk {
    TColor Fill, Outline, Grayed;
};

// Each marker fills the rectangle the ruler geometry gives it.
void DrawFirstLineIndentBox(TCanvas& canvas, const TRect& r, const TRulerInk& ink, bool grayed);
void DrawLeftRightIndentBox(TCanvas& canvas, const TRect& r, const TRulerInk& ink, bool grayed);
void DrawAdvancedLeftIndentBox(TCanvas& canvas, const TRect& r, const TRulerInk& ink, bool grayed);
// The symbol of a tab stop of `kind` (0 left .. 4 bar), standing on x.
void DrawTabStopSymbol(TCanvas& canvas, const TRect& r, int kind, TColor color, int scale);
void DrawTabSelector(TCanvas& canvas, const TRect& r, int kind, TColor face, TColor ink, int scale);
