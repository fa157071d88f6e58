/*
 * Runs the program from its arguments to its exit status. RunProgram sets up the toolkit and then
 * takes initialization, the main phase and finalization in turn, each in its own try block, with
 * TStartupState carrying results from one phase to the next. The main phase may end early, when it
 * just registers associations or another instance takes the work. Otherwise it builds the form and
 * the session, wires them together, runs the event loop and takes them down again. Finalization
 * also follows a failed main phase, but not a failed initialization.
 */
#include "shell/event_manager.h"
#include "shell/startup.h"

#include <unistd.h>

#include <QApplication>
#include <QPointer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/errors.h"
#include "foundation/user_interface.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/temp_files.h"
#include "foundation/version.h"
#include "model/shared_managers.h"
#include "platform/instance_channel.h"
#include "shell/ansi_text.h"
#include "shell/associations.h"
#include "shell/instance_directory.h"
#include "shell/about_box.h"
#include "shell/dispatcher_open_entry.h"
#include "shell/document_session.h"
#include "shell/guarded_application.h"
#include "shell/main_form.h"
#include "shell/main_form_open_save_shell.h"
#include "shell/qt_user_interface.h"

namespace {

// A start that failed must not look like a success to whoever started it.
constexpr int kExitFailure = 1;

// Kept for the whole run: EOutOfMemory reports it without allocating.
std::string gOutOfMemoryText;

std::string OwnExecutablePath(const char* argv0) {
    std::error_code error;
    // The link names the running binary even if argv[0] is a bare name found through PATH. If it
    // can't be read, argv[0] is resolved against the current folder.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) return path.string();
    return std::filesystem::absolute(argv0, error).string();
}

std::string CurrentFolder() {
    std::error_code error;
    std::filesystem::path path = std::filesystem::current_path(error);
    // The current folder may have been deleted or be unreadable; the root then stands in, so the
    // start folder is not left empty.
    return error ? std::string("/") : path.string();
}

// Built without the string table, because it serves the phases in which the table may not be
// installed yet or is already released.
std::string FatalErrorText(const std::string& message, const char* when) {
    return "Exception with message||\"" + message + "\"||raised when " + when;
}

// Looking up the report text can itself throw. The built-in wording then keeps the first error's
// message from being lost.
std::string MainPhaseErrorText(const std::string& message) {
    try {
        return FmtStr(kStrExceptionReport, message);
    } catch (const std::exception&) {
        return "Exception:||" + message;
    }
}

// Phase 1. The event manager, the character class tables, the document model's defaults
// and the clipboard manager join here as they come into being.
void Initialize(TStartupState& state, std::vector<std::string> arguments) {
    // Has to come first: the GetStr call below needs an installed table.
    InstallStringTable(std::make_unique<TAnsiStrResManager>(std::vector<std::string>{"StrMsg"}));
    state.CommandLine = std::make_unique<TCommandLine>(std::move(arguments));
    gOutOfMemoryText = GetStr(kStrOutOfMemory);
    SetOutOfMemoryText(gOutOfMemoryText.c_str());
    state.VersionText = kVersionText;
    state.InstancePropName = InstancePropNameFor(state.VersionText);
}

TSessionSettings SessionSettingsOf(const TCommandLine& commandLine) {
    TSessionSettings settings;
    // These two switches turn something off, so their absence means true: with neither given,
    // settings are both loaded and saved.
    settings.LoadSettings = !commandLine.FindSwitch(kSwitchDontLoadSettings);
    settings.SaveSettings = !commandLine.FindSwitch(kSwitchDontSaveSettings);
    settings.RestoredSwitch = commandLine.FindSwitch(kSwitchRestored);
    settings.MaximizedSwitch = commandLine.FindSwitch(kSwitchMaximized);
    return settings;
}

// The print switch: each document opened is made active in turn and printed.
void PrintEveryDocument(TMainForm& form, TDocDispatcher& dispatcher) {
    // The count is read again on each turn, so the index stays within the list even if it changes
    // during printing.
    for (std::int32_t i = 0; i < dispatcher.DocCount(); ++i) {
        dispatcher.ActivateDocument(dispatcher.GetDocs(i));
        form.Commands().Execute(280);
    }
}

TStartUpRequest StartUpRequestOf(const TCommandLine& commandLine, const TStartupState& state) {
    return {commandLine.CommandLineFiles(), commandLine.LaunchMode(), commandLine.FindSwitch(kSwitchDontCreateNewDoc),
            state.StartFolder};
}

// Phase 2. Returning early is the silent exit: the work was done elsewhere or not needed.
void RunMainPhase(TStartupState& state, TGuardedApplication& application, TQtUserInterface& ui,
                  const TDocumentWindowsMaker& makeWindows) {
    // The reference stays good for the whole phase, since the command line is released only in
    // Finalize.
    const TCommandLine& commandLine = *state.CommandLine;
    if (commandLine.FindSwitch(kSwitchAssociate)) {
        RegisterAssociations(commandLine.GetSwitchArgument(kSwitchAssociate, ""), state.ProgramPath);
        return;
    }
    const std::string folder = InstanceFolder(state.InstancePropName);
    // This process has no endpoint of its own yet, hence the empty second argument.
    TEndpointInstanceDirectory others(folder, "");
    const bool tray = commandLine.FindSwitch(kSwitchSystemTray);
    // A tray start gives way if an instance already sits in the tray. An ordinary start instead
    // offers its command line to a running instance and goes on if none takes it.
    if (tray && FindInstanceWindow(others, kFindInTray)) return;
    if (!tray && HandOverToRunningInstance(others, {commandLine, state.StartFolder, state.InstanceName})) return;

    CreateSharedManagers();
    const std::string title = AnsiToUtf8(GetStr(kStrApplicationTitle));
    QGuiApplication::setApplicationDisplayName(QString::fromStdString(title));
    // The pointer becomes null if the splash window is destroyed early, which the queued call
    // below tests before closing it.
    QPointer<TSplashWindow> splash;
    if (!tray && !commandLine.FindSwitch(kSwitchNoSplash)) {
        splash = new TSplashWindow;
        splash->show();
        // The event loop is not running yet, so the window is painted directly.
        splash->repaint();
    }
    auto form = std::make_unique<TMainForm>(title, folder, commandLine.LaunchMode());
    state.OwnEndpoint = form->InstanceEndpoint();
    // The form receives a bare pointer to dialogs that live inside the returned shell, so it is
    // good only as long as that shell exists.
    const TOpenSaveDialogsMaker makeDialogs = [&form = *form](const TCodingManager& codings) {
        auto dialogs = std::make_unique<TMainFormOpenSaveShell>(form, codings);
        form.SetFileDialogs(&dialogs->Dialogs());
        return dialogs;
    };
    auto session = std::make_unique<TDocumentSession>(*form, SessionSettingsOf(commandLine), makeWindows, makeDialogs);
    form->SetOpenEntry(std::make_unique<TDispatcherOpenEntry>(session->Dispatcher()));
    form->SetDispatcher(session->Dispatcher());
    form->SetFileNewItems(session->Codings().FileNewItems());
    form->SetOptions(session->Options().Options, session->Catalog(), session->Codings());
    form->SetTools(session->Catalog(), &session->Options());
    form->SetBankPageSettings([&dispatcher = session->Dispatcher()]() -> std::optional<TPageParams> {
        // If no document comes back for the empty template name, the caller gets no page settings
        // rather than defaults made up here.
        const TDocDispatcher::TTemplateSource normal = dispatcher.LoadTemplateDocument("");
        if (normal.Doc == nullptr) return std::nullopt;
        return normal.Doc->PageParams();
    });
    // This callback and the one for GlassDialogs refer to parts of the session, so both are
    // removed before the session is destroyed.
    application.OnError = [&dispatcher = session->Dispatcher()](const std::string& message) {
        dispatcher.HandleError(message);
    };
    ui.GlassDialogs = [&options = session->Options()] { return options.Options.General.GlassDlgs; };
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [&ui] { ui.Terminating = true; });
    // Shown before the questions of the start (safe copies found), which stand in front of it.
    if (!tray) form->show();
    // A tray start neither shows the form nor calls Start, so files named on the command line are
    // not opened here.
    if (tray) {
        form->MinimizeToTray(false);
    } else {
        session->Start(StartUpRequestOf(commandLine, state));
        // Queued so that printing happens inside exec(): a quit() called before the loop runs
        // would have no effect.
        if (commandLine.LaunchMode() == lmPrint)
            QMetaObject::invokeMethod(form.get(), [&form = *form, &dispatcher = session->Dispatcher()] {
                PrintEveryDocument(form, dispatcher);
                QCoreApplication::quit();
            }, Qt::QueuedConnection);
    }
    // Posted after Start has returned, so the splash stays up during the questions of the start.
    // With the form as receiver, the call is dropped if the form is destroyed before the loop gets
    // to it.
    QMetaObject::invokeMethod(form.get(), [shown = form.get(), splash] {
        if (splash) splash->close();
        shown->StartupDone();
    }, Qt::QueuedConnection);

    // A signal during the questions of the start ends the program before its loop runs.
    const int status = session->Ended() ? 0 : QApplication::exec();
    // Skipped when the loop ends with another status. It needs the session, so it comes before the
    // teardown.
    if (status == 0) session->SaveOptions();
    // The order matters from here on: first the callbacks that refer to the session, then the
    // session, which was built on the form, then the form.
    application.OnError = nullptr;
    ui.GlassDialogs = nullptr;
    session.reset();
    form.reset();
    state.OwnEndpoint.clear();
}

// Phase 3.
void Finalize(TStartupState& state) {
    state.CommandLine.reset();
    ReleaseStringTable();
    // The endpoint is empty after a normal end, but still set if the main phase threw once the
    // form had been made.
    TEndpointInstanceDirectory others(InstanceFolder(state.InstancePropName), state.OwnEndpoint);
    DeleteTempFiles(others);
}

}  // namespace

std::string InstancePropNameFor(const std::string& versionText) {
    if (versionText.empty()) return {};
    // Versions with the same first number share a name. Without a dot, find returns npos and the
    // whole text is kept: "2" gives "2.x Vessa".
    return versionText.substr(0, versionText.find('.')) + ".x Vessa";
}

void DeleteTempFiles(TInstanceDirectory& otherInstances) {
    if (FindInstanceWindow(otherInstances, kFindAny)) return;
    // The result of unlink is ignored, so a file that can't be removed does not stop the rest.
    for (const std::string& file : ListTempFiles()) unlink(file.c_str());
}

int RunProgram(int argc, char** argv, const TDocumentWindowsMaker& makeWindows) {
    TStartupState state;
    state.ProgramPath = OwnExecutablePath(argv[0]);
    state.StartFolder = CurrentFolder();
    TGuardedApplication application(argc, argv);
    QApplication::setStyle("Fusion");
    QApplication::setWindowIcon(ProgramIcon());
    InstallDesktopEventSounds();
    auto installed = std::make_unique<TQtUserInterface>();
    // Taken before the move below, which leaves the unique_ptr null; the main phase still needs
    // the object to set its callbacks.
    TQtUserInterface& ui = *installed;
    InstallUserInterface(std::move(installed));
    // Read after the toolkit has taken its own options out of the list.
    std::vector<std::string> arguments(argv + 1, argv + argc);

    try {
        Initialize(state, std::move(arguments));
    } catch (const std::exception& error) {
        ShowFatalError(FatalErrorText(error.what(), "initializing"));
        return kExitFailure;
    }
    int status = EXIT_SUCCESS;
    try {
        RunMainPhase(state, application, ui, makeWindows);
    } catch (const std::exception& error) {
        ShowFatalError(MainPhaseErrorText(error.what()));
        // Recorded instead of returned, so that Finalize still runs.
        status = kExitFailure;
    }
    try {
        Finalize(state);
    } catch (const std::exception& error) {
        ShowFatalError(FatalErrorText(error.what(), "finalizing"));
        return kExitFailure;
    }
    return status;
}
