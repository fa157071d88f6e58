// The word processor.
#include <QMainWindow>
#include <QMdiArea>
#include <cstring>
#include <iostream>

#include "app/document_form_windows.h"
#include "foundation/version.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
    // Answered before the toolkit starts, so that it works without a display.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "Solvanta " << kVersionText << "\n";
        return 0;
    }
    return RunProgram(argc, argv, [](QMainWindow& window, TDocDispatcher& dispatcher) {
        return std::make_unique<TDocumentFormWindows>(*qobject_cast<QMdiArea*>(window.centralWidget()), dispatcher);
    });
}
