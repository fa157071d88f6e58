#pragma once
// Document windows that show nothing of the document but its caption: what
// the program shows until the document window is wired in, and a window for
// tests of the shell.
#include <functional>
#include <map>

#include "shell/document_windows.h"

class QMdiArea;
class QMdiSubWindow;

class TPlainDocumentWindows : public TDocumentWindows {
public:
    explicit TPlainDocumentWindows(QMdiArea& area) : Area_(area) {}

    TDocumentView* CreateView(TDocument& document) override;
    TDocument* ActiveDocument() const override;
    void ActivateDocument(TDocument& document) override;
    bool IsMaximized(const TDocument& document) const override;
    void Maximize(TDocument& document) override;
    void SetCaption(TDocument& document, const std::string& caption) override;

    // The user closed a window.
    std::function<void(TDocument&)> OnClose;
    void Forget(const TDocument& document) { Windows_.erase(&document); }

private:
    QMdiArea& Area_;
    std::map<const TDocument*, QMdiSubWindow*> Windows_;
};
