/*
 * Puts each added text at the front of a list cut at kLimit, taking out an equal entry first.
 */
#include "tools/find_history.h"

#include <algorithm>

#include "platform/char_tests.h"
#include "tools/find_pattern.h"

namespace {

bool SameText(const std::string& a, const std::string& b, bool caseSensitive) {
    if (caseSensitive) return a == b;
    const std::u32string x = DecodeUtf8Text(a), y = DecodeUtf8Text(b);
    // The form with four iterators also compares lengths, so "ab" does not equal "abc".
    return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                      [](char32_t c, char32_t d) { return FoldCase(c) == FoldCase(d); });
}

}  // namespace

void TFindHistory::Add(const std::string& text, bool caseSensitive) {
    const auto same = std::find_if(Entries_.begin(), Entries_.end(),
                                   [&](const std::string& entry) { return SameText(entry, text, caseSensitive); });
    // Erasing makes room, so a full list loses its oldest entry only to a new text. The spelling
    // just added replaces the old one.
    if (same != Entries_.end()) Entries_.erase(same);
    else if (Entries_.size() >= kLimit) Entries_.pop_back();
    Entries_.insert(Entries_.begin(), text);
}

void TFindHistory::Assign(const std::vector<std::string>& newestFirst) {
    Entries_ = newestFirst;
    if (Entries_.size() > kLimit) Entries_.resize(kLimit);
}
