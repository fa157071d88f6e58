#pragma once
// The menus that drop down from toolbar buttons: entries such as a history above
// a tail menu (toolbar_drop_down_entries.h), a copy of the main-menu submenu the
// button's command belongs to, or the pairs of keyboard layouts.
#include <QObject>
#include <cstdint>
#include <map>
#include <memory>

class QMenu;
class TEntryDropDown;
class TMainForm;
class TQtMenus;

inline constexpr std::int32_t kChooseLayoutsCommand = 3960;
inline constexpr std::int32_t kConvertLayoutPairCommand = 204000;

// The anchor of the main-menu submenu whose items include `command`; 0 when none does.
std::int32_t DropDownSubmenu(std::int32_t command);

class TToolbarDropDowns : public QObject {
public:
    explicit TToolbarDropDowns(TMainForm& form);
    ~TToolbarDropDowns() override;

    // The menu a button for `command` drops down; nullptr when it has none.
    QMenu* MenuFor(std::int32_t command);

private:
    // The histories and lists of formats, built on first use and kept; nullptr when the command has none.
    QMenu* EntryMenuFor(std::int32_t command);
    void FillLayoutPairs();

    TMainForm& Form_;
    std::map<std::int32_t, std::unique_ptr<TEntryDropDown>> EntryMenus_;
    std::map<std::int32_t, std::unique_ptr<TQtMenus>> Submenus_;
    std::unique_ptr<QMenu> LayoutPairs_;
};
