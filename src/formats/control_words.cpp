/*
 * Builds an index over a sorted word table and answers lookups from it. The constructor checks the
 * order and files each word by its length: one letter in Single, two in the pair's Exact slot,
 * longer ones in the pair's run from First to Last. IndexOf takes the same branches, and only the
 * longer words need a search. The order check is what makes each run contiguous and the binary
 * search valid.
 */
#include "formats/control_words.h"

#include <string>

#include "formats/control_word_tables.h"
#include "foundation/errors.h"

namespace {

bool IsLowerLetter(char c) { return c >= 'a' && c <= 'z'; }
// "aa" gives 0 and "zz" gives 675, the last slot of Pairs.
std::size_t PairIndex(char a, char b) { return std::size_t(a - 'a') * 26 + std::size_t(b - 'a'); }

[[noreturn]] void RaiseBadTable(std::string_view word) {
    throw EGeneralError("Control word \"" + std::string(word) +
                        "\" breaks the ascending order of its table - TControlWords.Create");
}

}  // namespace

TControlWords::TControlWords(std::span<const std::string_view> words) : Words(words) {
    // Indexes are kept as int16, with -1 for an empty slot.
    if (words.size() > std::size_t(INT16_MAX)) throw EGeneralError("Control word table is too long - TControlWords.Create");
    Single.fill(-1);
    Remainders.resize(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view w = words[i];
        const bool shaped = !w.empty() && IsLowerLetter(w[0]) && (w.size() == 1 || IsLowerLetter(w[1]));
        // The strict comparison refuses duplicates as well as words out of order.
        if (!shaped || (i > 0 && !(words[i - 1] < w))) RaiseBadTable(w);
        const auto index = std::int16_t(i);
        if (w.size() == 1) {
            Single[std::size_t(w[0] - 'a')] = index;
            continue;
        }
        TPairSlot& pair = Pairs[PairIndex(w[0], w[1])];
        if (w.size() == 2) {
            pair.Exact = index;
            continue;
        }
        // In the context table "ds" is word 4 and goes to Exact, while the words from "dskcharnr"
        // to "dskparnr" make the run 5 to 8.
        if (pair.First < 0) pair.First = index;
        pair.Last = index;
        Remainders[i] = w.substr(2);
    }
}

int TControlWords::IndexOf(const TControlWordToken& token) const {
    return token.Overlong() ? -1 : IndexOf(token.Word());
}

int TControlWords::IndexOf(std::string_view word) const {
    if (word.empty() || !IsLowerLetter(word[0])) return -1;
    if (word.size() == 1) return Single[std::size_t(word[0] - 'a')];
    if (!IsLowerLetter(word[1])) return -1;
    const TPairSlot& pair = Pairs[PairIndex(word[0], word[1])];
    if (word.size() == 2) return pair.Exact;
    const std::string_view rest = word.substr(2);
    int low = pair.First, high = pair.Last;
    // A pair without longer words has First at -1, so the loop is skipped. Within a run the first
    // two letters are equal, and comparing the remainders is enough.
    while (low >= 0 && low <= high) {
        const int middle = (low + high) / 2;
        const int order = Remainders[std::size_t(middle)].compare(rest);
        if (order == 0) return middle;
        if (order < 0)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return -1;
}

std::string_view TControlWords::Word(int index) const {
    CheckIndex(index, Count(), "Control word", "TControlWords", "Word");
    return Words[std::size_t(index)];
}

const TControlWords& ContextControlWordLookup() {
    // Built on the first call; a badly ordered table therefore raises its error there and not at
    // program start.
    static const TControlWords lookup(ContextControlWords);
    return lookup;
}

const TControlWords& TextControlWordLookup() {
    static const TControlWords lookup(TextControlWords);
    return lookup;
}

const TControlWords& DestinationControlWordLookup() {
    static const TControlWords lookup(DestinationControlWords);
    return lookup;
}
