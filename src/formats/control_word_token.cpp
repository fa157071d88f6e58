/*
 * Cuts a control word out of the input in two ways that give the same token. ParseControlWord
 * first lets ParseControlWordIn work on the bytes already in the window and consumes them only if
 * the word surely ends there. Otherwise it starts again with ConsumeWhile, which goes on across
 * refills. TParameter gathers the number for both, so a change to the grammar has to be made in
 * both paths.
 */
#include "formats/control_word_token.h"

namespace {

bool IsLetter(std::uint8_t b) { return (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'); }
bool IsParameterByte(std::uint8_t b) { return b == '-' || (b >= '0' && b <= '9'); }

// Consumes bytes while `wanted` holds, handing each to `take`, across refills.
template <class Wanted, class Take>
std::uint64_t ConsumeWhile(TByteSource& source, Wanted wanted, Take take) {
    std::uint64_t count = 0;
    for (;;) {
        const auto window = source.Unread(kReadWindowLookAhead);
        std::size_t n = 0;
        while (n < window.size() && wanted(window[n])) take(window[n++]);
        source.Consume(n);
        count += n;
        // Stopping inside the window means an unwanted byte was met, and an empty window is the
        // end of the input. A window used up completely says neither, so another one is fetched.
        if (n < window.size() || window.empty()) return count;
    }
}

bool ConsumeSpace(TByteSource& source) {
    const auto window = source.Unread(1);
    if (window.empty() || window[0] != ' ') return false;
    source.Consume(1);
    return true;
}

// The value is the number after the last minus sign, negated when there is one.
// The magnitude stops growing at 2^31, which saturates either end of int32.
class TParameter {
public:
    // A minus sign drops the digits before it and the sign never flips back: "12-3" gives -3 and
    // "--5" gives -5.
    void Take(std::uint8_t b) {
        if (b == '-') {
            Magnitude = 0;
            Negative = true;
            return;
        }
        Magnitude = Magnitude * 10 + (b - '0');
        // Clamping after every digit keeps the next multiplication by ten far inside 64 bits.
        if (Magnitude > kLimit) Magnitude = kLimit;
    }
    std::int32_t Value() const {
        const std::int64_t v = Negative ? -Magnitude : Magnitude;
        // 2^31 fits int32 only when negated, so the positive end is cut to INT32_MAX.
        return v > INT32_MAX ? INT32_MAX : std::int32_t(v);
    }

private:
    static constexpr std::int64_t kLimit = std::int64_t{1} << 31;
    std::int64_t Magnitude = 0;
    bool Negative = false;
};

}  // namespace

bool ParseControlWordIn(std::span<const std::uint8_t> bytes, TControlWordToken& token) {
    token = TControlWordToken{};
    std::size_t at = 0;
    while (at < bytes.size() && IsLetter(bytes[at])) {
        // Setting bit 0x20 lowers a letter, 'A' (0x41) to 'a' (0x61). Letters past the limit are
        // counted but not stored, which is how Overlong recognizes them.
        if (at < kMaxControlWordLength) token.Text[at] = char(bytes[at] | 0x20);
        ++at;
    }
    // With no byte left to show where the word stops, more letters could follow.
    if (at == bytes.size()) return false;
    token.WordLength = at;
    token.TotalLength = at;
    if (at == 0) return true;
    if (bytes[at] == ' ') {
        ++token.TotalLength;
        return true;
    }
    TParameter parameter;
    const std::size_t digitsFrom = at;
    while (at < bytes.size() && IsParameterByte(bytes[at])) parameter.Take(bytes[at++]);
    if (at == bytes.size()) return false;
    token.HasParameter = at > digitsFrom;
    token.Parameter = parameter.Value();
    // For "fs24 x" the word length is 2, the parameter 24 and the total 5, as the delimiting space
    // belongs to the word.
    token.TotalLength = at + (bytes[at] == ' ' ? 1 : 0);
    return true;
}

TControlWordToken ParseControlWord(TByteSource& source) {
    TControlWordToken token;
    // Almost every word ends well inside the window; only one that reaches its
    // end is taken byte by byte across refills.
    if (ParseControlWordIn(source.Unread(kReadWindowLookAhead), token)) {
        source.Consume(token.TotalLength);
        return token;
    }
    // The failed attempt consumed nothing but left letters in the token, so both start afresh.
    token = TControlWordToken{};
    token.WordLength = ConsumeWhile(source, IsLetter, [&token, n = std::size_t(0)](std::uint8_t b) mutable {
        if (n < kMaxControlWordLength) token.Text[n++] = char(b | 0x20);
    });
    token.TotalLength = token.WordLength;
    if (token.WordLength == 0) return token;
    if (ConsumeSpace(source)) {
        ++token.TotalLength;
        return token;
    }
    TParameter parameter;
    const std::uint64_t digits = ConsumeWhile(source, IsParameterByte, [&parameter](std::uint8_t b) { parameter.Take(b); });
    token.HasParameter = digits > 0;
    token.Parameter = parameter.Value();
    token.TotalLength += digits;
    if (ConsumeSpace(source)) ++token.TotalLength;
    return token;
}

std::int32_t ParamValue(const TControlWordToken& token) { return token.HasParameter ? token.Parameter : 0; }

std::int32_t ParamOrOne(const TControlWordToken& token) { return token.HasParameter ? token.Parameter : 1; }
