#pragma once
// A menu as the command manager sees it: the items of a menu resource with the
// states the manager gives them. The window side mirrors it into real menus.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TMenuNode {
    std::string Caption;  // from the resource, Windows-1252, "&" marks the access key
    std::int32_t CommandId = 0;
    std::vector<TMenuNode> Children;

    // Set by the command manager.
    std::string Text;       // the caption shown, with a tab and the hot key text when there is one
    bool Enabled = true;
    bool Visible = true;
    bool Checkable = false;
    bool Radio = false;
    bool Checked = false;
    bool Default = false;

    bool IsSeparator() const { return Caption == "-"; }
};

// Where a menu is shown: some items are checked or bold only in some places.
enum class TMenuPlace { Main, Popup, Tray };

// The menu resource `name` ("MAINMENU", "SYSTRAYMENU"...); empty when there is none.
std::vector<TMenuNode> LoadMenuModel(std::string_view name);

// The items of two menus one after the other, with a separator between them.
std::vector<TMenuNode> MergeMenus(std::vector<TMenuNode> first, std::vector<TMenuNode> second);

// The item that carries `id`, searched depth first; nullptr when none does.
TMenuNode* FindMenuNode(std::vector<TMenuNode>& items, std::int32_t id);

// The anchors mark places in the shipped menus; they are not commands.
inline constexpr bool IsMenuAnchor(std::int32_t id) { return id >= 150050 && id <= 150700; }
