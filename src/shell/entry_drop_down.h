#pragma once
// A toolbar button's drop-down menu of entries above a tail menu of commands: the
// entries are listed anew each time the menu is about to show, then a separator,
// then the tail's items, which are commands like those of any other menu.
#include <QObject>
#include <memory>
#include <vector>

#include "shell/toolbar_drop_down_entries.h"

class QAction;
class QMenu;
class TMainForm;
class TQtMenus;

class TEntryDropDown : public QObject {
public:
    TEntryDropDown(TMainForm& form, TDropDownSource source, QObject* parent);
    ~TEntryDropDown() override;

    QMenu& Menu();

private:
    // Entries listed at the top of one menu, the drop-down or a submenu of its tail.
    struct TPlace {
        QMenu* Menu = nullptr;
        TDropDownEntries Entries;
        std::vector<QAction*> Shown;
    };
    void Fill(TPlace& place);

    std::unique_ptr<TQtMenus> Tail_;
    TPlace Top_;
    TPlace Submenu_;
};
