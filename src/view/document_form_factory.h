#pragma once
// Makes the window of each windowed document: a TDocumentForm in an MDI child
// of the main window's area, placed by the cascade rule.
#include <functional>

#include "model/document_view.h"
#include "platform/geometry.h"

class QMdiArea;
class TDocumentForm;

class TDocumentFormFactory : public TDocumentViewFactory {
public:
    explicit TDocumentFormFactory(QMdiArea& area) : Area_(area) {}
    TDocumentView* CreateView(TDocument& document) override;
    // Called with every new window before it is shown, to wire it to its owner.
    std::function<void(TDocumentForm&)> OnCreated;

private:
    QMdiArea& Area_;
    TPoint LastOffset_;
};
