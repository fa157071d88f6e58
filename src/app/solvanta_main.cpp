// The word processor.
#include <QMainWindow>
#include <QMdiArea>
#include <cstring>
#include <iostream>

#include "app/document_form_windows.h"
#include "dialogs/dialog_commands.h"
#include "foundation/version.h"
#include "shell/main_form.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so that it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "Solvanta " << kVersionText << "\n";
        return 0;
    }
    return RunProgram(argc, argv, [](QMainWindow& window, TDocDispatcher& dispatcher) {
        RegisterDialogCommands(static_cast<TMainForm&>(window));
        return std::make_unique<TDocumentFormWindows>(*qobject_cast<QMdiArea*>(window.centralWidget()), dispatcher);
    });
}
