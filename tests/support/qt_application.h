#pragma once
// The one application object a test program that shows windows needs, made on first use.
#include <QApplication>

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "solvanta-test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    (void)application;
}
