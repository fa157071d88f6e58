/*
 * Keeps a window over the byte source and cuts control words, groups and escapes out of it. Refill
 * commits the consumed bytes before it takes a new view, and ParseWord turns to the source itself
 * when the window is not enough.
 */
#include "formats/rtf_input.h"

#include <cstring>

void TRtfInput::Commit() {
    Source_.Consume(Pos_);
    Done_ += Pos_;
    Pos_ = 0;
    // Offsets into the old view no longer match the source; an empty window makes the next Peek
    // refill.
    Window_ = {};
}

// Every look-ahead fits in what the window keeps across a refill.
void TRtfInput::Refill(std::size_t) {
    Commit();
    Window_ = Source_.Unread(kReadWindowLookAhead);
}

TControlWordToken TRtfInput::ParseWord() {
    TControlWordToken token;
    if (ParseControlWordIn(Window_.subspan(Pos_), token)) {
        Skip(token.TotalLength);
        return token;
    }
    // The source must stand at the word before it is parsed from there; after that only Done_
    // moves, as the window is empty.
    Commit();
    token = ParseControlWord(Source_);
    Done_ += token.TotalLength;
    return token;
}

void TRtfInput::SkipGroup() {
    std::uint64_t depth = 1;
    for (;;) {
        const auto window = Available(2);
        if (window.empty()) return;
        std::size_t n = 0;
        // The last byte of the window is left for the next round so that an
        // escape is never split from the byte it escapes.
        const std::size_t limit = window.size() > 1 ? window.size() - 1 : window.size();
        while (n < limit) {
            const std::uint8_t b = window[n++];
            if (b == '\\') {
                ++n;
            } else if (b == '{') {
                ++depth;
            } else if (b == '}' && --depth == 0) {
                Skip(n);
                return;
            }
        }
        // n passes the window only for a lone backslash at the end of the input: size 1, n 2.
        Skip(n > window.size() ? window.size() : n);
    }
}

void TRtfInput::SkipLineEnd() {
    if (Peek() == '\r') {
        Skip(1);
        if (Peek() == '\n') Skip(1);
    } else if (Peek() == '\n') {
        Skip(1);
    }
}

bool TRtfInput::TakeHexEscape(std::uint8_t& byte) {
    if (Peek(0) != '\\' || Peek(1) != '\'') return false;
    const int high = HexDigitValue(Peek(2)), low = HexDigitValue(Peek(3));
    if (high < 0 || low < 0) return false;
    // For example, \'e9 gives 14 * 16 + 9 = 233.
    byte = static_cast<std::uint8_t>(high * 16 + low);
    Skip(4);
    return true;
}

int HexDigitValue(int b) {
    if (b >= '0' && b <= '9') return b - '0';
    if (b >= 'a' && b <= 'f') return b - 'a' + 10;
    if (b >= 'A' && b <= 'F') return b - 'A' + 10;
    return -1;
}
