/*
 * Classifies single bytes as letters or digits by decoding them in a code page and asking ICU
 * about the resulting character. A question by language is first turned into a character set and
 * then answered from that set's 256-entry tables. One process-wide cache fills both maps on first
 * request and never erases from them, with its mutex guarding each access to the maps.
 */
#include "platform/letter_classes.h"

#include <unicode/uchar.h>

#include <array>
#include <bitset>
#include <map>
#include <mutex>

#include "foundation/locale_info.h"
#include "platform/code_pages.h"

namespace {

struct TLetterTables {
    std::bitset<256> Alnum;
    std::bitset<256> Alpha;
};

TLetterTables BuildTables(int charSet) {
    TLetterTables t;
    for (int b = 0; b < 256; ++b) {
        const char32_t ch = DecodeByte(static_cast<std::uint8_t>(b), charSet);
        const auto c = static_cast<UChar32>(ch);
        t.Alnum[static_cast<std::size_t>(b)] = u_isalnum(c) != 0;
        t.Alpha[static_cast<std::size_t>(b)] = u_isalpha(c) != 0;
    }
    return t;
}

// Text is classified character by character, so the tables are built once per
// character set and the language lookups once per language.
class TLetterCache {
public:
    const TLetterTables& ForCharSet(int charSet) {
        std::lock_guard lock(Mutex_);
        auto found = ByCharSet_.find(charSet);
        // The tables are built with the lock held, so each set is built once and other threads
        // wait meanwhile.
        if (found == ByCharSet_.end()) found = ByCharSet_.emplace(charSet, BuildTables(charSet)).first;
        // The reference outlives the lock, which works because an entry is never changed or erased
        // after insertion.
        return found->second;
    }
    int CharSetOfLanguage(std::int32_t language) {
        {
            std::lock_guard lock(Mutex_);
            if (auto found = ByLanguage_.find(language); found != ByLanguage_.end()) return found->second;
        }
        // Looked up without the lock, so two threads may both do the work for one language;
        // emplace then keeps the entry that came first.
        const int charSet = LookUpCharSet(language);
        std::lock_guard lock(Mutex_);
        ByLanguage_.emplace(language, charSet);
        return charSet;
    }

private:
    static int LookUpCharSet(std::int32_t language) {
        if (language <= 0 || language > 0xFFFF) return kAnsiCharSet;
        // No fallback to the system's code page: that would tie the answer to the process locale.
        const int charSet = LocaleCharset(static_cast<TLocaleId>(language), false);
        // The default character set stands for no fixed code page, so it is replaced by the ANSI
        // one.
        return charSet == kDefaultCharset ? kAnsiCharSet : charSet;
    }

    std::mutex Mutex_;
    std::map<int, TLetterTables> ByCharSet_;  // nodes never move, so references stay valid
    std::map<std::int32_t, int> ByLanguage_;
};

TLetterCache& Cache() {
    static TLetterCache cache;
    return cache;
}

}  // namespace

bool IsLetterOrDigitInCharSet(std::uint8_t byte, int charSet) { return Cache().ForCharSet(charSet).Alnum[byte]; }

bool IsLetterInCharSet(std::uint8_t byte, int charSet) { return Cache().ForCharSet(charSet).Alpha[byte]; }

int CharSetOfLanguage(std::int32_t language) { return Cache().CharSetOfLanguage(language); }

bool IsLetterOrDigitInLanguage(std::uint8_t byte, std::int32_t language) {
    return IsLetterOrDigitInCharSet(byte, CharSetOfLanguage(language));
}
