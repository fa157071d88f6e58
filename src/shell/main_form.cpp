#include "shell/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QSocketNotifier>

#include "platform/instance_channel.h"
#include "shell/empty_window_open_entry.h"
#include "shell/instance_directory.h"

namespace {
// Other instances compare names with ours; this program's instances all carry the empty name.
const std::string kInstanceName;
}  // namespace

TMainForm::TMainForm(const std::string& title, const std::string& instanceFolder, TLaunchMode launchMode)
    : Area(new QMdiArea(this)), Folder(instanceFolder), Mode(launchMode) {
    setWindowTitle(QString::fromStdString(title));
    setCentralWidget(Area);
    resize(592, 434);
    Entry = std::make_unique<TEmptyWindowOpenEntry>(*Area);
    Receiver = std::make_unique<TInstanceReceiver>(*this, [this] {
        QMetaObject::invokeMethod(this, [this] { Receiver->RunQueued(); }, Qt::QueuedConnection);
    });
    Listener = std::make_unique<TInstanceListener>(Folder);
    Notifier = std::make_unique<QSocketNotifier>(Listener->Handle(), QSocketNotifier::Read);
    QObject::connect(Notifier.get(), &QSocketNotifier::activated, this, [this] { AcceptConversations(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { Terminating = true; });
}

TMainForm::~TMainForm() = default;

void TMainForm::SetOpenEntry(std::unique_ptr<TDocumentOpenEntry> entry) { Entry = std::move(entry); }

int TMainForm::DocumentCount() const { return static_cast<int>(Area->subWindowList().size()); }

const std::string& TMainForm::InstanceEndpoint() const { return Listener->Path(); }

void TMainForm::StartupDone() { FormFlags &= ~kMainFormStarting; }

void TMainForm::AcceptConversations() {
    while (std::unique_ptr<TInstanceConversation> conversation = Listener->Accept())
        Receiver->HandleConversation(std::move(conversation));
}

bool TMainForm::RefusesInstanceRequests() const { return Terminating || Mode == lmPrint; }

bool TMainForm::CanOpenDocuments() const { return isEnabled() && DocumentCount() < kMaxOpenDocuments; }

std::uint8_t TMainForm::WindowState() const {
    // kStateInTray arrives with the tray icon.
    return isMinimized() ? kStateMinimized : kStateNormal;
}

const std::string& TMainForm::InstanceName() const { return kInstanceName; }

void TMainForm::ActivateInstance() {
    if (isMinimized()) showNormal();
    else show();
    raise();
    activateWindow();
}

void TMainForm::NewDocumentRequested() { Entry->NewDocument(); }

bool TMainForm::OpenDocumentFile(const std::string& fileName) { return Entry->OpenDocumentFile(fileName); }

void TMainForm::PrintAndCloseActiveDocument() {
    // Printing comes with the print service; until then the document stays open.
}

void TMainForm::MinimizeInstance() { showMinimized(); }

void TMainForm::BackToTray() {
    TEndpointInstanceDirectory others(Folder, InstanceEndpoint());
    if (FindInstanceWindow(others, kFindInTray)) {
        QCoreApplication::quit();
        return;
    }
    // The tray icon does not exist yet; minimised is the nearest place to go back to.
    showMinimized();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    Terminating = true;
    event->accept();
}
