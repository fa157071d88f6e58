/*
 * Selecting a font makes its pairs current, either from the cache or by building a sorted, indexed
 * entry from the font manager's data; KernAmount then reads only the current entry, so selection
 * must come first. The current entry is a plain pointer to one the cache owns, so whatever drops
 * entries must also reset it.
 */
#include "model/kerning_pairs.h"

#include <algorithm>

#include "model/font_manager.h"

namespace {

std::uint8_t Low(std::uint16_t ch) { return static_cast<std::uint8_t>(ch & 0xFF); }

std::unique_ptr<TKerningPairsManager>& Installed() {
    static std::unique_ptr<TKerningPairsManager> manager;
    return manager;
}

}  // namespace

std::unique_ptr<TSharedKerningPairs> TKerningPairsManager::MakeEntry(std::vector<TKerningPair> pairs,
                                                                     const TCharFormatingState& format, int height) {
    // The lookup stops at the first second character below the one it
    // looks for, so it relies on this order.
    std::stable_sort(pairs.begin(), pairs.end(), [](const TKerningPair& a, const TKerningPair& b) {
        // Ordered by low bytes because the index has 256 slots, one for each low byte of the first
        // character.
        return Low(a.First) != Low(b.First) ? Low(a.First) < Low(b.First) : Low(a.Second) < Low(b.Second);
    });
    auto entry = std::make_unique<TSharedKerningPairs>();
    entry->Pairs = std::move(pairs);
    // Walking backwards leaves the lowest position in First. With first characters 65, 65, 86,
    // slot 86 becomes {2, 1} and slot 65 goes from {1, 1} to {0, 2}.
    for (int i = entry->Count() - 1; i >= 0; --i) {
        auto& slot = entry->Index[Low(entry->Pairs[static_cast<std::size_t>(i)].First)];
        slot.First = i;
        ++slot.Count;
    }
    entry->Format = format;
    // Must follow the copy above, which would overwrite the height that later searches compare.
    entry->Format[caSize] = height;
    return entry;
}

void TKerningPairsManager::SelectKerningPairs(const TCharFormatingState& format, int height) {
    // Returns without counting, so UseCount grows with switches to a font, not with calls.
    if (Current_ && SameFontKey(Current_->Format, format, height)) return;
    for (const auto& entry : Entries_)
        if (SameFontKey(entry->Format, format, height)) {
            Current_ = entry.get();
            ++Current_->UseCount;
            return;
        }
    const TSharedFont& font = Fonts_.SelectFont(format, height, false);
    auto entry = MakeEntry(font.Font->KerningPairs(), format, height);
    // Room is made before the new entry goes in, so the new one cannot be the one dropped.
    if (Entries_.size() >= kKerningCacheSize) MakeRoom();
    entry->UseCount = 1;
    Entries_.push_back(std::move(entry));
    Current_ = Entries_.back().get();
}

// The entry dropped is the last one used less than the first; the first when
// every entry is used as much.
void TKerningPairsManager::MakeRoom() {
    std::size_t victim = 0;
    // Stops at index 1, leaving 0 as the fallback. With counts 5, 2, 3, 5 the entry with 3 goes,
    // as it is met first from the back.
    for (std::size_t i = Entries_.size(); i-- > 1;)
        if (Entries_[i]->UseCount < Entries_.front()->UseCount) {
            victim = i;
            break;
        }
    if (Entries_[victim].get() == Current_) Current_ = nullptr;
    Entries_.erase(Entries_.begin() + static_cast<std::ptrdiff_t>(victim));
}

int TKerningPairsManager::KernAmount(std::uint8_t first, std::uint8_t second) const {
    if (!Current_) return 0;
    const auto& slot = Current_->Index[first];
    // An unused slot is {0, 0}, so the loop starts at -1 and does not run. Among equal pairs the
    // last one is found.
    for (int i = slot.First + slot.Count - 1; i >= slot.First; --i) {
        const TKerningPair& pair = Current_->Pairs[static_cast<std::size_t>(i)];
        if (Low(pair.Second) < second) break;
        if (Low(pair.Second) == second) return pair.Amount;
    }
    return 0;
}

void TKerningPairsManager::SortCacheByUse() {
    // Only the owning pointers move, so Current_ stays valid; the new front entry becomes the one
    // MakeRoom compares with.
    std::stable_sort(Entries_.begin(), Entries_.end(),
                     [](const auto& a, const auto& b) { return a->UseCount > b->UseCount; });
}

void TKerningPairsManager::Clear() {
    Current_ = nullptr;
    Entries_.clear();
}

TKerningPairsManager& KerningPairsManager() {
    auto& manager = Installed();
    if (!manager) manager = std::make_unique<TKerningPairsManager>(FontManager());
    return *manager;
}

// Frees the former manager, so references to it end here. After installing null, the next
// KerningPairsManager call builds a default one.
void InstallKerningPairsManager(std::unique_ptr<TKerningPairsManager> manager) { Installed() = std::move(manager); }

void FontsChanged() {
    FontManager().FontsChanged();
    KerningPairsManager().Clear();
}
