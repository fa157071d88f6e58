/*
 * Holds the working copy of a style list and records what happened to the styles it began with.
 * Methods take current indexes, which shift as styles are deleted, while Deleted_ and Changed_
 * hold the indexes of the document's own list. EditTag links the two: it keeps a style's starting
 * index, or -1 for a style added since. TakeInfo ends the editing by handing over the records and,
 * if anything changed, the list itself. The two check functions stand apart from this and test a
 * whole list or one edited style.
 */
#include "dialogs/style_list_editing.h"

#include <algorithm>

#include "foundation/ansi_case.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/style_list.h"
#include "model/style_manager.h"

namespace {
constexpr int kStrNewStyleName = 2320;
constexpr int kStrNameBlank = 2060;
constexpr int kStrNameTooLong = 2080;
constexpr int kStrNamePresent = 2300;
constexpr int kStrHotKeyModifiers = 2420;
constexpr int kStrHotKeyAssigned = 2440;
constexpr int kStrDuplicateNames = 2460;
constexpr int kStrSameHotKey = 2480;
constexpr std::size_t kMaxNameLength = 255;
constexpr std::uint16_t kModifiers = kShortCutShift | kShortCutCtrl | kShortCutAlt;

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

// The tags are written after Assign, so they number the copy's styles whatever Assign brought
// along. An `applyIndex` of -1 or past the end selects style 0.
TStyleListEditing::TStyleListEditing(const TStyleList& documentList, std::int32_t applyIndex)
    : List_(std::make_unique<TStyleList>(documentList.Doc(), documentList.TabManager())),
      InitialCount_(documentList.Count()), Apply_(applyIndex) {
    List_->Assign(documentList);
    for (std::int32_t i = 0; i < List_->Count(); ++i) List_->GetStyles(i).EditTag = i;
    Selected = applyIndex >= 0 && applyIndex < List_->Count() ? applyIndex : 0;
}

// Both the shown and the internal names must be free: with numbers 1 and 3 taken, the loop stops
// at 2. Selected must be a valid index, as it becomes the base.
std::int32_t TStyleListEditing::NewStyle() {
    int number = 1;
    const auto nameOf = [](int n) { return FmtStr(kStrNewStyleName, n); };
    while (List_->IndexOfName(nameOf(number)) >= 0 || List_->IndexOfInternalName(nameOf(number)) >= 0) ++number;
    auto style = std::make_unique<TStyle>(List_.get());
    style->Name = style->InternalName = nameOf(number);
    style->BaseStyle = Selected;
    style->EditTag = -1;
    TStyle& added = List_->Add(std::move(style));
    const std::int32_t index = List_->Count() - 1;
    // The style is its own next style, which can be set only once its index is known.
    added.NextStyle = index;
    StyleManager().MatchPredefined(*List_);
    return index;
}

// Needs no records: a new style has the tag -1, and as the last one in the list its removal shifts
// no other index.
void TStyleListEditing::DiscardNew(std::int32_t index) { List_->Delete(index); }

// Records the starting index, once: a style now at 3 with the tag 5 adds 5. New styles are
// skipped, since the document's list has no index for them.
void TStyleListEditing::AddChanged(std::int32_t index) {
    const std::int32_t initial = List_->GetStyles(index).EditTag;
    if (initial >= 0 && !Contains(Changed_, initial)) Changed_.push_back(initial);
}

void TStyleListEditing::AddChangedWithDerivatives(std::int32_t index) {
    std::vector<std::int32_t> family{index};
    List_->Derived(index, family, true);
    for (std::int32_t member : family) AddChanged(member);
}

void TStyleListEditing::MarkChanged(std::int32_t index) { AddChangedWithDerivatives(index); }

void TStyleListEditing::Modify(std::int32_t index, const TStyle& edited) {
    // Marked first, so that the tag is read before Assign writes to the style.
    AddChangedWithDerivatives(index);
    List_->GetStyles(index).Assign(edited);
    StyleManager().MatchPredefined(*List_);
}

// All indexes are worked out against the list as it stands before the first deletion; only the
// last loop removes anything.
bool TStyleListEditing::Delete(std::int32_t index, bool withDerivatives) {
    if (index <= 0) return false;
    std::vector<std::int32_t> doomed{index};
    if (withDerivatives) {
        List_->Derived(index, doomed, true);
    } else {
        std::vector<std::int32_t> children;
        List_->Derived(index, children, true);
        // These styles stay but lose a base from their chain, so they count as changed.
        for (std::int32_t child : children) AddChanged(child);
    }
    std::int32_t base = List_->GetStyles(index).BaseStyle;
    if (base < 0) base = 0;
    // A deleted style moves from Changed_ to Deleted_, so no starting index is in both. Deleting a
    // style added in this session leaves no trace.
    for (std::int32_t style : doomed) {
        const std::int32_t initial = List_->GetStyles(style).EditTag;
        if (initial < 0) continue;
        Deleted_.push_back(initial);
        std::erase(Changed_, initial);
    }
    // The number of doomed styles in front of i, which is how far i moves down.
    const auto below = [&](std::int32_t i) {
        return static_cast<std::int32_t>(std::count_if(doomed.begin(), doomed.end(), [i](std::int32_t d) { return d < i; }));
    };
    // With styles 2 and 5 doomed, an Apply_ of 6 becomes 4, and one of 5 becomes -1.
    if (Apply_ >= 0) Apply_ = Contains(doomed, Apply_) ? -1 : Apply_ - below(Apply_);
    Selected = base - below(base);
    // Highest index first, so that no deletion shifts one still to come: removing 2 before 5 would
    // make 5 hit the style that was at 6.
    std::sort(doomed.rbegin(), doomed.rend());
    for (std::int32_t style : doomed) List_->Delete(style);
    return true;
}

// Style 0 is the root of every list: dragging never gives it a base.
bool TStyleListEditing::CanRebase(std::int32_t dragged, std::int32_t target) const {
    if (dragged <= 0 || target < 0 || dragged == target) return false;
    // Dropping a style on its present base would change nothing, yet would mark it and its
    // derivatives as changed.
    if (List_->GetStyles(dragged).BaseStyle == target) return false;
    // A target among the derivatives would close a loop of bases: if 3 is based on 2, then 2 can't
    // be dropped on 3.
    std::vector<std::int32_t> derivatives;
    List_->Derived(dragged, derivatives, true);
    return !Contains(derivatives, target);
}

void TStyleListEditing::Rebase(std::int32_t dragged, std::int32_t target) {
    if (!CanRebase(dragged, target)) return;
    List_->GetStyles(dragged).BaseStyle = target;
    AddChangedWithDerivatives(dragged);
}

bool TStyleListEditing::Import(TImportStylesInfo& info) {
    if (!List_->Import(info, true)) return false;
    // Added styles are unknown to the document's list, so they must not carry a tag that looks
    // like one of its indexes.
    for (std::int32_t added : info.Added) List_->GetStyles(added).EditTag = -1;
    for (std::int32_t replaced : info.Replaced) AddChanged(replaced);
    // Selects the first added style, else the first replaced one; if there is neither, the
    // selection stays.
    if (!info.Added.empty()) Selected = info.Added.front();
    else if (!info.Replaced.empty()) Selected = info.Replaced.front();
    return true;
}

// Call it once, as the last step: when something changed, List_ is moved out and List() has
// nothing left to refer to. ApplyStyle is an index in the edited list, unlike the entries of
// Deleted and Changed.
TFormatStyleListInfo TStyleListEditing::TakeInfo(std::int32_t applyIndex) {
    TFormatStyleListInfo info;
    info.Deleted = Deleted_;
    info.Changed = Changed_;
    info.ApplyStyle = applyIndex;
    // Added styles appear in neither record, so the count has to reveal them.
    const bool unchanged = Deleted_.empty() && Changed_.empty() && List_->Count() == InitialCount_;
    if (!unchanged) info.NewList = std::move(List_);
    return info;
}

// Of two styles with equal names, the later one is reported: a clash of 1 and 4 is met first at i
// = 1, j = 4.
TListCheck CheckStyleList(const TStyleList& list, const THotKeyText& hotKeyText) {
    // One Ignore covers all hot-key clashes, including the same pair met again in reverse order.
    bool hotKeysDecided = false;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        for (std::int32_t j = 0; j < list.Count(); ++j) {
            if (i == j) continue;
            const TStyle& a = list.GetStyles(i);
            const TStyle& b = list.GetStyles(j);
            if (SameTextAnsi(a.Name, b.Name)) {
                ShowWarning(FmtStr(kStrDuplicateNames, b.Name));
                return {false, j};
            }
            if (hotKeysDecided || a.HotKey == 0 || a.HotKey != b.HotKey) continue;
            const int answer = ShowMessageBox(FmtStr(kStrSameHotKey, a.Name, b.Name, hotKeyText(a.HotKey)),
                                              TMessageKind::Warning, Buttons({TMsgButton::Ignore, TMsgButton::Cancel}));
            // Fails without a style to rename, so the caller opens none.
            if (answer != kMrIgnore) return {false, -1};
            // Ignored: the names must still be checked, or duplicates would slip through.
            hotKeysDecided = true;
        }
    }
    return {};
}

TStyleCheck CheckStyle(const TStyleList& list, std::int32_t index, const TStyle& edited, const THotKeyText& hotKeyText) {
    if (edited.Name.empty()) return {GetStr(kStrNameBlank), sfName};
    // The limit itself is refused: 254 bytes is the longest name that passes.
    if (edited.Name.size() >= kMaxNameLength) return {FmtStr(kStrNameTooLong, static_cast<int>(kMaxNameLength)), sfName};
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        if (i == index) continue;
        const TStyle& other = list.GetStyles(i);
        if (SameTextAnsi(other.Name, edited.Name)) return {FmtStr(kStrNamePresent, edited.Name), sfName};
        // The shown names differ in this case, so the message adds the other style's name in
        // brackets.
        if (SameTextAnsi(other.InternalName, edited.InternalName))
            return {FmtStr(kStrNamePresent, edited.Name + " (" + other.Name + ")"), sfName};
    }
    // A key needs at least one of Shift, Ctrl and Alt; 0 means no hot key and passes.
    if (edited.HotKey != 0 && (edited.HotKey & kModifiers) == 0) return {GetStr(kStrHotKeyModifiers), sfHotKey};
    for (std::int32_t i = 0; i < list.Count(); ++i)
        if (i != index && edited.HotKey != 0 && list.GetStyles(i).HotKey == edited.HotKey)
            return {FmtStr(kStrHotKeyAssigned, hotKeyText(edited.HotKey), list.GetStyles(i).Name), sfHotKey};
    return {};
}
