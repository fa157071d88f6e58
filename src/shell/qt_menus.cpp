/*
 * Builds Qt menus from a tree of menu nodes and keeps them in step with the command manager.
 * FillMenuBar and Popup create an action per node, and Actions_ pairs the node's address with it,
 * so nodes in Model_ must not be added, removed or moved once a menu is built. When a watched menu
 * is about to show, Update lets the manager refresh the nodes and then copies their state onto the
 * actions. A triggered command goes back to the manager by its id. Open windows and recent files
 * are not in the model; their entries are rebuilt whenever their menu shows.
 */
#include "shell/qt_menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "shell/ansi_text.h"

namespace {
constexpr std::int32_t kWindowMenuAnchor = 150500;
constexpr std::int32_t kFirstWindowItem = 90105;
constexpr int kNumberedWindowItems = 9;
constexpr std::int32_t kRecentMenuAnchor = 150120;
constexpr std::int32_t kRecentMenuEnd = 150140;

// removeAction takes the entry out at once, while deleteLater keeps the object alive until the
// event loop runs again, so a signal still being handled does not lose its sender.
void RemoveActions(QMenu& menu, std::vector<QAction*>& actions) {
    for (QAction* action : actions) {
        menu.removeAction(action);
        action->deleteLater();
    }
    actions.clear();
}
}  // namespace

QString MenuText(const std::string& ansi) { return QString::fromStdString(AnsiToUtf8(ansi)); }

TQtMenus::TQtMenus(TCommandManager& manager, std::vector<TMenuNode> model, TMenuPlace place, QObject* parent)
    : QObject(parent), Manager_(manager), Model_(std::move(model)), Place_(place) {
    // The parameter has been moved from by now, so the member is what gets registered.
    Manager_.RegisterMenu(Model_);
}

TQtMenus::~TQtMenus() = default;

void TQtMenus::FillMenuBar(QMenuBar& bar) {
    for (const TMenuNode& top : Model_) {
        QMenu* menu = bar.addMenu(MenuText(top.Text));
        Actions_.emplace_back(&top, menu->menuAction());
        AddItems(*menu, top.Children);
        Watch(*menu, top.CommandId == kWindowMenuAnchor);
    }
}

QMenu& TQtMenus::Popup() {
    if (!Popup_) {
        Popup_ = std::make_unique<QMenu>();
        AddItems(*Popup_, Model_);
        Watch(*Popup_, false);
    }
    return *Popup_;
}

void TQtMenus::AddItems(QMenu& menu, const std::vector<TMenuNode>& items) {
    QActionGroup* radio = nullptr;
    for (const TMenuNode& node : items) {
        QAction* action = AddItem(menu, node);
        // These two commands form an exclusive choice: the group is made at the first of them in a
        // menu, and checking one unchecks the other.
        if (node.CommandId == 6260 || node.CommandId == 6261) {
            if (!radio) radio = new QActionGroup(&menu);
            action->setActionGroup(radio);
        }
    }
}

QAction* TQtMenus::AddItem(QMenu& menu, const TMenuNode& node) {
    QAction* action = nullptr;
    if (node.IsSeparator()) {
        action = menu.addSeparator();
    } else if (!node.Children.empty()) {
        QMenu* sub = menu.addMenu(MenuText(node.Text));
        AddItems(*sub, node.Children);
        action = sub->menuAction();
        if (node.CommandId == kRecentMenuAnchor)
            connect(sub, &QMenu::aboutToShow, this, [this, sub] { FillRecentList(*sub); });
    } else {
        action = menu.addAction(MenuText(node.Text));
        const std::int32_t id = node.CommandId;
        // The id is captured by value, so the handler does not depend on the node. A node with id
        // 0 gets no handler.
        if (id != 0) connect(action, &QAction::triggered, this, [this, id] { Manager_.Execute(id); });
    }
    action->setData(node.CommandId);
    Actions_.emplace_back(&node, action);
    return action;
}

void TQtMenus::Watch(QMenu& menu, bool windowMenu) {
    connect(&menu, &QMenu::aboutToShow, this, [this, &menu, windowMenu] {
        Update();
        if (windowMenu) FillWindowList(menu);
    });
}

void TQtMenus::FillWindowList(QMenu& menu) {
    RemoveActions(menu, WindowListActions_);
    if (!WindowList_) return;
    const std::vector<TWindowListEntry> entries = WindowList_();
    // With 12 open documents the first 9 are listed, under the ids 90105 to 90113.
    const int count = std::min<int>(static_cast<int>(entries.size()), kNumberedWindowItems);
    // Before "&Other...", which sits last.
    QAction* before = ActionFor(90100);
    for (int i = 0; i < count; ++i) {
        const std::int32_t id = kFirstWindowItem + i;
        QString title = QString::fromStdString(entries[static_cast<std::size_t>(i)].Title);
        title.replace("&", "&&");
        // The title is inserted last, so a percent sign in it is not taken for a placeholder. A
        // third document titled R&D becomes "&3 R&&D".
        auto* action = new QAction(QString("&%1 %2").arg(i + 1).arg(title), &menu);
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(entries[static_cast<std::size_t>(i)].Active);
        connect(action, &QAction::triggered, this, [this, id] { Manager_.Execute(id); });
        menu.insertAction(before, action);
        WindowListActions_.push_back(action);
    }
}

void TQtMenus::FillRecentList(QMenu& menu) {
    RemoveActions(menu, RecentActions_);
    if (!RecentList_.Captions) return;
    const std::vector<std::string> captions = RecentList_.Captions();
    QAction* before = ActionFor(kRecentMenuEnd);
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // File names are the system's UTF-8, not program text.
        auto* action = new QAction(QString::fromStdString(captions[i]), &menu);
        connect(action, &QAction::triggered, this, [this, index = static_cast<int>(i)] {
            if (RecentList_.Open) RecentList_.Open(index);
        });
        // Without the end anchor `before` is null, and Qt then appends the entry to the menu.
        menu.insertAction(before, action);
        RecentActions_.push_back(action);
    }
}

QAction* TQtMenus::ActionFor(std::int32_t id) const {
    for (const auto& [node, action] : Actions_)
        if (node->CommandId == id) return action;
    return nullptr;
}

void TQtMenus::Update() {
    if (BeforeUpdate) BeforeUpdate();
    Manager_.UpdateMenu(Model_, Place_);
    // The recent submenu's visibility is set after this loop, because Apply would overwrite it
    // with the model's value.
    for (const auto& [node, action] : Actions_) Apply(*node, *action);
    // The submenu is offered only while it lists something.
    if (QAction* recent = ActionFor(kRecentMenuAnchor); recent && RecentList_.Captions)
        recent->setVisible(!RecentList_.Captions().empty());
    if (AfterUpdate) AfterUpdate();
}

void TQtMenus::Apply(const TMenuNode& node, QAction& action) const {
    action.setVisible(node.Visible);
    // Separators and nodes without a command take over their visibility alone.
    if (node.CommandId == 0 || node.IsSeparator()) return;
    action.setText(MenuText(node.Text));
    action.setEnabled(node.Enabled);
    action.setCheckable(node.Checkable);
    if (node.Checkable) action.setChecked(node.Checked);
    if (QMenu* menu = qobject_cast<QMenu*>(action.parent()); menu && node.Default) menu->setDefaultAction(&action);
}
