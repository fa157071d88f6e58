#pragma once
// The rules of the Document Style List dialog without its window: a copy of the
// document's style list edited in place, and the bookkeeping that tells the
// style-list operation which of the styles it started with were deleted or changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editing/format_style_list_operation.h"
#include "model/style.h"
#include "model/style_list.h"


// The hot key's text for the messages ("Ctrl+Shift+N").
using THotKeyText = THotKeyTextFunction;

class TStyleListEditing {
public:
    // `applyIndex`: the current paragraph's style, or -1.
    TStyleListEditing(const TStyleList& documentList, std::int32_t applyIndex);

    TStyleList& List() { return *List_; }
    const TStyleList& List() const { return *List_; }
    std::int32_t Selected = 0;
    std::int32_t ApplyIndex() const { return Apply_; }
    const std::vector<std::int32_t>& Deleted() const { return Deleted_; }
    const std::vector<std::int32_t>& Changed() const { return Changed_; }

    // A new style based on the selected one, named "Style n" with the smallest free n; its index.
    std::int32_t NewStyle();
    // Removes a style made by NewStyle again (the single-style dialog was cancelled).
    void DiscardNew(std::int32_t index);
    // `edited` becomes style `index`'s definition; it and its derivatives count as changed.
    void Modify(std::int32_t index, const TStyle& edited);
    // False for style 0, which cannot be deleted. `withDerivatives` deletes them too,
    // otherwise they take the deleted style's base.
    bool Delete(std::int32_t index, bool withDerivatives);
    // Whether style `dragged` may take `target` as its base.
    bool CanRebase(std::int32_t dragged, std::int32_t target) const;
    void Rebase(std::int32_t dragged, std::int32_t target);
    // Styles `indexes` and their derivatives changed (an import replaced them).
    void MarkChanged(std::int32_t index);

    // Imports `info`'s styles (replacing those of the same name, after asking); false when cancelled.
    bool Import(TImportStylesInfo& info);

    // The confirmed result: no new list when nothing changed.
    TFormatStyleListInfo TakeInfo(std::int32_t applyIndex);

private:
    void AddChanged(std::int32_t index);
    void AddChangedWithDerivatives(std::int32_t index);

    std::unique_ptr<TStyleList> List_;
    std::int32_t InitialCount_;
    std::int32_t Apply_;
    std::vector<std::int32_t> Deleted_;
    std::vector<std::int32_t> Changed_;
};

// The list check of OK and Apply: the first pair of styles with equal names
// or equal hot keys decides. A name clash fails and names the style to rename;
// a hot-key clash asks, and Ignore goes on looking for name clashes.
struct TListCheck {
    bool Passed = true;
    std::int32_t Rename = -1;  // the style to rename, when names clash
};
TListCheck CheckStyleList(const TStyleList& list, const THotKeyText& hotKeyText);

// The single-style dialog's rules on confirmation, in order; the message of
// the first broken one, or empty when `edited` may replace style `index`.
enum TStyleField { sfName, sfHotKey };
struct TStyleCheck {
    std::string Message;
    TStyleField Field = sfName;
};
TStyleCheck CheckStyle(const TStyleList& list, std::int32_t index, const TStyle& edited, const THotKeyText& hotKeyText);
