#pragma once
// Document windows that show nothing of the document but their caption: what
// the program shows until the document window is wired in, and windows for
// tests of the shell.
#include <functional>

#include "model/document_view.h"

class QMdiArea;

class TPlainDocumentViews : public TDocumentViewFactory {
public:
    explicit TPlainDocumentViews(QMdiArea& area) : Area_(area) {}
    TDocumentView* CreateView(TDocument& document) override;

    // The user closed a window; the document goes, and then its window.
    std::function<void(TDocument&)> OnClose;

private:
    QMdiArea& Area_;
};
