#pragma once
// The 48 numbered state flags of a document and the stack through which they
// are changed, so that every routine can restore exactly what it changed.
#include <cstdint>
#include <initializer_list>
#include <vector>

enum TDocStateFlag : int {
    dsCreating = 0,
    dsOpenedAsCopy = 1,
    dsOpenedReadOnly = 2,
    dsPrinting = 3,
    dsShowSpecialSymbols = 4,
    dsRefreshScrollBars = 5,
    dsCaretActive = 6,
    dsNoRepaint = 7,
    dsApplyingChange = 8,
    dsNoInvalidateOnZoom = 9,
    dsNoSelectionRepaint = 10,
    dsPaginating = 11,
    dsNoWindowUpdate = 12,
    dsPagesComplete = 13,
    dsNoPaginationProgress = 14,
    dsPaginatedOnce = 15,
    dsLayoutInvalid = 16,
    dsCaretFormatChanged = 17,
    dsKeepCaretFormat = 18,
    dsPaintPaginating = 19,
    dsPaintRestart = 20,
    dsKeepCaretShape = 21,
    dsMouseSelecting = 22,
    dsTyping = 23,
    dsUndoing = 24,
    dsKeepRemovedObjects = 25,
    dsPastingText = 26,
    dsSystemLanguage = 27,
    dsKeepInsertFont = 28,
    dsUntitled = 29,
    dsAskProperties = 30,
    dsOpening = 31,
    dsDataLost = 32,
    dsDataLossConfirmed = 33,
    dsHidden = 34,
    dsWholeDocument = 35,
    dsRestored = 36,
    dsHoldsSafeCopy = 37,
    dsSafeCopyOutdated = 38,
    dsWritingSafeCopy = 39,
    dsSaving = 40,
    dsClippyBank = 41,
    dsNoCopyQuestion = 42,
    dsQuietFormatCheck = 43,
    dsDrawPicturesAtOnce = 44,
    dsEditRecorded = 45,
    dsPasting = 46,
    dsFreeWindow = 47,
};
inline constexpr int kDocStateFlagCount = 48;

// A set of flags, bit n for flag n.
using TDocStates = std::uint64_t;
constexpr TDocStates DocStates(std::initializer_list<int> flags) {
    TDocStates set = 0;
    for (int n : flags)
        if (n >= 0 && n < kDocStateFlagCount) set |= TDocStates{1} << n;
    return set;
}

class TDocStateFlags {
public:
    bool Has(int n) const;
    TDocStates All() const { return Flags_; }
    // Direct changes, for the constructor and the few places that own a flag outright.
    void Include(int n);
    void Exclude(int n);
    void Assign(TDocStates flags) { Flags_ = flags; }

    // Stacked changes: each pushes the flag number and its previous value.
    // Numbers 48..127 are stored but restore nothing; others raise EGeneralError.
    void Set(int n);
    void Clear(int n);
    void SetMany(TDocStates flags);  // in increasing flag order
    // Restores the newest `count` entries, newest first; with fewer entries
    // than that it raises EGeneralError and changes nothing.
    void Pop(int count);
    std::size_t StackSize() const { return Stack_.size(); }

private:
    void Push(int n);

    TDocStates Flags_ = 0;
    std::vector<std::int32_t> Stack_;  // flag number in the low 7 bits, previous value in bit 16
};
