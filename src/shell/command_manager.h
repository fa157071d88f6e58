#pragma once
// The one place that runs commands: it decides whether a command is enabled, its check
// state and hint, keeps menus in step with those answers, and knows when the user last
// did something. What a command does is a routine registered for its id; a command
// without one is disabled, so nothing offers what the program cannot do yet.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "shell/command_argument.h"
#include "shell/command_context.h"
#include "shell/menu_model.h"

class THotKeyManager;

using TCommandRoutine = std::function<void(std::int32_t id, const TCommandArgument& argument)>;
// Milliseconds from a fixed point; the system's monotonic clock unless a test gives one.
using TTickSource = std::function<std::uint32_t()>;

std::uint32_t SystemTickCount();

class TCommandManager {
public:
    TCommandManager(TCommandContext& context, const THotKeyManager& hotKeys, TTickSource ticks = SystemTickCount);

    // Routes the ids first..last to `routine`; a later registration wins where ranges overlap.
    void SetRoutine(std::int32_t first, std::int32_t last, TCommandRoutine routine);
    void SetRoutine(std::int32_t id, std::function<void()> routine);
    bool HasRoutine(std::int32_t id) const;

    void Execute(std::int32_t id);
    void ExecuteWith(std::int32_t id, const TCommandArgument& argument);

    // The routine exists and the rules of the id's range allow it now.
    bool IsEnabled(std::int32_t id);
    // The rules of the id's range alone.
    bool RulesAllow(std::int32_t id);
    int GetState(std::int32_t id) const;
    bool IsChecked(std::int32_t id) const { return GetState(id) == kStateOn; }
    std::string GetHint(std::int32_t id, bool withShortcut) const;
    bool IdleFor(std::uint32_t ms) const;
    std::uint32_t MillisecondsSinceActivity() const;

    TDocument* CurrentDocument() const;
    // Set around the main window's menu and bar updates; nullptr ends it.
    void SetCurrentDocOverride(TDocument* doc) { CurrentDocOverride_ = doc; }
    void MarkClipboardDirty() { ClipboardDirty_ = true; }
    std::int32_t LastCommand() const { return LastCommand_; }

    // Appends the hot key texts to the captions.
    void RegisterMenu(std::vector<TMenuNode>& menu) const;
    // Enabled, visible, checked, default states and the undo and redo captions.
    void UpdateMenu(std::vector<TMenuNode>& menu, TMenuPlace place);

    // The clipboard requests another program may send: cut, copy, paste, clear.
    enum class TClipboardRequest { Cut, Copy, Paste, Clear };
    void HandleClipboardRequest(TClipboardRequest request);

private:
    struct TRoute {
        std::int32_t First;
        std::int32_t Last;
        TCommandRoutine Routine;
    };
    const TRoute* RouteFor(std::int32_t id) const;
    void Run(std::int32_t id, const TCommandArgument& argument);
    bool PasteAvailable();
    bool FileRuleAllows(std::int32_t id, const TDocument* doc) const;
    bool EditRuleAllows(std::int32_t id, const TDocument* doc);
    bool ViewRuleAllows(std::int32_t id, const TDocument* doc) const;
    bool FormatRuleAllows(std::int32_t id, const TDocument* doc);
    bool WindowRuleAllows(std::int32_t id, const TDocument* doc) const;
    bool ArgumentRuleAllows(std::int32_t id, const TDocument* doc);
    int DocumentState(std::int32_t id, const TDocument& doc) const;
    void UpdateNode(TMenuNode& node, TMenuPlace place);
    std::string KeyText(std::int32_t id) const;

    TCommandContext& Context_;
    const THotKeyManager& HotKeys_;
    TTickSource Ticks_;
    std::vector<TRoute> Routes_;
    std::uint32_t LastActivityTick_;
    bool PasteAvailable_ = false;
    bool ClipboardDirty_ = true;
    TDocument* CurrentDocOverride_ = nullptr;
    std::int32_t LastCommand_ = 0;
};

// The zoom entry of the zoom commands 6170..6175.
TZoomEntry ZoomEntryForCommand(std::int32_t id);
