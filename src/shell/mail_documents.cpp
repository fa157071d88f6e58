#include "shell/mail_documents.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>

#include "editing/sound_events.h"
#include "model/document.h"
#include "shell/command_manager.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"

namespace {

constexpr std::int32_t kEmailEvent = 2120;

void AddSavedFile(std::vector<std::string>& files, const TDocument* doc) {
    std::error_code error;
    if (doc != nullptr && !doc->FileName.empty() && std::filesystem::is_regular_file(doc->FileName, error))
        files.push_back(doc->FileName);
}

}  // namespace

std::vector<std::string> MailArguments(const std::vector<std::string>& files) {
    std::vector<std::string> arguments;
    for (const std::string& file : files) {
        arguments.push_back("--attach");
        arguments.push_back(file);
    }
    return arguments;
}

bool SendDocumentsByMail(const std::vector<std::string>& files) {
    const QString mailer = QStandardPaths::findExecutable("xdg-email");
    if (mailer.isEmpty() || files.empty()) return false;
    QStringList arguments;
    // Each name is one argument of its own: no shell sees it.
    for (const std::string& argument : MailArguments(files)) arguments << QString::fromStdString(argument);
    PlaySoundEvent(kEmailEvent);
    return QProcess::startDetached(mailer, arguments);
}

void RegisterMailCommands(TMainForm& form) {
    TCommandManager& commands = form.Commands();
    commands.SetRoutine(300, [&form] {
        std::vector<std::string> files;
        AddSavedFile(files, form.ActiveDocument());
        SendDocumentsByMail(files);
    });
    commands.SetRoutine(320, [&form] {
        std::vector<std::string> files;
        for (TDocumentWindowLink* link : form.Links())
            if (link->IsLinked()) AddSavedFile(files, &link->LinkedDocument());
        SendDocumentsByMail(files);
    });
}
