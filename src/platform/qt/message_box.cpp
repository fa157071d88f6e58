/*
 * Exceptions drive the choice of presentation: ShowMessageBoxQt catches what a richer box throws
 * and tries the next plainer one, and PlainBox ends the chain by writing to standard error. Titles
 * and captions are string-table entries found by adding the enumerator to a base id, so the table
 * must keep the order of the enumerators. The result is a modal result code, with kMrCancel when
 * no offered button was chosen.
 */
#include "platform/qt/message_box.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <iostream>

#include "foundation/string_ids.h"
#include "platform/qt/glass_form.h"
#include "platform/qt/qt_text.h"

namespace {
constexpr int kButtonCount = static_cast<int>(TMsgButton::Help) + 1;

QMessageBox::Icon IconOf(TMessageKind kind) {
    switch (kind) {
        case TMessageKind::Warning: return QMessageBox::Warning;
        case TMessageKind::Error: return QMessageBox::Critical;
        case TMessageKind::Information: return QMessageBox::Information;
        case TMessageKind::Confirmation: return QMessageBox::Question;
        case TMessageKind::Custom: break;
    }
    return QMessageBox::NoIcon;
}

// Without a cancel button (Abort, Retry, Ignore) Esc must not pick one itself.
class TSwallowEscape : public QObject {
public:
    using QObject::QObject;
    // Returning true stops the event before the box handles it; everything else passes.
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    }
};

int StandardBox(const TMessageDlgInfo& info, const QString& title) {
    QMessageBox box(IconOf(info.Kind), title, info.Text);
    // Qt would otherwise guess the format and could read markup into the message.
    box.setTextFormat(Qt::PlainText);
    std::vector<std::pair<QAbstractButton*, TMsgButton>> offered;
    for (int b = 0; b < kButtonCount; ++b) {
        const auto kind = static_cast<TMsgButton>(b);
        if (!HasButton(info.Buttons, kind)) continue;
        // The role carries no meaning here; the pair list tells afterwards which button was
        // clicked.
        QPushButton* button = box.addButton(MessageButtonCaption(kind), QMessageBox::ActionRole);
        offered.emplace_back(button, kind);
        if (kind == DefaultButton(info.Buttons)) box.setDefaultButton(button);
    }
    TMsgButton cancel;
    const bool hasCancel = CancelButton(info.Buttons, cancel);
    TSwallowEscape swallow;
    for (auto [widget, kind] : offered)
        if (hasCancel && kind == cancel) box.setEscapeButton(widget);
    if (!hasCancel) box.installEventFilter(&swallow);
    box.exec();
    for (auto [widget, kind] : offered)
        if (box.clickedButton() == widget) return ModalResultOf(kind);
    // Reached when the box was closed without one of the offered buttons.
    return kMrCancel;
}

// The last resort says only what was kept for it at start-up.
int PlainBox(const QString& text, const QString& title, const std::string& outOfMemory) {
    try {
        QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        std::cerr << outOfMemory << std::endl;
    }
    // OK also gives the cancel result, so a question shown this way is not taken as confirmed.
    return kMrCancel;
}
}  // namespace

QString MessageBoxTitle(TMessageKind kind, const QString& applicationTitle) {
    if (kind == TMessageKind::Custom) return applicationTitle;
    return StringTableText(kStrMessageBoxTitles + static_cast<int>(kind));
}

QString MessageButtonCaption(TMsgButton button) {
    return StringTableText(kStrMessageBoxButtons + static_cast<int>(button));
}

int ShowMessageBoxQt(const TMessageDlgInfo& info, const TMessageBoxSettings& settings) {
    // Goes past the string table: the title is the application's own.
    if (settings.Terminating) return PlainBox(info.Text, settings.ApplicationTitle, settings.OutOfMemoryText);
    try {
        const QString title = MessageBoxTitle(info.Kind, settings.ApplicationTitle);
        if (settings.Glass) {
            // The inner try keeps a failure of the glass form, such as no screen, from skipping
            // the standard box.
            try {
                TGlassForm form(info, title);
                return form.exec();
            } catch (const std::exception&) {
                // The standard dialog below says the same.
            }
        }
        return StandardBox(info, title);
    } catch (const std::exception&) {
        return PlainBox(info.Text, settings.ApplicationTitle, settings.OutOfMemoryText);
    }
}
