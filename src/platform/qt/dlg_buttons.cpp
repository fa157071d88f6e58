/*
 * Builds a dialog's button row and turns clicks into the dialog's result. Mouse clicks and the Esc
 * key, caught by an event filter on the dialog, meet in Clicked, which asks OnClick before
 * closing.
 */
#include "platform/qt/dlg_buttons.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

#include "foundation/string_ids.h"
#include "foundation/user_interface.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"

namespace {
QString CaptionOf(TDlgButton kind) {
    switch (kind) {
        case TDlgButton::OK: return MessageButtonCaption(TMsgButton::OK);
        case TDlgButton::Cancel: return MessageButtonCaption(TMsgButton::Cancel);
        // Message boxes supply no caption for this one, so it comes from the string table below.
        case TDlgButton::Apply: break;
    }
    return StringTableText(kStrApplyButton);
}

// Apply also ends the dialog with the OK result.
int ModalResultOf(TDlgButton kind) { return kind == TDlgButton::Cancel ? kMrCancel : kMrOk; }
}  // namespace

TDlgButtons::TDlgButtons(QDialog& owner) : QObject(&owner), Owner_(owner) { owner.installEventFilter(this); }

bool TDlgButtons::eventFilter(QObject* watched, QEvent* event) {
    const bool escape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    // Without a Cancel button Esc is left to the normal handling.
    if (!escape || Button(TDlgButton::Cancel) == nullptr) return QObject::eventFilter(watched, event);
    Clicked(TDlgButton::Cancel);
    return true;
}

void TDlgButtons::Layout() {
    // Removes the buttons of an earlier call, so Layout can be repeated.
    for (QPushButton*& button : Buttons_) {
        delete button;
        button = nullptr;
    }
    int count = 0;
    for (char c : ButtonIndexes) count += c != ' ' ? 1 : 0;
    // Places are filled in rising order, so Qt's default tab order follows them. "10" puts Cancel
    // at place 0 and OK at place 1.
    for (int order = 0; order < count; ++order) {
        for (std::size_t k = 0; k < ButtonIndexes.size() && k < Buttons_.size(); ++k) {
            if (ButtonIndexes[k] != '0' + order) continue;
            const auto kind = static_cast<TDlgButton>(k);
            auto* button = new QPushButton(CaptionOf(kind), &Owner_);
            button->resize(ButtonWidth, ButtonHeight);
            if (kind == TDlgButton::OK) button->setDefault(true);
            if (ButtonAlignment == dbaRight) {
                const int after = count - order;
                // Counts back from the right edge: in a dialog 300 wide, two buttons land at 300 -
                // 148 - 6 - 8 = 138 and 300 - 74 - 8 = 218.
                const int x = Owner_.width() - after * ButtonWidth - (after - 1) * Clearance - HorMargin;
                button->move(x, Owner_.height() - VerMargin - ButtonHeight);
            }
            connect(button, &QPushButton::clicked, this, [this, kind] { Clicked(kind); });
            button->show();
            Buttons_[k] = button;
        }
    }
}

void TDlgButtons::Clicked(TDlgButton kind) {
    // Stored before OnClick runs, so the handler already sees it, and it stays set when the
    // handler keeps the dialog open.
    LastKind = static_cast<std::uint8_t>(kind);
    QPushButton* button = Button(kind);
    if (OnClick && !OnClick(*button, kind)) return;
    Owner_.done(ModalResultOf(kind));
}
