#include <algorithm>
#include <array>

#include "formats/rtf_reader_state.h"
#include "model/paragraph_tags.h"
#include "platform/code_pages.h"

namespace {

// Bytes that stand for themselves in body text; the others are markup, control
// characters or the raw dashes.
constexpr std::array<bool, 256> kOrdinary = [] {
    std::array<bool, 256> table{};
    for (int b = 32; b < 256; ++b) table[b] = b != '\\' && b != '{' && b != '}' && b != 150 && b != 151;
    return table;
}();

constexpr std::int32_t kMaxFallbackCount = 1000;

}  // namespace

void TRtfReader::AppendText(const std::uint8_t* bytes, std::size_t count) {
    Content_.AppendData(bytes, static_cast<std::int32_t>(count));
}

void TRtfReader::AppendSpecial(std::uint8_t code) { Content_.AppendTag(tkSpecialChar, code); }

void TRtfReader::AppendObjectTag(std::uint8_t kind, std::int32_t id) { Content_.AppendTag(kind, id); }

void TRtfReader::ReadTextRun() {
    for (;;) {
        const auto window = In_.Available(1);
        std::size_t n = 0;
        while (n < window.size() && kOrdinary[window[n]]) ++n;
        if (n > 0) AppendText(window.data(), n);
        In_.Skip(n);
        if (n < window.size() || window.empty()) return;
    }
}

// A run of \'hh escapes is decoded in one step. Values below 32 would collide
// with the special codes of the plain text and are dropped; the others are
// the bytes they name.
void TRtfReader::ReadHexRun() {
    std::array<std::uint8_t, 64> run;
    std::size_t n = 0;
    std::uint8_t byte = 0;
    bool any = false;
    while (In_.TakeHexEscape(byte)) {
        any = true;
        if (byte >= 32) run[n++] = byte;
        if (n == run.size()) {
            AppendText(run.data(), n);
            n = 0;
        }
    }
    if (n > 0) AppendText(run.data(), n);
    if (!any) In_.Skip(2);
}

std::uint8_t TRtfReader::UnicodeByte(std::int32_t value) const {
    const char32_t unit = static_cast<std::uint16_t>(value);
    const int charSet = FontCharSet_ == kDefaultCharSet || FontCharSet_ < 0 ? CodePageCharSet_ : FontCharSet_;
    std::uint8_t byte = 0;
    if (unit >= 0xD800 && unit <= 0xDFFF) return 0;
    return EncodeChar(unit, charSet, byte) ? byte : 0;
}

// Consumes the fallback units that follow \u and returns the last byte among them
// ('?' when none gave one). A group or the end of the enclosing one ends the fallback early.
std::uint8_t TRtfReader::SkipFallback() {
    std::uint8_t remembered = '?';
    for (std::int32_t count = std::clamp(Fallback_, 0, kMaxFallbackCount); count > 0;) {
        const int b = In_.Peek();
        if (b < 0 || b == '}') break;
        if (b == '{') {
            In_.Skip(1);
            In_.SkipGroup();
        } else if (b == '\\') {
            std::uint8_t byte = 0;
            const int c = In_.Peek(1);
            if (In_.TakeHexEscape(byte)) {
                remembered = byte;
            } else if (IsAsciiLetter(c)) {
                In_.Skip(1);
                In_.ParseWord();
            } else {
                if (c == '\\' || c == '{' || c == '}') remembered = static_cast<std::uint8_t>(c);
                In_.Skip(c < 0 ? 1 : 2);
            }
            --count;
        } else {
            In_.Skip(1);
            if (b >= 32) {
                remembered = static_cast<std::uint8_t>(b);
                --count;
            }
        }
    }
    return remembered;
}

void TRtfReader::ReadUnicode(std::int32_t value) {
    const std::uint8_t converted = UnicodeByte(value);
    const std::uint8_t fallback = SkipFallback();
    const std::uint8_t byte = converted >= 32 ? converted : fallback;
    if (byte >= 32) AppendText(&byte, 1);
}

// A bullet paragraph written by another program carries its bullet as text
// ahead of \pnlvlblt; the text goes, formatting and embedded objects stay.
void TRtfReader::RemoveTextForBullet() {
    std::uint8_t* data = Content_.Data();
    const std::int32_t length = Content_.Length();
    std::int32_t kept = 0;
    for (std::int32_t at = 0; at < length;) {
        if (data[at] != 0) {
            ++at;
            continue;
        }
        if (!TagStartsAt(data, length, at)) break;
        const TParTag tag = ReadTag(data + at);
        if (tag.Kind != tkSpecialChar) {
            std::copy(data + at, data + at + kTagSize, data + kept);
            kept += kTagSize;
        }
        at += kTagSize;
    }
    Content_.SetLength(kept);
}
