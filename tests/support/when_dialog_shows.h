#pragma once
// Answers a modal dialog that a call under test opens and waits on.
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

// The next modal dialog is handled by `answer` as soon as it shows.
inline void WhenDialogShows(std::function<void(QDialog&)> answer) {
    auto* timer = new QTimer(QApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        timer->deleteLater();
        timer->stop();
        answer(*dialog);
    });
    timer->start(5);
}
