/*
 * Passes the dispatcher's requests on to the main window, the document windows and the event
 * sounds. Requests about documents go to the object given by SetDocuments; until there is one they
 * do nothing, and queries answer null or false. Status text goes to the form when the window is a
 * TMainForm and to the toolkit's status bar otherwise, so the host works over a plain QMainWindow
 * too.
 */
#include "shell/main_window_host.h"

#include <QMainWindow>
#include <QStatusBar>

#include "editing/sound_events.h"
#include "platform/qt/qt_text.h"
#include "shell/doc_dispatcher.h"
#include "shell/document_windows.h"
#include "shell/main_form.h"

// The main window shows the text in place of its panels; the toolkit's own message
// would lie over them.
void TMainWindowHost::ShowStatusText(const std::string& text, int seconds) {
    // The toolkit counts in milliseconds, so 3 seconds become 3000; 0 leaves the message up until
    // it is cleared.
    if (auto* form = dynamic_cast<TMainForm*>(&Window_)) form->ShowStatusText(text, seconds);
    else Window_.statusBar()->showMessage(AnsiToQString(text), seconds * 1000);
}

void TMainWindowHost::EndStatusText() {
    if (auto* form = dynamic_cast<TMainForm*>(&Window_)) form->EndStatusText();
    else Window_.statusBar()->clearMessage();
}

void TMainWindowHost::DocumentsChanged() {
    if (Dispatcher_ == nullptr || Documents_ == nullptr) return;
    // The call does not say which document changed, so the caption of each one is set again.
    for (std::int32_t i = 0; i < Dispatcher_->DocCount(); ++i) {
        TDocument& document = Dispatcher_->GetDocs(i);
        Documents_->SetCaption(document, Dispatcher_->Caption(document));
    }
}

TDocument* TMainWindowHost::ActiveDocument() const {
    return Documents_ != nullptr ? Documents_->ActiveDocument() : nullptr;
}

void TMainWindowHost::ActivateDocument(TDocument& document) {
    if (Documents_ != nullptr) Documents_->ActivateDocument(document);
}

bool TMainWindowHost::IsMaximized(const TDocument& document) const {
    return Documents_ != nullptr && Documents_->IsMaximized(document);
}

void TMainWindowHost::Maximize(TDocument& document) {
    if (Documents_ != nullptr) Documents_->Maximize(document);
}

void TMainWindowHost::MinimizeMainWindow() {
    // The state is noted before minimising, so that RestoreMainWindow can bring a maximised window
    // back maximised.
    WasMaximized_ = Window_.isMaximized();
    Window_.showMinimized();
}

void TMainWindowHost::RestoreMainWindow() {
    if (WasMaximized_) Window_.showMaximized();
    else Window_.showNormal();
}

void TMainWindowHost::RaiseEvent(int eventId) { PlaySoundEvent(eventId); }
