/*
 * Builds a toolbar drop-down from a command tail, loaded once, and entries that are asked for
 * again each time the menu is about to show. The constructor makes the tail's menu, records it and
 * an optional submenu as places for entries, and hooks the show signal; Fill then swaps a place's
 * old entries for fresh ones above the tail. While the tail's commands update, the form's active
 * document overrides the current one.
 */
#include "shell/entry_drop_down.h"

#include <QAction>
#include <QFont>
#include <QMenu>

#include "editing/sound_events.h"
#include "shell/main_form.h"
#include "shell/menu_model.h"
#include "shell/qt_menus.h"

namespace {
constexpr std::int32_t kDropSound = 400;
}  // namespace

TEntryDropDown::TEntryDropDown(TMainForm& form, TDropDownSource source, QObject* parent) : QObject(parent) {
    std::vector<TMenuNode> tail = source.Tail.empty() ? std::vector<TMenuNode>{} : LoadMenuModel(source.Tail);
    Tail_ = std::make_unique<TQtMenus>(form.Commands(), std::move(tail), TMenuPlace::Popup, this);
    Tail_->BeforeUpdate = [&form] { form.Commands().SetCurrentDocOverride(form.ActiveDocument()); };
    Tail_->AfterUpdate = [&form] { form.Commands().SetCurrentDocOverride(nullptr); };
    Top_ = {&Tail_->Popup(), std::move(source.Entries), {}};
    if (QAction* anchor = source.SubmenuAnchor != 0 ? Tail_->ActionFor(source.SubmenuAnchor) : nullptr)
        Submenu_ = {anchor->menu(), std::move(source.SubmenuEntries), {}};
    // After the tail's own update, which the menu asks for first.
    connect(Top_.Menu, &QMenu::aboutToShow, this, [this] {
        PlaySoundEvent(kDropSound);
        Fill(Top_);
        Fill(Submenu_);
    });
}

TEntryDropDown::~TEntryDropDown() = default;

QMenu& TEntryDropDown::Menu() { return *Top_.Menu; }

void TEntryDropDown::Fill(TPlace& place) {
    if (place.Menu == nullptr || !place.Entries) return;
    // Shown lists just what this method inserted, so the tail's own actions survive a refill.
    // removeAction does not delete, hence deleteLater, which also spares an action still
    // delivering its signal.
    for (QAction* action : place.Shown) {
        place.Menu->removeAction(action);
        action->deleteLater();
    }
    place.Shown.clear();
    const std::vector<TDropDownEntry> entries = place.Entries();
    if (entries.empty()) return;
    // Read after the old entries are gone, so the first action left belongs to the tail. Without a
    // tail, the null `before` makes insertAction append.
    const QList<QAction*> tail = place.Menu->actions();
    QAction* before = tail.isEmpty() ? nullptr : tail.front();
    for (const TDropDownEntry& entry : entries) {
        auto* action = new QAction(entry.Caption, place.Menu);
        if (entry.Default) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        // The callback is copied into the connection because `entries` dies when this method
        // returns.
        connect(action, &QAction::triggered, this, [choose = entry.Choose] { choose(); });
        place.Menu->insertAction(before, action);
        place.Shown.push_back(action);
    }
    // A tail that opens with a separator of its own needs no second one.
    if (before != nullptr && !(before->isSeparator() && before->isVisible())) place.Shown.push_back(place.Menu->insertSeparator(before));
}
