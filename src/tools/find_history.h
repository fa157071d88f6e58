#pragma once
// The last texts searched for or put in, most recent first.
#include <cstddef>
#include <string>
#include <vector>

class TFindHistory {
public:
    static constexpr std::size_t kLimit = 20;

    // An equal entry (ignoring case unless `caseSensitive`) moves to the top;
    // a new one goes on top, the oldest dropping off a full list.
    void Add(const std::string& text, bool caseSensitive);
    void Clear() { Entries_.clear(); }
    const std::vector<std::string>& Entries() const { return Entries_; }
    // The stored order is the oldest first; loading adds them in that order.
    void Assign(const std::vector<std::string>& newestFirst);

private:
    std::vector<std::string> Entries_;  // UTF-8
};
