/*
 * Turns a request for contents, index or topic into a page name, and Open turns that name into a
 * file URL for the opener. The result is true only when the file exists and the opener reports
 * success; Open warns the user about either failure.
 */
#include "shell/help_manager.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>

#include "editing/sound_events.h"
#include "foundation/indexed_string_table.h"
#include "foundation/resources.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

namespace {

constexpr int kStrNoHelpViewer = 47880;
constexpr int kStrNoHelpFile = 48020;
constexpr std::int32_t kHelpEvent = 8300;

}  // namespace

std::string InstalledHelpFolder() {
    // The folder is a sibling of the program's own: a program in "/usr/bin" looks under
    // "/usr/share".
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdString();
    return (program.parent_path() / "share" / "solvanta" / "help").string();
}

bool OpenWithDesktop(const std::string& url) {
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    return !opener.isEmpty() && QProcess::startDetached(opener, {QString::fromStdString(url)});
}

THelpManager::THelpManager(std::string folder, TOpener opener)
    : Folder_(folder.empty() ? InstalledHelpFolder() : std::move(folder)),
      Opener_(opener ? std::move(opener) : TOpener(OpenWithDesktop)) {}

std::string THelpManager::TopicPage(std::int32_t context) {
    return LookupIndexedString(LoadResourceData("HELPINDEXTABLE", "HELPINDEXTABLE"), context);
}

bool THelpManager::ShowContents() { return Open("contents.html"); }

bool THelpManager::ShowIndex() { return Open("index.html"); }

bool THelpManager::ShowTopic(std::int32_t context) {
    const std::string page = TopicPage(context);
    // A context without a page fails without a warning, which lets the F1 handler show the
    // contents instead.
    return !page.empty() && Open(page);
}

bool THelpManager::Open(const std::string& page) {
    const std::filesystem::path file = std::filesystem::path(Folder_) / page;
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined counts as a missing
    // file.
    if (!std::filesystem::is_regular_file(file, error)) {
        ShowWarning(ExpandLineBreaks(FmtStr(kStrNoHelpFile, file.string())));
        return false;
    }
    // The page goes to the desktop as a URL of its own: no shell ever reads it.
    if (!Opener_(QUrl::fromLocalFile(QString::fromStdString(file.string())).toString().toStdString())) {
        ShowWarning(ExpandLineBreaks(GetStr(kStrNoHelpViewer)));
        return false;
    }
    // Reached only after the opener succeeded, so a failed request plays no help sound.
    PlaySoundEvent(kHelpEvent);
    return true;
}
