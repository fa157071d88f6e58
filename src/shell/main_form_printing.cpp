// Printing the active document (command 280), and the print requests of the
// command line and of other instances.
#include <QMdiSubWindow>

#include "model/document.h"
#include "shell/document_printing.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/qt_print_dialog.h"

namespace {

constexpr std::int32_t kPrintDocument = 280;
constexpr std::int32_t kCloseDocument = 140;

// Lets the printing code reach the main window through TPrintHost alone. It keeps a reference, so
// it must not outlive the window.
class TMainFormPrintHost : public TPrintHost {
public:
    explicit TMainFormPrintHost(TMainForm& form) : Form_(form) {}
    void EnableMainWindow(bool enabled) override { Form_.setEnabled(enabled); }
    void PrintingDone(TDocument& doc) override {
        Form_.RequestUpdate();
        // All windows are refreshed, but the focus goes to one that shows the printed document; if
        // several do, the last in Links wins.
        TDocumentWindowLink* focused = nullptr;
        for (TDocumentWindowLink* link : Form_.Links()) {
            link->Refresh();
            if (&link->LinkedDocument() == &doc) focused = link;
        }
        // The cast gives null both when no link matched and when the link is not a widget, so one
        // test covers the two.
        if (auto* window = dynamic_cast<QWidget*>(focused); window && window->isEnabled()) window->setFocus();
    }

private:
    TMainForm& Form_;
};

}  // namespace

void TMainForm::RegisterPrintingCommands() {
    Manager->SetRoutine(kPrintDocument, [this] {
        TDocumentWindowLink* link = ActiveLink();
        TDocumentFile* file = link ? link->File() : nullptr;
        if (!file) return;
        TDocument& doc = link->LinkedDocument();
        // The window's title names the print job's source; a document without a window falls back
        // to its file name.
        const QMdiSubWindow* window = SubWindowOf(doc);
        const TPrintSource source{doc, *file, &link->Editing(),
                                  window ? window->windowTitle().toStdString() : doc.FileName};
        TQtPrintDialog dialog(this);
        TMainFormPrintHost host(*this);
        PrintDocument(source, dialog, host);
    });
}

// Printing must come first, since both commands work on the active document. The close follows
// even if the print routine returned early.
void TMainForm::PrintAndCloseActiveDocument() {
    Manager->Execute(kPrintDocument);
    Manager->Execute(kCloseDocument);
}
