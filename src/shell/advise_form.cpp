// The tips window (command 101100): a tip at a time, forward and back, its
// details page, and whether tips show at start-up.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "editing/sound_events.h"
#include "platform/qt/qt_text.h"
#include "shell/advise_manager.h"
#include "shell/command_manager.h"
#include "shell/help_manager.h"
#include "shell/main_form.h"
#include "shell/options.h"

namespace {

constexpr int kStrDidYouKnow = 6400;
constexpr std::int32_t kTipsEvent = 8500;

// The tips' "^b" and "^d" marks begin and end bold text; other marks are left out.
QString TipHtml(const std::string& text) {
    QString html;
    bool bold = false;
    const QString plain = AnsiToQString(text);
    for (int i = 0; i < plain.size(); ++i) {
        if (plain[i] != '^' || i + 1 >= plain.size()) {
            html += QString(plain[i]).toHtmlEscaped();
            continue;
        }
        const QChar mark = plain[++i];
        if (mark == 'b' && !bold) html += "<b>", bold = true;
        else if (mark == 'd' && bold) html += "</b>", bold = false;
    }
    return html + (bold ? "</b>" : "");
}

void ShowTips(TMainForm& form) {
    TOptions* options = form.UserOptions();
    TAdviseManager& tips = ProgramTips(options != nullptr ? options->Internal.RunCount : 0);
    PlaySoundEvent(kTipsEvent);
    QDialog dialog(&form);
    dialog.setWindowTitle(StringTableText(47881));
    dialog.resize(490, 235);
    auto* heading = new QLabel(StringTableText(kStrDidYouKnow));
    QFont bold("Arial", 12);
    bold.setBold(true);
    heading->setFont(bold);
    auto* viewer = new QTextBrowser;
    viewer->setFont(QFont("Arial", 9));
    auto* next = new QPushButton(StringTableText(47882));
    auto* previous = new QPushButton(StringTableText(47883));
    auto* more = new QPushButton(StringTableText(47884));
    auto* close = new QPushButton(StringTableText(47885));
    auto* atStartUp = new QCheckBox(StringTableText(47886));
    atStartUp->setChecked(options == nullptr || options->Internal.AdviseAtStartUp);
    next->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {next, previous, more, close}) buttons->addWidget(button);
    buttons->addStretch();
    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(viewer);
    auto* row = new QHBoxLayout;
    row->addLayout(text, 1);
    row->addLayout(buttons);
    auto* all = new QVBoxLayout(&dialog);
    all->addLayout(row);
    all->addWidget(atStartUp);

    std::int32_t context = 0;
    const auto show = [&](const TTip& tip) {
        viewer->setHtml(TipHtml(tip.Text));
        context = tip.HelpContext;
        previous->setEnabled(tips.HasPrevious());
        more->setEnabled(context != 0);
    };
    QObject::connect(next, &QPushButton::clicked, &dialog, [&] { show(tips.NextTip()); });
    QObject::connect(previous, &QPushButton::clicked, &dialog, [&] { show(tips.PreviousTip()); });
    QObject::connect(more, &QPushButton::clicked, &dialog, [&] { ProgramHelp().ShowTopic(context); });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    show(tips.NextTip());
    dialog.exec();
    if (options != nullptr) options->Internal.AdviseAtStartUp = atStartUp->isChecked();
}

}  // namespace

void RegisterTipsCommand(TMainForm& form) {
    form.Commands().SetRoutine(kTipsCommand, [&form] { ShowTips(form); });
}
