#pragma once
// Kerning pairs of the fonts layout measures with, cached by the same key as
// the fonts themselves, with an index by first character for the lookup.
#include <array>
#include <memory>
#include <vector>

#include "model/char_format.h"
#include "platform/font_service.h"

class TFontManager;

struct TSharedKerningPairs {
    struct TIndexEntry {
        int First = 0;  // first pair with this first character
        int Count = 0;
    };
    std::vector<TKerningPair> Pairs;  // sorted by first, then second character
    std::array<TIndexEntry, 256> Index{};
    TCharFormatingState Format;  // attribute caSize holds the font height
    int UseCount = 0;

    int Count() const { return static_cast<int>(Pairs.size()); }
};

inline constexpr int kKerningCacheSize = 40;

class TKerningPairsManager {
public:
    explicit TKerningPairsManager(TFontManager& fonts) : Fonts_(fonts) {}

    // Makes the pairs of the font for `format` at `height` current.
    void SelectKerningPairs(const TCharFormatingState& format, int height);
    // The amount for the pair in the current pairs, in pixels of the
    // measuring font; 0 when there is none.
    int KernAmount(std::uint8_t first, std::uint8_t second) const;
    const TSharedKerningPairs* Current() const { return Current_; }
    const std::vector<std::unique_ptr<TSharedKerningPairs>>& Entries() const { return Entries_; }
    void SortCacheByUse();
    void Clear();

    // Sorts the pairs and builds their index.
    static std::unique_ptr<TSharedKerningPairs> MakeEntry(std::vector<TKerningPair> pairs,
                                                          const TCharFormatingState& format, int height);

private:
    void MakeRoom();

    TFontManager& Fonts_;
    std::vector<std::unique_ptr<TSharedKerningPairs>> Entries_;
    TSharedKerningPairs* Current_ = nullptr;
};

TKerningPairsManager& KerningPairsManager();
// The installed fonts changed: the program's font and kerning caches start afresh.
void FontsChanged();
void InstallKerningPairsManager(std::unique_ptr<TKerningPairsManager> manager);
