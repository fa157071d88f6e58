#pragma once
// Real menus mirroring a menu model: each action carries its command id as data and
// shows the key text after a tab, but has no key sequence, so Qt never takes a key
// from the hot keys. The states come from the command manager just before a menu shows.
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/command_manager.h"
#include "shell/menu_model.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// One line of the Window menu's document list.
struct TWindowListEntry {
    std::string Title;  // UTF-8
    bool Active = false;
};

// The recently used documents at the top of the "Recent Documents" submenu (anchor 150120).
struct TRecentList {
    std::function<std::vector<std::string>()> Captions;  // Windows-1252, '&' doubled
    std::function<void(int index)> Open;
};

class TQtMenus : public QObject {
public:
    TQtMenus(TCommandManager& manager, std::vector<TMenuNode> model, TMenuPlace place, QObject* parent = nullptr);
    ~TQtMenus() override;

    // The top items become the menus of `bar`.
    void FillMenuBar(QMenuBar& bar);
    // The whole model as one popup menu, owned by this object.
    QMenu& Popup();

    // Brings every action in step with the command manager.
    void Update();
    // The documents listed at the end of the Window menu (anchor 150500).
    void SetWindowList(std::function<std::vector<TWindowListEntry>()> list) { WindowList_ = std::move(list); }

    void SetRecentList(TRecentList list) { RecentList_ = std::move(list); }

    std::vector<TMenuNode>& Model() { return Model_; }
    QAction* ActionFor(std::int32_t id) const;
    // Called before the update, for example to set the command manager's current document.
    std::function<void()> BeforeUpdate;
    std::function<void()> AfterUpdate;

private:
    void AddItems(QMenu& menu, const std::vector<TMenuNode>& items);
    QAction* AddItem(QMenu& menu, const TMenuNode& node);
    void Watch(QMenu& menu, bool windowMenu);
    void FillWindowList(QMenu& menu);
    void FillRecentList(QMenu& menu);
    void Apply(const TMenuNode& node, QAction& action) const;

    TCommandManager& Manager_;
    std::vector<TMenuNode> Model_;
    TMenuPlace Place_;
    std::vector<std::pair<const TMenuNode*, QAction*>> Actions_;
    std::vector<QAction*> WindowListActions_;
    std::function<std::vector<TWindowListEntry>()> WindowList_;
    std::vector<QAction*> RecentActions_;
    TRecentList RecentList_;
    std::unique_ptr<QMenu> Popup_;
};

// A caption of the resources as the window system shows it.
QString MenuText(const std::string& ansi);
