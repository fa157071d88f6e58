#pragma once
// The document windows of the running program: each document the dispatcher
// opens gets a TDocumentForm in the main window's document area, editing
// through the history the dispatcher keeps for it.
#include "shell/document_windows.h"
#include "view/document_form_factory.h"

class QMdiArea;
class QMdiSubWindow;
class TDocDispatcher;
class TDocumentForm;
class TMainForm;
struct TOptions;

class TDocumentFormWindows : public TDocumentWindows {
public:
    TDocumentFormWindows(QMdiArea& area, TDocDispatcher& dispatcher);

    TDocumentView* CreateView(TDocument& document) override;
    TDocument* ActiveDocument() const override;
    void ActivateDocument(TDocument& document) override;
    bool IsMaximized(const TDocument& document) const override;
    void Maximize(TDocument& document) override;
    void SetCaption(TDocument& document, const std::string& caption) override;
    // Every open window follows the options as they stand now.
    void ApplyOptions() override;

private:
    TDocumentForm* FormOf(const TDocument& document) const;
    QMdiSubWindow* WindowOf(const TDocument& document) const;
    // The dispatcher makes a document's history only after its window, so the
    // window gets it once the document is in the dispatcher's list.
    void AttachEditing(TDocumentForm& form) const;
    void ShowWhenOpen(TDocumentForm& form) const;
    static void ApplyOptions(TDocumentForm& form, const TOptions& options);
    static void ConnectToMainWindow(TDocumentForm& form, TMainForm& main);

    QMdiArea& Area_;
    TDocDispatcher& Dispatcher_;
    TDocumentFormFactory Factory_;
};
