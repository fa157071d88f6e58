#pragma once
// What the printing tests read back: the text of printed PDFs (through
// pdftotext), and a print dialog confirmed as soon as it shows.
#include <QApplication>
#include <QPrintDialog>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

inline std::string CommandOutput(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) text.append(chunk, n);
        pclose(pipe);
    }
    return text;
}

inline bool HasPdfToText() { return !CommandOutput("command -v pdftotext").empty(); }

// The text of each sheet of a PDF, trimmed; blank sheets are left out.
inline std::vector<std::string> PageTexts(const std::string& pdf) {
    std::vector<std::string> pages;
    std::stringstream all(CommandOutput("pdftotext -q '" + pdf + "' -"));
    std::string page;
    while (std::getline(all, page, '\f')) {
        const std::size_t first = page.find_first_not_of(" \n");
        const std::size_t last = page.find_last_not_of(" \n");
        if (first != std::string::npos) pages.push_back(page.substr(first, last - first + 1));
    }
    return pages;
}

// As soon as the print dialog shows, `choose` sets its controls, then the Print button is pressed.
inline void AnswerPrintDialog(std::function<void(QPrintDialog&)> choose) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, choose = std::move(choose)] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        choose(*dialog);
        dialog->accept();
        timer->deleteLater();
    });
    timer->start(20);
}

inline void AcceptPrintDialogWhenShown() {
    AnswerPrintDialog([](QPrintDialog&) {});
}
