#pragma once
// What a windowed document needs of its window: the view issues implement this
// (the document window, its Window-menu entry, the status panel and the region
// waiting to be repainted). Hidden documents have none.
#include <memory>

#include "model/caret_state.h"
#include "platform/geometry.h"

class TDocument;

class TDocumentView {
public:
    virtual ~TDocumentView() = default;
    // Shows or clears "Modified" in the status bar when this document's window
    // is the active one and the status bar is in its normal mode.
    virtual void ShowModifiedState(bool modified) = 0;
    // The document is going away. With freeNow the view is freed at once;
    // otherwise it detaches from the document and releases itself with its window.
    virtual void ReleaseView(bool freeNow) = 0;

    // Caret, scrolling and repainting, in desk coordinates (zoomed pixels).
    // The defaults suit a window that shows no caret.
    virtual bool HasFocus() const { return false; }
    virtual void DestroyCaret() {}
    // An italic shape is drawn slanted: CaretWidth x CaretHeight with a bar that leans.
    virtual void CreateCaret(const TCaretShape& /*shape*/) {}
    virtual void ShowCaretAt(TPoint /*deskPosition*/) {}
    // The part of the desk the window shows; empty when nothing is shown.
    virtual TRect VisibleDeskRect() const { return {}; }
    // The size of the whole desk, for keeping a scroll inside it.
    virtual TPoint DeskExtent() const { return {}; }
    virtual void ScrollTo(TPoint /*deskTopLeft*/) {}
    // Shifts what the window shows by (dx, dy) pixels and invalidates the strip
    // that is uncovered, so that a small scroll repaints only that strip.
    virtual void ScrollContents(int /*dx*/, int /*dy*/) {}
    virtual void InvalidateDeskRect(const TRect& /*r*/) {}
    // The window's caret-adjustment flag: a caret after a hard break moves back before it.
    virtual bool AdjustsCaret() const { return true; }
    virtual bool AnticipatoryScrolling() const { return false; }
    virtual void RefreshFormatControls() {}
    virtual void MarkStatusForRefresh() {}
};

class TDocumentViewFactory {
public:
    virtual ~TDocumentViewFactory() = default;
    // Creates the window (owned by the application) and its Window-menu entry.
    // The returned view stays alive until TDocument calls ReleaseView.
    virtual TDocumentView* CreateView(TDocument& document) = 0;
};
