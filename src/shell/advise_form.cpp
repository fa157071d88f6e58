// The tips window (command 101100): a tip at a time, forward and back, its
// details page, and whether tips show at start-up.
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "editing/sound_events.h"
#include "platform/qt/qt_text.h"
#include "shell/advise_manager.h"
#include "shell/command_manager.h"
#include "shell/help_manager.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/tip_bulb.h"
#include "shell/tip_markup.h"

namespace {

constexpr int kStrDidYouKnow = 6400;
constexpr std::int32_t kTipsEvent = 8500;
constexpr int kHeaderHeight = 37;
constexpr int kBlinkMilliseconds = 500;

// The bulb and "Did you know that ..." above the tip.
class TAdviseHeader : public QWidget {
public:
    TAdviseHeader() {
        setFixedHeight(kHeaderHeight);
        QFont bold("Arial", 12);
        bold.setBold(true);
        setFont(bold);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPixmap bulb = TipBulbImage(devicePixelRatioF());
        const int top = (height() - kTipBulbHeight) / 2;
        painter.drawPixmap(5, top, bulb);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect text(5 + kTipBulbWidth + 10, 0, width(), height());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, StringTableText(kStrDidYouKnow));
    }
};

// Borrowed pointers: the layouts built by LayOut put each widget under the dialog, which deletes
// them. They are valid only while the dialog lives.
struct TAdviseControls {
    QTextBrowser* Viewer;
    QPushButton* Next;
    QPushButton* Previous;
    QPushButton* More;
    QPushButton* Close;
    QCheckBox* AtStartUp;
};

QFrame* TipFrame(QTextBrowser* viewer) {
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    // The header fills no background of its own, so the frame's Base colour shows through behind
    // the bulb and the heading.
    frame->setBackgroundRole(QPalette::Base);
    frame->setAutoFillBackground(true);
    viewer->setFont(QFont("Arial", 9));
    viewer->setFrameShape(QFrame::NoFrame);
    viewer->document()->setDocumentMargin(5);
    // The header's height comes off the 192 for the whole frame: 192 - 37 leaves the viewer at
    // least 155.
    viewer->setMinimumSize(350, 192 - kHeaderHeight);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TAdviseHeader);
    column->addWidget(viewer, 1);
    return frame;
}

TAdviseControls LayOut(QDialog& dialog) {
    // The braces fill TAdviseControls by position, so the captions must keep the order of its
    // fields: Viewer, Next, Previous, More, Close, AtStartUp.
    TAdviseControls controls{new QTextBrowser, new QPushButton(StringTableText(47882)), new QPushButton(StringTableText(47883)),
                             new QPushButton(StringTableText(47884)), new QPushButton(StringTableText(47885)),
                             new QCheckBox(StringTableText(47886))};
    controls.Next->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {controls.Next, controls.Previous, controls.More, controls.Close}) buttons->addWidget(button);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(TipFrame(controls.Viewer), 1);
    row->addLayout(buttons);
    auto* all = new QVBoxLayout(&dialog);
    all->addLayout(row);
    all->addWidget(controls.AtStartUp);
    return controls;
}

// Runs the window modally. The tips object outlives it, so a second opening goes on with the same
// history and Previous can be enabled at once. Without options the run count is 0, the box starts
// checked and the choice is not kept.
void ShowTips(TMainForm& form) {
    TOptions* options = form.UserOptions();
    TAdviseManager& tips = ProgramTips(options != nullptr ? options->Internal.RunCount : 0);
    PlaySoundEvent(kTipsEvent);
    QDialog dialog(&form);
    dialog.setWindowTitle(StringTableText(47881));
    dialog.resize(490, 235);
    const TAdviseControls controls = LayOut(dialog);
    controls.AtStartUp->setChecked(options == nullptr || options->Internal.AdviseAtStartUp);

    // The handlers capture these locals by reference; that holds because exec() below returns only
    // when the dialog has closed, and all of them live until ShowTips ends.
    TTip shown;
    bool blinkShown = true;
    QTimer blink;
    blink.setInterval(kBlinkMilliseconds);
    QObject::connect(&blink, &QTimer::timeout, &dialog, [&] {
        blinkShown = !blinkShown;
        controls.Viewer->setHtml(TipHtml(shown.Text, blinkShown));
    });
    const auto show = [&](const TTip& tip) {
        shown = tip;
        blinkShown = true;
        controls.Viewer->setHtml(TipHtml(tip.Text, blinkShown));
        // start() on a running timer begins the interval anew, so a blinking tip stays in its
        // first state for a full 500 ms; a tip without blinking text stops the timer left by the
        // one before.
        if (TipBlinks(tip.Text)) blink.start();
        else blink.stop();
        // The tip was fetched before show was entered, so HasPrevious already speaks for the new
        // position in the history.
        controls.Previous->setEnabled(tips.HasPrevious());
        controls.More->setEnabled(tip.HelpContext != 0);
    };
    QObject::connect(controls.Next, &QPushButton::clicked, &dialog, [&] { show(tips.NextTip()); });
    QObject::connect(controls.Previous, &QPushButton::clicked, &dialog, [&] { show(tips.PreviousTip()); });
    QObject::connect(controls.More, &QPushButton::clicked, &dialog, [&] { ProgramHelp().ShowTopic(shown.HelpContext); });
    QObject::connect(controls.Close, &QPushButton::clicked, &dialog, &QDialog::reject);
    show(tips.NextTip());
    dialog.exec();
    // Read after exec() whatever way the dialog was closed, so leaving by Close or Esc keeps the
    // tick as well.
    if (options != nullptr) options->Internal.AdviseAtStartUp = controls.AtStartUp->isChecked();
}

}  // namespace

void RegisterTipsCommand(TMainForm& form) {
    form.Commands().SetRoutine(kTipsCommand, [&form] { ShowTips(form); });
}
