// Sending documents by e-mail through the desktop's mail program.
#include <QProcess>
#include <QStringList>
#include <stdlib.h>

#include <filesystem>

#include "foundation/paths.h"
#include "foundation/temp_files.h"
#include "shell/dispatcher_host.h"
#include "shell/doc_dispatcher.h"

namespace {
// An argument list, never a command line: no file name can become a command.
bool StartMailer(const std::vector<std::string>& arguments) {
    QStringList rest;
    for (std::size_t i = 1; i < arguments.size(); ++i) rest << QString::fromStdString(arguments[i]);
    return QProcess::startDetached(QString::fromStdString(arguments.front()), rest);
}
}  // namespace

// Each copy gets a private folder of its own, so that it can carry the document's
// own name: the name the recipient sees.
std::string TDocDispatcher::WriteMailCopy(TDispatchedDocument& entry, std::vector<std::string>& folders) {
    std::string folder = TempFolder() + kTempFilePrefix + "mailXXXXXX";
    if (::mkdtemp(folder.data()) == nullptr) return {};
    folders.push_back(folder);
    const std::string copy = folder + "/" + ExtractFileName(entry.Doc->FileName);
    return entry.File->SaveCopyAs(copy) == kSaveDone ? copy : std::string();
}

bool TDocDispatcher::SendDocumentsByMail(const std::vector<std::int32_t>& indexes) {
    std::vector<std::string> arguments{"xdg-email"};
    std::vector<std::string> folders;
    for (std::int32_t index : indexes) {
        TDocument& document = GetDocs(index);
        std::string attachment = document.FileName;
        if (document.FileHandle < 0 || document.Modified() || document.HasDocState(dsOpenedAsCopy)) {
            attachment = WriteMailCopy(EntryOf(document), folders);
            if (attachment.empty()) {
                for (const std::string& folder : folders) std::filesystem::remove_all(folder);
                return false;
            }
        }
        arguments.insert(arguments.end(), {"--attach", attachment});
    }
    // The mail program reads the copies after we return, so they stay until exit.
    MailCopies_.insert(MailCopies_.end(), folders.begin(), folders.end());
    const bool started = RunMailer ? RunMailer(arguments) : StartMailer(arguments);
    Host_.RaiseEvent(kEventEmailDoc);
    return started;
}

bool TDocDispatcher::SendAllDocumentsByMail() {
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; i < DocCount(); ++i) all.push_back(i);
    return SendDocumentsByMail(all);
}
