/*
 * Finds where an address, word or sentence begins and ends around a caret boundary; boundary i
 * lies between characters i - 1 and i. When addresses count as words, WordAt and the two caret
 * moves ask AddressAt first and fall back on runs of separators or non-separators if it finds
 * none. AddressAt and WordAt answer an empty range at i for nothing found, which callers test with
 * IsEmpty. No state is kept between calls.
 */
#include "model/text_boundaries.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "foundation/char_classes.h"
#include "model/paragraph_tags.h"
#include "model/paragraph_text.h"

namespace {

constexpr bool InSet(std::uint8_t c, std::initializer_list<std::pair<int, int>> ranges) {
    for (auto [first, last] : ranges)
        if (c >= first && c <= last) return true;
    return false;
}

bool IsAddressChar(std::uint8_t c) {
    return InSet(c, {{35, 35}, {37, 41}, {45, 58}, {61, 61}, {63, 90}, {92, 92}, {95, 95}, {97, 122}, {126, 126},
                     {128, 255}});
}

bool IsAddressPunctuation(std::uint8_t c) {
    return InSet(c, {{35, 35}, {37, 38}, {40, 41}, {45, 46}, {58, 58}, {61, 61}, {63, 64}});
}

bool IsAddressBody(std::uint8_t c) { return IsAddressChar(c) && !IsAddressPunctuation(c); }

bool IsAsciiLetter(std::uint8_t c) { return CharClasses().AsciiLetterLower[c] != 0; }

bool IsLineEnder(std::uint8_t c) { return CharClasses().LineEnders[c]; }

// A host name needs a full stop and at least two letters after it.
bool HasDomainDot(const TParagraphText& text, TCharRange r) {
    // The limit k + 2 < r.To keeps both letters inside the range: "a.com" passes at k = 1, while
    // "3.14" and "e.g" fail.
    for (std::int32_t k = r.From; k + 2 < r.To; ++k)
        if (text[k] == '.' && IsAsciiLetter(text[k + 1]) && IsAsciiLetter(text[k + 2])) return true;
    return false;
}

// The last boundary the caret may take in the paragraph: before the end mark.
std::int32_t LastCaretIndex(const TParagraphText& text) {
    const std::int32_t n = text.Length();
    return n > 0 && text[n - 1] == scParagraphEnd ? n - 1 : n;
}

}  // namespace

TCharRange AddressAt(const TParagraphText& text, std::int32_t i) {
    TCharRange r{i, i};
    // Punctuation belongs to the address only with an address character beyond it.
    while (IsAddressChar(text[r.From - 1]) &&
           (!IsAddressPunctuation(text[r.From - 1]) || (r.From >= 2 && IsAddressBody(text[r.From - 2]))))
        --r.From;
    while (IsAddressChar(text[r.To]) && (!IsAddressPunctuation(text[r.To]) || IsAddressBody(text[r.To + 1])))
        ++r.To;
    while (r.From < r.To && IsAddressPunctuation(text[r.From])) ++r.From;
    while (r.To > r.From && IsAddressPunctuation(text[r.To - 1])) --r.To;
    // Trimming can leave i outside the range: behind the last full stop of "a.com." i is 6 but the
    // address ends at 5, so none is found.
    if (r.IsEmpty() || i < r.From || i > r.To || !HasDomainDot(text, r)) return {i, i};
    return r;
}

TCharRange WordAt(const TParagraphText& text, std::int32_t i, bool addressesAsWords) {
    if (addressesAsWords) {
        const TCharRange address = AddressAt(text, i);
        if (!address.IsEmpty()) return address;
    }
    TCharRange r{i, i};
    while (r.From > 0 && !text.IsSeparator(r.From - 1)) --r.From;
    while (r.To < text.Length() && !text.IsSeparator(r.To)) ++r.To;
    while (r.From < r.To && !text.IsLetterOrDigit(r.From)) ++r.From;
    // If a run spans 4 to 10 and its first letter or digit is at 6, i = 5 gives {5, 5} and i = 6
    // gives {6, 10}.
    if (r.IsEmpty() || r.From > i) return {i, i};
    return r;
}

std::int32_t WordLeft(const TParagraphText& text, std::int32_t i, bool addressesAsWords) {
    std::int32_t j = i;
    while (j > 0 && text[j - 1] == ' ') --j;
    if (j == 0) return 0;
    if (addressesAsWords) {
        const TCharRange address = AddressAt(text, j);
        // An address that only begins at j would not move the caret, so it is left to the rules
        // below.
        if (!address.IsEmpty() && address.From < j) return address.From;
    }
    if (IsLineEnder(text[j - 1])) return j - 1;
    if (!text.IsSeparator(j - 1)) {
        while (j > 0 && !text.IsSeparator(j - 1)) --j;
        return j;
    }
    while (j > 0 && text.IsSeparator(j - 1) && text[j - 1] != ' ' && !IsLineEnder(text[j - 1])) --j;
    return j;
}

// Skips spaces first and stops at the end of what follows, not at the next start: from 2 in "ab
// cd" the caret goes to 6.
std::int32_t WordRight(const TParagraphText& text, std::int32_t i, bool addressesAsWords) {
    const std::int32_t last = LastCaretIndex(text);
    std::int32_t j = i;
    while (j < last && text[j] == ' ') ++j;
    if (j >= last) return last;
    if (addressesAsWords) {
        const TCharRange address = AddressAt(text, j);
        if (!address.IsEmpty() && address.To > j) return address.To;
    }
    if (IsLineEnder(text[j])) return j + 1;
    if (!text.IsSeparator(j)) {
        while (j < last && !text.IsSeparator(j)) ++j;
        return j;
    }
    while (j < last && text.IsSeparator(j) && text[j] != ' ' && !IsLineEnder(text[j])) ++j;
    return j;
}

TCharRange SentenceAt(const TParagraphText& text, std::int32_t i) {
    const TCharClasses& classes = CharClasses();
    const std::int32_t last = LastCaretIndex(text);
    std::int32_t start = 0;
    // The space is required so that the full stop in "3.14" does not split a sentence. With i
    // directly behind an ender and before a space, the search hits at once and the following
    // sentence is chosen.
    for (std::int32_t j = i - 1; j >= 0; --j)
        if (classes.SentenceEnders[text[j]] && text[j + 1] == ' ') {
            start = j + 1;
            break;
        }
    while (start < last && text[start] == ' ') ++start;
    std::int32_t end = last;
    for (std::int32_t k = start; k < last; ++k)
        if (classes.SentenceEnders[text[k]] && (text[k + 1] == ' ' || k + 1 >= last)) {
            end = k + 1;
            break;
        }
    // If only spaces remain, start has reached last and the range is empty.
    return {start, std::max(start, end)};
}
