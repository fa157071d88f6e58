/*
 * Binds the two mail commands to the document dispatcher, which may be absent.
 */
#include "shell/mail_documents.h"

#include "shell/command_manager.h"
#include "shell/doc_dispatcher.h"
#include "shell/main_form.h"

namespace {

void SendActiveDocument(TMainForm& form) {
    TDocDispatcher* dispatcher = form.DocDispatcher();
    const TDocument* active = form.ActiveDocument();
    if (dispatcher == nullptr || active == nullptr) return;
    // The dispatcher takes positions, so the active document is found by address.
    for (std::int32_t i = 0; i < dispatcher->DocCount(); ++i)
        if (&dispatcher->GetDocs(i) == active) dispatcher->SendDocumentsByMail({i});
}

}  // namespace

void RegisterMailCommands(TMainForm& form) {
    TCommandManager& commands = form.Commands();
    commands.SetRoutine(300, [&form] { SendActiveDocument(form); });
    commands.SetRoutine(320, [&form] {
        // The dispatcher is looked up at each run, because registration happens in the form's
        // constructor, before one is set.
        if (TDocDispatcher* dispatcher = form.DocDispatcher(); dispatcher != nullptr && dispatcher->DocCount() > 0)
            dispatcher->SendAllDocumentsByMail();
    });
}
