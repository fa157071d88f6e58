// Placeholder entry point until start-up is in place.
#include <QApplication>
#include <QMainWindow>
#include <cstring>
#include <iostream>

#include "foundation/version.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "Solvanta " << kVersionText << "\n";
        return 0;
    }
    QApplication app(argc, argv);
    QMainWindow frame;
    frame.setWindowTitle("Solvanta 1.0");
    frame.show();
    return app.exec();
}
