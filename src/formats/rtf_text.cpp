#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "formats/rtf_reader_state.h"
#include "formats/unicode_placement.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/font_manager.h"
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

constexpr std::uint64_t kEachByte = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Whether some byte of the word equals `b` (the usual zero-byte test on word ^ b).
constexpr std::uint64_t HasByte(std::uint64_t word, std::uint8_t b) {
    const std::uint64_t x = word ^ (kEachByte * b);
    return (x - kEachByte) & ~x & kHighBits;
}

// Whether all eight bytes are printable ASCII other than markup: the common
// case of body text, tested a word at a time. Other bytes take the table.
bool AllPlainAscii(const std::uint8_t* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    const bool belowSpace = ((word - kEachByte * 32) & ~word & kHighBits) != 0;
    return (word & kHighBits) == 0 && !belowSpace && !HasByte(word, '\\') && !HasByte(word, '{') && !HasByte(word, '}');
}

// The length of the run of ordinary bytes at the start of `bytes`.
std::size_t OrdinaryRun(std::span<const std::uint8_t> bytes) {
    std::size_t n = 0;
    while (n + 8 <= bytes.size() && AllPlainAscii(bytes.data() + n)) n += 8;
    while (n < bytes.size() && kOrdinary[bytes[n]]) ++n;
    return n;
}

}  // namespace

void TRtfReader::AppendText(const std::uint8_t* bytes, std::size_t count) {
    BeforeContent();
    Content_.AppendText(bytes, count);
}

void TRtfReader::AppendSpaces(std::uint64_t count) {
    static constexpr std::array<std::uint8_t, 64> kSpaces = [] {
        std::array<std::uint8_t, 64> spaces{};
        spaces.fill(' ');
        return spaces;
    }();
    while (count > 0) {
        const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(count, kSpaces.size()));
        AppendText(kSpaces.data(), n);
        count -= n;
    }
}

// What the content owes before more of it follows: the tabs between nested
// cells, once the next cell has content, and the text's own font after
// characters placed in another one.
void TRtfReader::BeforeContent() {
    PayNestedTabs();
    RestoreTextFont();
}

void TRtfReader::PayNestedTabs() {
    for (; NestedTabsOwed_ > 0; --NestedTabsOwed_) Content_.AppendTag(tkSpecialChar, scTab);
}

void TRtfReader::RestoreTextFont() {
    if (PlacedFont_ < 0) return;
    PlacedFont_ = -1;
    Content_.AppendTag(caFont, Char_[caFont]);
}

void TRtfReader::AppendSpecial(std::uint8_t code) {
    BeforeContent();
    Content_.AppendTag(tkSpecialChar, code);
}

void TRtfReader::AppendObjectTag(std::uint8_t kind, std::int32_t id) {
    BeforeContent();
    Content_.AppendTag(kind, id);
}

void TRtfReader::ReadTextRun() {
    for (;;) {
        const auto window = In_.Available(1);
        const std::size_t n = OrdinaryRun(window);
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

// A character the current font's set lacks goes into a run of the same font
// in a set that holds it, or of the Symbol font; only a character no
// single-byte set holds takes the fallback, and that loses data. Characters
// placed one after another share one run: the text's font comes back only
// when other content follows.
void TRtfReader::ReadUnicode(std::int32_t value) {
    const char32_t unit = static_cast<std::uint16_t>(value);
    const std::int32_t font = Char_[caFont];
    const auto placed = PlaceUnicodeChar(unit, font, FontManager().GetRegisteredFonts(font).CharSet);
    const std::uint8_t fallback = SkipFallback();
    if (!placed) {
        if (unit >= 32) Doc_.DocState.Include(dsDataLost);
        if (fallback >= 32) AppendText(&fallback, 1);
        return;
    }
    if (placed->Font == font) {
        AppendText(&placed->Byte, 1);
        return;
    }
    PayNestedTabs();
    if (PlacedFont_ != placed->Font) Content_.AppendTag(caFont, placed->Font);
    PlacedFont_ = placed->Font;
    Content_.AppendText(&placed->Byte, 1);
}

// A bullet paragraph written by another program carries its bullet as text
// ahead of \pnlvlblt; the text goes, formatting and embedded objects stay.
void TRtfReader::RemoveTextForBullet() { Content_.RemoveText(); }

void TRtfContent::RemoveText() {
    const std::size_t length = Bytes_.size();
    std::size_t kept = 0;
    Plain_.clear();
    for (std::size_t at = 0; at < length;) {
        if (Bytes_[at] != 0) {
            ++at;
            continue;
        }
        if (at + kTagSize > length) break;
        const TParTag tag = ReadTag(Bytes_.data() + at);
        if (tag.Kind != tkSpecialChar) {
            std::copy(Bytes_.begin() + std::ptrdiff_t(at), Bytes_.begin() + std::ptrdiff_t(at + kTagSize),
                      Bytes_.begin() + std::ptrdiff_t(kept));
            kept += kTagSize;
            if (const std::uint8_t code = PlainCodeOfTag(tag)) Plain_.push_back(code);
        }
        at += kTagSize;
    }
    Bytes_.resize(kept);
}
