// Menu items in step with the commands: key texts, enabled, visible, checked and default states.
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "shell/command_manager.h"
#include "shell/hot_key_manager.h"

namespace {

bool In(std::int32_t id, std::int32_t first, std::int32_t last) { return id >= first && id <= last; }

// Features this program does not offer, and the separators that go with them.
bool AlwaysHidden(std::int32_t id) {
    // Hiding affects only the menu item; UpdateNode still works out its enabled state in the usual
    // way.
    switch (id) {
        case 205: case 290: case 641: case 643: case 650: case 660: case 800: case 3580: case 3680: case 3700:
        case 6043: case 6220: case 6240: case 6250: case 6270: case 6280: case 15500: case 100090:
        case 150070: case 150270: case 150275: case 150450: case 150600:
            return true;
        default:
            return false;
    }
}

bool CheckedEverywhere(std::int32_t id) {
    return In(id, 700, 703) || In(id, 6040, 6042) || In(id, 6120, 6125) || id == 6130 || In(id, 6170, 6190) ||
           id == 6400 || id == 7000 || id == 9320;
}

// Their popup items read "Hide": a check mark there would say the opposite.
bool CheckedInMainMenu(std::int32_t id) {
    switch (id) {
        case 6000: case 6020: case 6060: case 6080: case 6081: case 6100: case 6140: return true;
        default: return false;
    }
}

}  // namespace

// Text is rebuilt from Caption, which stays untouched, so a second call does not append the key
// twice. Items without a command id get the plain caption.
void TCommandManager::RegisterMenu(std::vector<TMenuNode>& menu) const {
    for (TMenuNode& node : menu) {
        RegisterMenu(node.Children);
        node.Text = node.CommandId != 0 ? HotKeys_.CaptionWithKey(node.CommandId, node.Caption) : node.Caption;
    }
}

// Submenus are walked at every depth, but a node with id 0 keeps its own states.
void TCommandManager::UpdateMenu(std::vector<TMenuNode>& menu, TMenuPlace place) {
    for (TMenuNode& node : menu) {
        UpdateMenu(node.Children, place);
        if (node.CommandId != 0) UpdateNode(node, place);
    }
}

// The general rules fill in each state first, then the switch at the end overrides some of them
// for single ids. That order matters: the undo and redo captions read node.Enabled, and 90100
// replaces the Checked value set earlier.
void TCommandManager::UpdateNode(TMenuNode& node, TMenuPlace place) {
    const std::int32_t id = node.CommandId;
    const TDocument* doc = CurrentDocument();
    // A menu anchor counts as enabled even with no routine registered for it.
    node.Enabled = IsMenuAnchor(id) || IsEnabled(id);
    node.Visible = !AlwaysHidden(id);
    node.Checkable = CheckedEverywhere(id) || (place == TMenuPlace::Main && CheckedInMainMenu(id)) || id == 6260 ||
                     id == 6261 || id == 3720 || id == 90100;
    node.Radio = id == 6260 || id == 6261;
    node.Checked = node.Checkable && IsChecked(id);
    // GetState has no case for 3720 and would answer off, so the insert mode is asked for
    // directly.
    if (id == 3720) node.Checked = doc && Context_.InsertMode(*doc);
    // The new document commands are numbered by format: a default format of 2 marks 1002.
    node.Default = (In(id, 1000, 1099) && id == 1000 + Context_.DefaultNewDocFormat()) ||
                   (id == 15000 && place != TMenuPlace::Main) || (id == 90140 && place == TMenuPlace::Tray) ||
                   id == 100100;
    switch (id) {
        case 3840:
            // The caption names the operation only if the command can run now; otherwise a fixed
            // text says there is nothing to undo.
            node.Text = HotKeys_.CaptionWithKey(
                id, node.Enabled && doc ? Context_.UndoCaption(*doc) : GetStr(kStrNoOperationToUndo));
            break;
        case 3860:
            node.Text = HotKeys_.CaptionWithKey(
                id, node.Enabled && doc ? Context_.RedoCaption(*doc) : GetStr(kStrNoOperationToRedo));
            break;
        case 4080: node.Visible = Context_.HasCustomCodings(); break;
        case 90095: node.Visible = doc != nullptr; break;
        case 90100:
            // Shown from the tenth open document on, and checked when the current document has no
            // numbered item of its own to carry the mark.
            node.Visible = doc && Context_.OpenDocumentCount() > 9;
            node.Checked = doc && !Context_.HasNumberedWindowItem(*doc);
            break;
        default: break;
    }
}
