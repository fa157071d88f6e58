#pragma once
// What the drop-down menus of some toolbar buttons list above their tail menu:
// the recent documents and the file dialogs' folder and file histories, the
// find and replace histories, the clipboard's formats and the date and time
// formats. Each list is asked for anew whenever its menu is about to show.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TMainForm;

struct TDropDownEntry {
    QString Caption;  // as shown: an '&' of the text is already doubled
    std::function<void()> Choose;
    bool Default = false;  // shown bold: what the button itself would take
};

using TDropDownEntries = std::function<std::vector<TDropDownEntry>()>;

struct TDropDownSource {
    std::string Tail;  // the menu resource below the entries; empty: none
    TDropDownEntries Entries;
    // A submenu of the tail that lists entries of its own above its items; 0: none.
    std::int32_t SubmenuAnchor = 0;
    TDropDownEntries SubmenuEntries;
};

// The source for the button of `command`; none when its drop-down is not built of entries.
std::optional<TDropDownSource> DropDownSourceFor(TMainForm& form, std::int32_t command);

// A path as a menu item shows it: fitted to the item's width, '&' doubled.
QString PathMenuCaption(const std::string& path);
