#pragma once
// The languages the program can name, for the lists that let the user choose
// a language coding: built once, at the first use, and kept until shutdown.
#include <cstdint>
#include <string>
#include <vector>

struct TLanguageEntry {
    std::string Name;
    std::int32_t Language = 0;  // Windows language identifier
};

class TLanguageManager {
public:
    // Every named sublanguage of the primary languages 2 to 54, sorted by name ignoring case.
    TLanguageManager();

    const std::vector<TLanguageEntry>& Languages() const { return Languages_; }
    // The entry's position in Languages, -1 when no entry has the language.
    std::int32_t IndexOf(std::int32_t language) const;

private:
    std::vector<TLanguageEntry> Languages_;
};

TLanguageManager& GetLanguageManager();

// The entry that stands for no language in the language lists.
inline constexpr std::int32_t kNoLanguageEntry = 1024;
