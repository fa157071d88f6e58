/*
 * Builds RTF output from small pieces that collect in Stage_ and reach the output buffer through
 * Flush. Control words set WordWritten_, and the next text or hexadecimal data puts a space first
 * if it is still set; symbols and escapes clear it without one, as they end a word by themselves.
 * The caller must call Flush last, because destroying the emitter does not write what is still
 * staged.
 */
#include "formats/rtf_emitter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool IsEscapedByBackslash(std::uint8_t b) { return b == '\\' || b == '{' || b == '}'; }

// Bytes copied as they are in body text.
bool IsPlainTextByte(std::uint8_t b) { return b >= 32 && b < 128 && !IsEscapedByBackslash(b); }


constexpr std::size_t kFileStageSize = 16384;

}  // namespace

TRtfEmitter::TRtfEmitter(TOutputBuffer& out, bool supercompact)
    : Out_(out), Supercompact_(supercompact), Stage_(kFileStageSize) {}

// Memory output keeps everything staged and at least doubles the stage: a full 16384-byte stage
// asked for one more byte becomes 32768. Other output is flushed, and the stage grows only for a
// piece larger than all of it.
void TRtfEmitter::MakeRoom(std::size_t count) {
    if (Out_.IsMemory()) {
        Stage_.resize(std::max(Stage_.size() * 2, Held_ + count));
        return;
    }
    Flush();
    if (count > Stage_.size()) Stage_.resize(count);
}

void TRtfEmitter::Put(const void* bytes, std::size_t count) {
    // Held_ never exceeds the stage size, so this subtraction cannot wrap.
    if (count > Stage_.size() - Held_) MakeRoom(count);
    std::memcpy(Stage_.data() + Held_, bytes, count);
    Held_ += count;
}

void TRtfEmitter::Flush() {
    Out_.Write(Stage_.data(), Held_);
    Held_ = 0;
}

void TRtfEmitter::SeparateFromWord() {
    // Without the space, the word "b" followed by the text "old" would read back as \bold.
    if (WordWritten_) Put(' ');
    WordWritten_ = false;
}

void TRtfEmitter::Word(std::string_view word) {
    Put('\\');
    Put(word.data(), word.size());
    WordWritten_ = true;
}

void TRtfEmitter::Word(std::string_view word, std::int64_t value) {
    Word(word);
    // The longest 64-bit value, sign included, takes 20 characters. WordWritten_ stays set after
    // the digits, so text that begins with a digit is not taken for more of the parameter.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    Put(digits, std::size_t(result.ptr - digits));
}

void TRtfEmitter::OnOffWord(std::string_view word, bool on) {
    if (on) {
        Word(word);
    } else {
        Word(word, 0);
    }
}

void TRtfEmitter::OpenGroup(std::string_view word) {
    Open();
    Word(word);
}

void TRtfEmitter::OpenStarredGroup(std::string_view word) {
    Open();
    Put("\\*", 2);
    Word(word);
}

void TRtfEmitter::Symbol(char c) {
    Put(std::uint8_t(c));
    WordWritten_ = false;
}

void TRtfEmitter::ControlSymbol(char c) {
    Put('\\');
    Symbol(c);
}

void TRtfEmitter::HexEscape(std::uint8_t b) {
    const std::uint8_t escape[4] = {'\\', '\'', std::uint8_t(kHexDigits[b >> 4]), std::uint8_t(kHexDigits[b & 15])};
    Put(escape, 4);
    WordWritten_ = false;
}

void TRtfEmitter::Text(const std::uint8_t* bytes, std::size_t count) {
    std::size_t at = 0;
    while (at < count) {
        // Bytes that need no escape are copied as one run, control bytes included; "a{b" becomes
        // "a", "\{" and "b".
        std::size_t run = at;
        while (run < count && (IsPlainTextByte(bytes[run]) || bytes[run] < 32)) ++run;
        if (run > at) {
            SeparateFromWord();
            Put(bytes + at, run - at);
            at = run;
            continue;
        }
        const std::uint8_t b = bytes[at++];
        if (IsEscapedByBackslash(b)) {
            ControlSymbol(char(b));
        } else if (Supercompact_ && b != 150 && b != 151) {
            // Raw 150 and 151 read back as dashes, not as the text bytes they are.
            SeparateFromWord();
            Put(b);
        } else {
            HexEscape(b);
        }
    }
}

void TRtfEmitter::NameText(std::string_view text) {
    for (const char c : text) {
        const auto b = std::uint8_t(c);
        // Going byte by byte lets these be caught before Text, which would copy them unchanged:
        // "A;B" becomes "A\'3bB".
        if (b < 32 || b == ';') {
            HexEscape(b);
        } else {
            Text(&b, 1);
        }
    }
}

void TRtfEmitter::Hex(std::span<const std::uint8_t> bytes) {
    SeparateFromWord();
    std::array<std::uint8_t, 4096> pairs;
    std::size_t held = 0;
    for (const std::uint8_t b : bytes) {
        // The buffer size is even, so it fills exactly after 2048 input bytes and a pair is never
        // split.
        if (held == pairs.size()) {
            Put(pairs.data(), held);
            held = 0;
        }
        pairs[held++] = std::uint8_t(kHexDigits[b >> 4]);
        pairs[held++] = std::uint8_t(kHexDigits[b & 15]);
    }
    Put(pairs.data(), held);
}
