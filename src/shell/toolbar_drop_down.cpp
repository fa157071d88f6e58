/*
 * Builds, on demand, the menu that drops down for a toolbar command, and keeps it for later calls.
 * MenuFor tries three sources in order: the layout pairs, then a menu of entries, then a copy of a
 * main-menu submenu that holds the command. What it returns stays owned by this object, so callers
 * must not delete it. The layout menu is refilled each time it is about to show, so the menu
 * object is stable while its actions are not.
 */
#include "shell/toolbar_drop_down.h"

#include <QMenu>
#include <algorithm>
#include <array>

#include "codings/layout_manager.h"
#include "editing/sound_events.h"
#include "platform/qt/qt_text.h"
#include "shell/command_manager.h"
#include "shell/entry_drop_down.h"
#include "shell/layout_conversion.h"
#include "shell/main_form.h"
#include "shell/menu_model.h"
#include "shell/qt_menus.h"

namespace {

constexpr std::int32_t kDropSound = 400;
// The main-menu submenus worth dropping down from a button of one of their commands.
constexpr std::array<std::int32_t, 4> kDropDownAnchors = {150200, 150250, 150300, 150400};

// Searches depth first, so a command nested several levels down counts too; an empty list gives
// false and ends the recursion.
bool Holds(const std::vector<TMenuNode>& items, std::int32_t command) {
    return std::any_of(items.begin(), items.end(), [command](const TMenuNode& node) {
        return node.CommandId == command || Holds(node.Children, command);
    });
}

const std::vector<TMenuNode>& MainMenu() {
    // Loaded on the first call and kept for the rest of the run, so later changes to the resource
    // are not picked up.
    static const std::vector<TMenuNode> menu = LoadMenuModel("MAINMENU");
    return menu;
}

}  // namespace

std::int32_t DropDownSubmenu(std::int32_t command) {
    std::vector<TMenuNode> menu = MainMenu();
    // Anchors are tried in the order of the table: a command held by two of these submenus gets
    // the earlier one.
    for (const std::int32_t anchor : kDropDownAnchors) {
        const TMenuNode* node = FindMenuNode(menu, anchor);
        if (node != nullptr && Holds(node->Children, command)) return anchor;
    }
    return 0;
}

TToolbarDropDowns::TToolbarDropDowns(TMainForm& form) : QObject(&form), Form_(form) {}

// Defined here, where the headers of the menu classes are included, because the unique_ptr members
// need complete types to delete and the header only declares them.
TToolbarDropDowns::~TToolbarDropDowns() = default;

QMenu* TToolbarDropDowns::MenuFor(std::int32_t command) {
    if (command == kChooseLayoutsCommand) {
        if (!LayoutPairs_) {
            LayoutPairs_ = std::make_unique<QMenu>();
            connect(LayoutPairs_.get(), &QMenu::aboutToShow, this, [this] { FillLayoutPairs(); });
        }
        return LayoutPairs_.get();
    }
    if (QMenu* menu = EntryMenuFor(command)) return menu;
    const std::int32_t anchor = DropDownSubmenu(command);
    if (anchor == 0) return nullptr;
    // Keyed by anchor, not by command, so all commands of one submenu share one menu. The lookup
    // inserts an empty pointer that the next lines fill.
    std::unique_ptr<TQtMenus>& menus = Submenus_[anchor];
    if (!menus) {
        std::vector<TMenuNode> menu = MainMenu();
        menus = std::make_unique<TQtMenus>(Form_.Commands(), FindMenuNode(menu, anchor)->Children, TMenuPlace::Popup, this);
        // The override holds just for the update: it is set to the active document before and
        // cleared after.
        menus->BeforeUpdate = [this] { Form_.Commands().SetCurrentDocOverride(Form_.ActiveDocument()); };
        menus->AfterUpdate = [this] { Form_.Commands().SetCurrentDocOverride(nullptr); };
        connect(&menus->Popup(), &QMenu::aboutToShow, this, [] { PlaySoundEvent(kDropSound); });
    }
    return &menus->Popup();
}

QMenu* TToolbarDropDowns::EntryMenuFor(std::int32_t command) {
    auto found = EntryMenus_.find(command);
    if (found == EntryMenus_.end()) {
        std::optional<TDropDownSource> source = DropDownSourceFor(Form_, command);
        // A missing source is not remembered, so such a command is asked about again on each call.
        if (!source) return nullptr;
        found = EntryMenus_.emplace(command, std::make_unique<TEntryDropDown>(Form_, std::move(*source), this)).first;
    }
    return &found->second->Menu();
}

void TToolbarDropDowns::FillLayoutPairs() {
    PlaySoundEvent(kDropSound);
    // Drops the actions of the last showing together with their connections; without this the
    // pairs would pile up.
    LayoutPairs_->clear();
    for (const TLayoutPairItem& item : LayoutPairItems(LayoutManager())) {
        if (item.SeparatorBefore) LayoutPairs_->addSeparator();
        QAction* action = LayoutPairs_->addAction(AnsiToQString(item.Caption));
        if (item.Default) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        // Copied out because the click comes after the loop, when the reference to the item is no
        // longer valid.
        const std::int32_t tag = item.Tag;
        connect(action, &QAction::triggered, this, [this, tag] {
            Form_.Commands().ExecuteWith(kConvertLayoutPairCommand, tag);
            Form_.RequestUpdate();
        });
    }
}
