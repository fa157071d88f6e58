// Sending documents by e-mail through the desktop's mail program.
#include <QProcess>
#include <QStringList>
#include <filesystem>

#include "foundation/temp_files.h"
#include "model/document_names.h"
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

bool TDocDispatcher::WriteMailCopy(TDispatchedDocument& entry, std::vector<std::string>& copies) {
    const std::string copy = MakeTempFileNameWithExt(ExtractFileExt(entry.Doc->FileName));
    copies.push_back(copy);
    return entry.File->SaveCopyAs(copy) == kSaveDone;
}

bool TDocDispatcher::SendDocumentsByMail(const std::vector<std::int32_t>& indexes) {
    std::vector<std::string> arguments{"xdg-email"};
    std::vector<std::string> copies;
    for (std::int32_t index : indexes) {
        TDocument& document = GetDocs(index);
        std::string attachment = document.FileName;
        if (document.FileHandle < 0 || document.Modified() || document.HasDocState(dsOpenedAsCopy)) {
            if (!WriteMailCopy(EntryOf(document), copies)) {
                for (const std::string& copy : copies) std::filesystem::remove(copy);
                return false;
            }
            attachment = copies.back();
        }
        arguments.insert(arguments.end(), {"--attach", attachment});
    }
    // The mail program reads the copies after we return, so they stay until exit.
    MailCopies_.insert(MailCopies_.end(), copies.begin(), copies.end());
    const bool started = RunMailer ? RunMailer(arguments) : StartMailer(arguments);
    Host_.RaiseEvent(kEventEmailDoc);
    return started;
}

bool TDocDispatcher::SendAllDocumentsByMail() {
    std::vector<std::int32_t> all;
    for (std::int32_t i = 0; i < DocCount(); ++i) all.push_back(i);
    return SendDocumentsByMail(all);
}
