/*
 * Runs commands by id through a table of registered routines and keeps the time of the last
 * activity. Execute takes the ids below kFirstCommandWithArgument and ExecuteWith the rest; both
 * lead to Run, which checks IsEnabled, records the id and calls the routine. A call through the
 * wrong entry point runs nothing but still counts as activity. Hints combine a resource text with
 * the current hot key.
 */
#include "shell/command_manager.h"

#include <chrono>

#include "foundation/indexed_string_table.h"
#include "foundation/resources.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "shell/hot_key_manager.h"

namespace {

constexpr std::int32_t kZoomEntryCommand = 206100;
constexpr std::int32_t kZoomStepCommand = 206200;

// The activity tick is taken however the command ends, an error included.
class TActivityStamp {
public:
    TActivityStamp(std::uint32_t& tick, const TTickSource& ticks) : Tick_(tick), Ticks_(ticks) {}
    // Stamping at the end keeps a long command's own running time from counting as idle time.
    ~TActivityStamp() { Tick_ = Ticks_(); }
    TActivityStamp(const TActivityStamp&) = delete;
    TActivityStamp& operator=(const TActivityStamp&) = delete;

private:
    std::uint32_t& Tick_;
    const TTickSource& Ticks_;
};

}  // namespace

std::uint32_t SystemTickCount() {
    using namespace std::chrono;
    // The cut to 32 bits makes the count wrap after about 49.7 days, which the subtraction in
    // MillisecondsSinceActivity allows for.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Ticks_ is declared before LastActivityTick_ and so is ready when called here; construction
// counts as the first activity.
TCommandManager::TCommandManager(TCommandContext& context, const THotKeyManager& hotKeys, TTickSource ticks)
    : Context_(context), HotKeys_(hotKeys), Ticks_(std::move(ticks)), LastActivityTick_(Ticks_()) {}

void TCommandManager::SetRoutine(std::int32_t first, std::int32_t last, TCommandRoutine routine) {
    Routes_.push_back({first, last, std::move(routine)});
}

void TCommandManager::SetRoutine(std::int32_t id, std::function<void()> routine) {
    SetRoutine(id, id, [routine = std::move(routine)](std::int32_t, const TCommandArgument&) { routine(); });
}

// Searches from the newest route back: after 700..703 and then 701 alone are registered, 701 gets
// the second routine. The pointer leads into Routes_, so the next SetRoutine can invalidate it.
const TCommandManager::TRoute* TCommandManager::RouteFor(std::int32_t id) const {
    for (auto route = Routes_.rbegin(); route != Routes_.rend(); ++route)
        if (id >= route->First && id <= route->Last) return &*route;
    return nullptr;
}

bool TCommandManager::HasRoutine(std::int32_t id) const { return RouteFor(id) != nullptr; }

bool TCommandManager::IsEnabled(std::int32_t id) { return HasRoutine(id) && RulesAllow(id); }

void TCommandManager::Run(std::int32_t id, const TCommandArgument& argument) {
    // Created before the enabled check, so that a refused command is activity too.
    TActivityStamp stamp(LastActivityTick_, Ticks_);
    if (!IsEnabled(id)) return;
    // Copied: a routine may register or replace routines.
    const TCommandRoutine routine = RouteFor(id)->Routine;
    // Set before the call, so the routine already sees its own id in LastCommand; a disabled
    // command leaves the previous id.
    LastCommand_ = id;
    routine(id, argument);
}

void TCommandManager::Execute(std::int32_t id) {
    if (id >= kFirstCommandWithArgument) {
        LastActivityTick_ = Ticks_();
        return;
    }
    Run(id, std::monostate{});
}

void TCommandManager::ExecuteWith(std::int32_t id, const TCommandArgument& argument) {
    if (id < kFirstCommandWithArgument) {
        LastActivityTick_ = Ticks_();
        return;
    }
    Run(id, argument);
    // The update is requested even when Run found the zoom command disabled, since Run reports no
    // result.
    if (id == kZoomEntryCommand || id == kZoomStepCommand) Context_.RequestUpdate();
}

std::string TCommandManager::KeyText(std::int32_t id) const {
    const std::uint32_t key = HotKeys_.CommandToKey(id);
    return key ? THotKeyManager::HotKeyText(key) : std::string();
}

std::string TCommandManager::GetHint(std::int32_t id, bool withShortcut) const {
    std::string hint = LookupIndexedString(LoadResourceData("COMMANDHINTS", "COMMANDHINTS"), id);
    if (hint.empty()) hint = GetStr(kStrUnknownCommand);
    if (!withShortcut) return hint;
    const std::string key = KeyText(id);
    return key.empty() ? hint : FmtStr(kStrHintWithKey, hint, key);
}

// Unsigned subtraction stays right across one wrap: a last tick of 4294967290 and a current tick
// of 4 give 10.
std::uint32_t TCommandManager::MillisecondsSinceActivity() const { return Ticks_() - LastActivityTick_; }

bool TCommandManager::IdleFor(std::uint32_t ms) const { return MillisecondsSinceActivity() >= ms; }

TDocument* TCommandManager::CurrentDocument() const {
    return CurrentDocOverride_ ? CurrentDocOverride_ : Context_.ActiveDocument();
}

// Going through Execute puts a request from outside under the same enabling rules as a menu
// choice.
void TCommandManager::HandleClipboardRequest(TClipboardRequest request) {
    switch (request) {
        case TClipboardRequest::Cut: Execute(3420); break;
        case TClipboardRequest::Copy: Execute(3340); break;
        case TClipboardRequest::Paste: Execute(3360); break;
        case TClipboardRequest::Clear: Execute(3200); break;
    }
}
