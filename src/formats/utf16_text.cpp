/*
 * Converts between UTF-16 and UTF-8 in both directions. For reading, TUtf16ToUtf8Source takes the
 * byte-order mark in its constructor, then decodes chunks of the input into a UTF-8 buffer
 * whenever Unread needs more, while Consume just moves a position in that buffer. For writing,
 * Utf16FromUtf8 converts a finished string in one go.
 */
#include "formats/utf16_text.h"

#include <algorithm>

#include "formats/utf8_encoding.h"

namespace {

constexpr std::size_t kDecodeChunk = 4096;
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUnit(std::string& out, char32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

// The character of the UTF-8 sequence at `at` (valid, as the writer makes it); advances `at`.
char32_t NextChar(std::span<const std::uint8_t> utf8, std::size_t& at) {
    const std::uint8_t lead = utf8[at++];
    const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. E2
    // 82 AC starts as 2, becomes 0x82 and ends as 0x20AC.
    char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
    for (std::size_t i = 0; i < extra && at < utf8.size(); ++i) ch = ch << 6 | (utf8[at++] & 0x3F);
    return ch;
}

}  // namespace

TUtf16ToUtf8Source::TUtf16ToUtf8Source(TByteSource& input, TTextFileLayout& layout) : Input_(input) {
    const auto head = input.Unread(2);
    const bool little = head.size() >= 2 && head[0] == 0xFF && head[1] == 0xFE;
    const bool big = head.size() >= 2 && head[0] == 0xFE && head[1] == 0xFF;
    layout.ByteOrderMark = little || big;
    layout.BigEndian = big;
    BigEndian_ = big;
    if (layout.ByteOrderMark) input.Consume(2);
}

std::span<const std::uint8_t> TUtf16ToUtf8Source::Unread(std::size_t wanted) {
    // At the end of the input fewer than `wanted` bytes come back, and none once all is consumed.
    // The span points into Utf8_, so the next Unread, which may erase and extend it, can make it
    // invalid.
    while (Utf8_.size() - Position_ < wanted && DecodeMore()) {
    }
    return {reinterpret_cast<const std::uint8_t*>(Utf8_.data()) + Position_, Utf8_.size() - Position_};
}

void TUtf16ToUtf8Source::Consume(std::size_t count) { Position_ += std::min(count, Utf8_.size() - Position_); }

char32_t TUtf16ToUtf8Source::UnitAt(std::span<const std::uint8_t> bytes, std::size_t at) const {
    return BigEndian_ ? char32_t(bytes[at]) << 8 | bytes[at + 1] : char32_t(bytes[at + 1]) << 8 | bytes[at];
}

bool TUtf16ToUtf8Source::DecodeMore() {
    const auto bytes = Input_.Unread(kDecodeChunk);
    if (bytes.empty()) return false;
    Utf8_.erase(0, Position_);
    Position_ = 0;
    std::size_t at = 0;
    while (at + 1 < bytes.size()) {
        const char32_t unit = UnitAt(bytes, at);
        // At position 0 waiting would take nothing and repeat forever, so a high surrogate still
        // lacking its partner there falls through to the replacement character.
        if (IsHighSurrogate(unit)) {
            // Its partner may come with the next bytes: it is decoded with them.
            if (at + 3 >= bytes.size() && at > 0) break;
            if (at + 3 < bytes.size() && IsLowSurrogate(UnitAt(bytes, at + 2))) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendUtf8(Utf8_, 0x10000 + ((unit - 0xD800) << 10) + (UnitAt(bytes, at + 2) - 0xDC00));
                at += 4;
                continue;
            }
        }
        AppendUtf8(Utf8_, IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacement : unit);
        at += 2;
    }
    // An odd byte at the end of the input has no character.
    if (at == 0) {
        AppendUtf8(Utf8_, kReplacement);
        at = bytes.size();
    }
    Input_.Consume(at);
    return true;
}

std::string Utf16FromUtf8(std::span<const std::uint8_t> utf8, bool bigEndian) {
    std::string out;
    // Twice the size is enough: ASCII doubles, longer sequences do not grow.
    out.reserve(utf8.size() * 2);
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t ch = NextChar(utf8, at);
        if (ch < 0x10000) {
            AppendUnit(out, ch, bigEndian);
        } else {
            // The reverse split: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and lower
            // ten bits 0x200 give D83D DE00.
            AppendUnit(out, 0xD800 + ((ch - 0x10000) >> 10), bigEndian);
            AppendUnit(out, 0xDC00 + ((ch - 0x10000) & 0x3FF), bigEndian);
        }
    }
    return out;
}

std::string_view Utf16ByteOrderMark(bool bigEndian) { return bigEndian ? "\xFE\xFF" : "\xFF\xFE"; }
