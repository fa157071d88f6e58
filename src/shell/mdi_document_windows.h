#pragma once
// The document windows as MDI children, over any view factory whose views
// put their window into the MDI area: the window a view added is found when
// it is made, and activating, maximising and captions work on it.
#include <QPointer>
#include <map>
#include <memory>

#include "shell/document_windows.h"

class QMdiArea;
class QMdiSubWindow;
class TDocDispatcher;

class TMdiDocumentWindows : public TDocumentWindows {
public:
    TMdiDocumentWindows(QMdiArea& area, const TDocDispatcher& dispatcher, std::unique_ptr<TDocumentViewFactory> views);
    ~TMdiDocumentWindows() override;

    TDocumentView* CreateView(TDocument& document) override;
    TDocument* ActiveDocument() const override;
    void ActivateDocument(TDocument& document) override;
    bool IsMaximized(const TDocument& document) const override;
    void Maximize(TDocument& document) override;
    void SetCaption(TDocument& document, const std::string& caption) override;

private:
    // The window of an open document, or null.
    QMdiSubWindow* WindowOf(const TDocument& document) const;
    bool IsOpen(const TDocument& document) const;

    QMdiArea& Area_;
    const TDocDispatcher& Dispatcher_;
    std::unique_ptr<TDocumentViewFactory> Views_;
    std::map<const TDocument*, QPointer<QMdiSubWindow>> Windows_;
};
