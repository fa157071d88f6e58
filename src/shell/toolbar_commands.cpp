/*
 * Connects the toolbar commands to the form: showing and hiding bars, their settings and command
 * sets, and the choices made in the style, font, size and colour boxes. The routines look up the
 * toolbar manager or the active window when they run, not when they are registered. Box choices
 * become edits on the selection, run through the document's history and followed by a refresh of
 * the window and an update of the form. TMainForm::Toolbars works the other way and reports the
 * bars' present state.
 */
#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "editing/scoped_doc_state.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/style_list.h"
#include "shell/command_manager.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/toolbar_manager.h"

namespace {

// Turns the selection into an edit's range. Without a selection both ends are the caret, so the
// edit gets an empty range there; with wholeParagraphs the character positions are 0 and just the
// paragraph indices count.
TEditArgs SelectionArgs(const TDocument& doc, bool wholeParagraphs) {
    TDocSelection selection = doc.Selection;
    if (selection.IsEmpty()) selection.Start = selection.End = doc.Caret;
    TEditArgs args;
    args.From = {selection.Start.ParIndex, wholeParagraphs ? 0 : selection.Start.CharIndex};
    args.To = {selection.End.ParIndex, wholeParagraphs ? 0 : selection.End.CharIndex};
    return args;
}

// Shared by the font, size and colour boxes: sets one character attribute over the selection and
// leaves the others out of the change. Without an active document window it does nothing.
void FormatCharacter(TMainForm& form, int attribute, std::int32_t value) {
    TDocumentWindowLink* link = form.ActiveLink();
    if (link == nullptr) return;
    TDocument& doc = link->LinkedDocument();
    TEditArgs args = SelectionArgs(doc, false);
    args.CharChanges[attribute] = value;
    ExecuteEdit(link->Editing().History(), ecFormatCharacters, args);
    link->Refresh();
    form.RequestUpdate();
}

}  // namespace

void RegisterToolbarCommands(TMainForm& form) {
    TCommandManager& commands = form.Commands();
    // Bar i has command 6040 + i. The index is captured by value, as the routine runs long after
    // the loop has ended.
    for (int i = 0; i < kToolbarCount; ++i)
        commands.SetRoutine(6040 + i, [&form, i] {
            TToolbarManager& bars = form.ToolbarManager();
            bars.SetVisibleInMode(i, !bars.IsVisibleInMode(i));
        });
    // The hot keys that put the focus into a box and open its list.
    for (const auto& [command, box] : {std::pair{6160, kZoomBox}, std::pair{9060, kStyleBox}, std::pair{12060, kFontBox},
                                      std::pair{12080, kSizeBox}, std::pair{12090, kColorBox}})
        commands.SetRoutine(command, [&form, box] { form.ToolbarManager().FocusControl(box); });
    // The stored copies refer to the form itself, not to this function's parameter, so the form
    // must outlive its registered commands.
    const auto all = [&form](bool visible) {
        TToolbarManager& bars = form.ToolbarManager();
        for (int i = 0; i < kToolbarCount; ++i) bars.SetVisibleInMode(i, visible);
    };
    commands.SetRoutine(6265, [all] { all(false); });
    commands.SetRoutine(6266, [all] { all(true); });
    // Takes a pointer to the member, so that one routine serves the four switches; the bars are
    // rebuilt after the flag has changed so that they take up the new value.
    const auto toggle = [&form](bool TToolbarSettings::*flag) {
        TToolbarSettings& settings = form.ToolbarManager().Settings();
        settings.*flag = !(settings.*flag);
        settings.Changed = true;
        form.ToolbarManager().Rebuild();
    };
    commands.SetRoutine(6240, [toggle] { toggle(&TToolbarSettings::FlatButtons); });
    commands.SetRoutine(6250, [toggle] { toggle(&TToolbarSettings::LargeButtons); });
    commands.SetRoutine(6270, [toggle] { toggle(&TToolbarSettings::DropDownMenus); });
    commands.SetRoutine(6280, [toggle] { toggle(&TToolbarSettings::ComboBoxHints); });
    // 6260 and 6261 choose a fixed set and 6263 switches from the current one; the settings are
    // marked as changed even when the chosen set was already in use.
    commands.SetRoutine(6260, [&form] { form.ToolbarManager().SetCommandSet(0); form.ToolbarManager().Settings().Changed = true; });
    commands.SetRoutine(6261, [&form] { form.ToolbarManager().SetCommandSet(1); form.ToolbarManager().Settings().Changed = true; });
    commands.SetRoutine(6263, [&form] { form.ToolbarManager().SwitchCommandSet(); form.ToolbarManager().Settings().Changed = true; });
    commands.SetRoutine(kStyleBox, kStyleBox, [&form](std::int32_t, const TCommandArgument& argument) {
        // Null when the argument holds no string, so a call without a style name ends here.
        const auto* name = std::get_if<std::string>(&argument);
        TDocumentWindowLink* link = form.ActiveLink();
        if (name == nullptr || link == nullptr) return;
        TDocument& doc = link->LinkedDocument();
        const std::int32_t style = doc.Styles().IndexOfName(*name);
        // A name the document's style list does not know gives a negative index and changes
        // nothing.
        if (style < 0) return;
        // Holds the state until the routine returns, covering the edit and the refresh; it needs a
        // name, since an unnamed temporary would end on this line.
        TScopedDocState keepCaretFormat(doc, dsKeepCaretFormat);
        TEditArgs args = SelectionArgs(doc, false);
        args.Value = style;
        ExecuteEdit(link->Editing().History(), ecApplyStyle, args);
        link->Refresh();
        form.RequestUpdate();
    });
    commands.SetRoutine(kFontBox, kFontBox, [&form](std::int32_t, const TCommandArgument& argument) {
        const auto* name = std::get_if<std::string>(&argument);
        std::int32_t font = kUndefinedAttribute;
        // The null test must come first, as the name is dereferenced next; a name the font manager
        // refuses leaves the text as it is.
        if (name != nullptr && FontManager().ValidateFontName(font, *name)) FormatCharacter(form, caFont, font);
    });
    commands.SetRoutine(kSizeBox, kSizeBox, [&form](std::int32_t, const TCommandArgument& argument) {
        if (const auto* size = std::get_if<std::int32_t>(&argument)) FormatCharacter(form, caSize, *size);
    });
    commands.SetRoutine(kColorBox, kColorBox, [&form](std::int32_t, const TCommandArgument& argument) {
        // Accepts colour numbers 0 to 16; others are ignored.
        if (const auto* color = std::get_if<std::int32_t>(&argument); color && *color >= 0 && *color < 17)
            FormatCharacter(form, caColor, *color);
    });
}

TToolbarFacts TMainForm::Toolbars() const {
    TToolbarFacts facts;
    // Before the bars exist the default facts are returned.
    if (ToolbarBars == nullptr) return facts;
    const TToolbarSettings& settings = ToolbarBars->Settings();
    // Visibility is asked for the current mode, the same state that the show and hide commands
    // change.
    for (int i = 0; i < kToolbarCount; ++i) facts.Visible[i] = ToolbarBars->IsVisibleInMode(i);
    facts.FlatButtons = settings.FlatButtons;
    facts.LargeButtons = settings.LargeButtons;
    facts.DropDownMenus = settings.DropDownMenus;
    facts.ComboBoxHints = settings.ComboBoxHints;
    facts.CommandSet = ToolbarBars->CommandSet();
    return facts;
}
