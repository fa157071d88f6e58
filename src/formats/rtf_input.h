#pragma once
// The reader's view of its input: the unread bytes of the source window, read
// without a virtual call per byte. Consumed bytes are handed back to the source
// only when the window must move, so a refill happens at most once per window.
#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/byte_source.h"
#include "formats/control_word_token.h"

inline bool IsAsciiLetter(int b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }

class TRtfInput {
public:
    explicit TRtfInput(TByteSource& source) : Source_(source) {}

    // The byte `ahead` places from the read position (ahead < 31), or -1 past the end.
    int Peek(std::size_t ahead = 0) {
        if (Pos_ + ahead >= Window_.size()) Refill(ahead + 1);
        return Pos_ + ahead < Window_.size() ? Window_[Pos_ + ahead] : -1;
    }
    bool AtEnd() { return Peek() < 0; }
    void Skip(std::size_t count) { Pos_ = Pos_ + count < Window_.size() ? Pos_ + count : Window_.size(); }
    // The unread bytes of the window as they stand, at least `wanted` (<= 31) when the input has them.
    std::span<const std::uint8_t> Available(std::size_t wanted) {
        if (Window_.size() - Pos_ < wanted) Refill(wanted);
        return Window_.subspan(Pos_);
    }
    // Total bytes consumed so far.
    std::uint64_t Position() const { return Done_ + Pos_; }

    // Cuts the control word that follows the backslash just skipped.
    TControlWordToken ParseWord();
    // Skips the rest of a group whose opening brace was consumed, nested groups
    // included, through its closing brace; a backslash escapes the byte after it.
    void SkipGroup();
    // Skips the nested group that starts at the read position, its '{' included.
    void SkipNestedGroup() {
        Skip(1);
        SkipGroup();
    }
    // Reads the rest of a group through its closing brace (or the end of input):
    // a nested group goes to `onGroup` at its '{', a control word to `onWord`
    // once cut; control symbols and every other byte are stepped over.
    template <class OnGroup, class OnWord>
    void WalkGroup(OnGroup onGroup, OnWord onWord) {
        for (int b = Peek(); b >= 0; b = Peek()) {
            if (b == '}') {
                Skip(1);
                return;
            }
            if (b == '{') {
                onGroup();
            } else if (b == '\\' && IsAsciiLetter(Peek(1))) {
                Skip(1);
                onWord(ParseWord());
            } else {
                Skip(b == '\\' ? 2 : 1);
            }
        }
    }
    // Skips one line end: CR LF, CR or LF.
    void SkipLineEnd();
    // Decodes the escape \'hh at the read position (backslash first) into `byte`;
    // false, consuming nothing, when two hexadecimal digits do not follow.
    bool TakeHexEscape(std::uint8_t& byte);

private:
    void Commit();
    void Refill(std::size_t wanted);

    TByteSource& Source_;
    std::span<const std::uint8_t> Window_;
    std::size_t Pos_ = 0;
    std::uint64_t Done_ = 0;
};

int HexDigitValue(int b);  // -1 for a byte that is not a hexadecimal digit
