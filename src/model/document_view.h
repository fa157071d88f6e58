#pragma once
// What a windowed document needs of its window: the view issues implement this
// (the document window, its Window-menu entry, the status panel and the region
// waiting to be repainted). Hidden documents have none.
#include <memory>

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
    // The part of the page desk the window shows, in desk pixels (the scroll
    // position with the client size); empty while nothing is shown.
    virtual TRect VisibleDeskRect() const { return {}; }
    // Adds a rectangle of the desk to the region waiting to be repainted.
    virtual void InvalidateDeskRect(const TRect& /*rect*/) {}
};

class TDocumentViewFactory {
public:
    virtual ~TDocumentViewFactory() = default;
    // Creates the window (owned by the application) and its Window-menu entry.
    // The returned view stays alive until TDocument calls ReleaseView.
    virtual TDocumentView* CreateView(TDocument& document) = 0;
};
