/*
 * Turns the raw bytes of a Word file's tables into fonts, summary strings, view settings and style
 * definitions. The table readers take a table already cut out of its stream and walk its
 * length-prefixed entries until the count, the end or an entry that overruns. They stop at a bad
 * entry instead of passing over it, because fonts, strings and styles are identified by their
 * index. The style definitions hold views into the sheet, so the sheet's buffer must outlive them.
 */
#include "formats/word_document_tables.h"

#include "formats/rtf_styles.h"
#include "platform/byte_reader.h"
#include "platform/code_pages.h"

namespace {

constexpr std::uint16_t kExtendedStrings = 0xFFFF;
constexpr std::size_t kWord97FontName = 40;
constexpr std::size_t kWord6FontName = 6;
constexpr std::size_t kMaxFontName = 64;
constexpr std::size_t kFirstAssocProperty = 2;
constexpr std::size_t kDopZoom = 0x50;
// With at most 4095 entries the highest index is 4094, so no style read can have the index
// kWordNoStyle.
constexpr std::size_t kMaxStyleCount = 4095;

std::string EightBitName(std::span<const std::uint8_t> bytes, std::size_t limit) {
    std::string name;
    for (std::size_t i = 0; i < bytes.size() && bytes[i] != 0 && name.size() < limit; ++i) name.push_back(char(bytes[i]));
    return name;
}

// A zero-terminated UTF-16 name at `at`, within `bytes`.
std::span<const std::uint8_t> Utf16Name(std::span<const std::uint8_t> bytes, std::size_t at) {
    // A start beyond the bytes, which a bad alternate name offset can give, never enters the loop
    // and yields an empty span.
    std::size_t end = at;
    while (end + 1 < bytes.size() && (bytes[end] != 0 || bytes[end + 1] != 0) && end - at < kMaxFontName * 2) end += 2;
    return at < end ? bytes.subspan(at, end - at) : std::span<const std::uint8_t>();
}

// The fixed bytes are read without a size check: ReadWordFontTable passes only entries of at least
// 40 bytes for Word 97 and 6 for Word 6. The alternate name's offset counts characters from the
// main name, so 6 means byte 40 + 6 * 2 = 52 in Word 97 and byte 6 + 6 = 12 in Word 6.
TWordFontEntry FontEntry(TWordVersion version, std::span<const std::uint8_t> ffn) {
    TWordFontEntry entry;
    entry.PitchAndFamily = ffn[1] & 0xF3;
    entry.CharSet = ffn[4];
    const std::size_t alt = ffn[5];
    if (version == TWordVersion::Word97) {
        entry.Name = Utf16InCharSet(Utf16Name(ffn, kWord97FontName), entry.CharSet);
        if (alt != 0) entry.AltName = Utf16InCharSet(Utf16Name(ffn, kWord97FontName + alt * 2), entry.CharSet);
    } else {
        entry.Name = EightBitName(ffn.subspan(std::min(ffn.size(), kWord6FontName)), kMaxFontName);
        if (alt != 0) entry.AltName = EightBitName(ffn.subspan(std::min(ffn.size(), kWord6FontName + alt)), kMaxFontName);
    }
    return entry;
}

// The strings of a string table, in the program's code page.
std::vector<std::string> ReadStringTable(TWordVersion version, std::span<const std::uint8_t> table) {
    std::vector<std::string> strings;
    if (table.size() < 2) return strings;
    if (version == TWordVersion::Word6) {
        // The first word is the table's size in bytes, itself included. For 06 00 03 'a' 'b' 'c'
        // the end is 6 and the one string fills bytes 3 to 5. Empty strings are kept, since the
        // caller picks strings by index.
        const std::size_t end = std::min<std::size_t>(PeekWord(table, 0), table.size());
        for (std::size_t at = 2; at < end && at + 1 + table[at] <= end; at += 1 + table[at])
            strings.push_back(EightBitName(table.subspan(at + 1, table[at]), table[at]));
        return strings;
    }
    const bool wide = PeekWord(table, 0) == kExtendedStrings;
    const std::size_t head = wide ? 2 : 0;
    if (table.size() < head + 4) return strings;
    const std::size_t count = PeekWord(table, head), extra = PeekWord(table, head + 2);
    std::size_t at = head + 4;
    for (std::size_t i = 0; i < count && at < table.size(); ++i) {
        // A wide length counts characters and is doubled to get bytes. If a single byte is left,
        // the length becomes 0 and the step of 2 passes the end, so the check below stops the
        // loop.
        const std::size_t length = wide ? (at + 2 <= table.size() ? PeekWord(table, at) : 0) : table[at];
        at += wide ? 2 : 1;
        const std::size_t bytes = wide ? length * 2 : length;
        if (at + bytes > table.size()) break;
        const auto text = table.subspan(at, bytes);
        strings.push_back(wide ? Utf16InCharSet(text, kDefaultCharSet) : EightBitName(text, length));
        at += bytes + extra;
    }
    return strings;
}

std::string StyleName(TWordVersion version, std::span<const std::uint8_t> std, std::size_t at, std::size_t& end) {
    std::string name;
    if (version == TWordVersion::Word97) {
        const std::size_t length = at + 2 <= std.size() ? PeekWord(std, at) : 0;
        const std::size_t bytes = std::min(length * 2, std.size() - std::min(std.size(), at + 2));
        name = Utf16InCharSet(std.subspan(std::min(std.size(), at + 2), bytes), kDefaultCharSet);
        // The end follows from the stated length and a terminator, not from the clipped text: a
        // length of 6 at offset 10 gives 10 + 2 + 12 + 2 = 26. If that is past the definition, the
        // caller finds no property blocks.
        end = at + 2 + length * 2 + 2;
    } else {
        const std::size_t length = at < std.size() ? std[at] : 0;
        name = EightBitName(std.subspan(std::min(std.size(), at + 1)), length);
        end = at + 1 + length + 1;
    }
    if (const auto comma = name.find(','); comma != std::string::npos) name.resize(comma);
    if (name.size() > kMaxStyleNameLength) name.resize(kMaxStyleNameLength);
    return name;
}

TWordStyleDefinition StyleDefinition(TWordVersion version, std::span<const std::uint8_t> std, std::size_t baseSize) {
    TWordStyleDefinition style;
    if (std.size() < 6 || baseSize > std.size()) return style;
    style.Present = true;
    style.BuiltIn = PeekWord(std, 0) & 0x0FFF;
    style.Kind = PeekWord(std, 2) & 0x0F;
    // Kind and base share a word: 0xFFF1 is kind 1 with base 4095, which is kWordNoStyle.
    style.Base = PeekWord(std, 2) >> 4;
    const std::size_t upxCount = PeekWord(std, 4) & 0x0F;
    style.Next = PeekWord(std, 4) >> 4;
    std::size_t at = 0;
    style.Name = StyleName(version, std, baseSize, at);
    std::vector<std::span<const std::uint8_t>> upx;
    for (std::size_t i = 0; i < upxCount; ++i) {
        // Every block starts at an even offset within the definition, so an odd end is followed by
        // a padding byte.
        at += at & 1;
        if (at + 2 > std.size()) break;
        const std::size_t length = PeekWord(std, at);
        if (at + 2 + length > std.size()) break;
        upx.push_back(std.subspan(at + 2, length));
        at += 2 + length;
    }
    if (style.Kind == kWordParagraphStyle) {
        // The first block of a paragraph style opens with a two-byte style index, which is no sprm
        // and is left out.
        if (!upx.empty() && upx[0].size() >= 2) style.ParSprms = upx[0].subspan(2);
        if (upx.size() > 1) style.CharSprms = upx[1];
    } else if (style.Kind == kWordCharacterStyle && !upx.empty()) {
        style.CharSprms = upx[0];
    }
    return style;
}

}  // namespace

std::string Utf16InCharSet(std::span<const std::uint8_t> text, int charSet, bool* lost) {
    std::string out;
    out.reserve(text.size() / 2);
    // Each 16-bit unit is converted alone, and an odd last byte is ignored. `lost` is set but
    // never cleared, so one flag can serve several calls.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const char32_t ch = PeekWord(text, i);
        std::uint8_t byte = 0;
        if (ch < 0x80) {
            out.push_back(char(ch));
        } else if (EncodeChar(ch, charSet, byte)) {
            out.push_back(char(byte));
        } else {
            out.push_back('?');
            if (lost != nullptr) *lost = true;
        }
    }
    return out;
}

std::vector<TWordFontEntry> ReadWordFontTable(TWordVersion version, std::span<const std::uint8_t> table) {
    std::vector<TWordFontEntry> fonts;
    if (table.size() < 4) return fonts;
    const bool word97 = version == TWordVersion::Word97;
    // Word 97 states a number of fonts, Word 6 only a size in bytes, so for Word 6 the count is
    // made unreachable and the end alone stops the loop.
    const std::size_t count = word97 ? PeekWord(table, 0) : std::size_t(-1);
    const std::size_t end = word97 ? table.size() : std::min<std::size_t>(PeekWord(table, 0), table.size());
    for (std::size_t at = word97 ? 4 : 2; fonts.size() < count && at < end;) {
        const std::size_t size = std::size_t(table[at]) + 1;
        if (at + size > end || size < (word97 ? kWord97FontName : kWord6FontName)) break;
        fonts.push_back(FontEntry(version, table.subspan(at, size)));
        at += size;
    }
    return fonts;
}

void ReadWordAssocStrings(TWordVersion version, std::span<const std::uint8_t> table, TDocumentInfo& info) {
    const std::vector<std::string> strings = ReadStringTable(version, table);
    std::string* const targets[] = {&info.Properties.Title,   &info.Properties.Subject, &info.Properties.Keywords,
                                    &info.Properties.Comment, &info.Properties.Author,  &info.Operator};
    // Strings 2 to 7 go to the six targets in order; an empty one leaves what `info` already
    // holds.
    for (std::size_t i = 0; i < std::size(targets) && kFirstAssocProperty + i < strings.size(); ++i)
        if (!strings[kFirstAssocProperty + i].empty()) *targets[i] = strings[kFirstAssocProperty + i];
}

std::optional<TWordDop> ReadWordDop(std::span<const std::uint8_t> dop) {
    if (dop.size() < kDopZoom + 2) return std::nullopt;
    TWordDop result;
    result.TabInterval = PeekWord(dop, 10);
    const std::uint16_t zoom = PeekWord(dop, kDopZoom);
    // Bits 3 to 11 hold the scale and bits 12 and 13 select the kind: 0x1320 gives 0x264 & 0x1FF =
    // 100 and entry 1 of kZoomKinds, which is 3.
    const std::int32_t scale = zoom >> 3 & 0x1FF;
    result.Zoom = scale < 10 || scale > 500 ? 100 : scale;
    static constexpr std::int32_t kZoomKinds[] = {0, 3, 1, 2};
    result.ZoomKind = kZoomKinds[zoom >> 12 & 3];
    return result;
}

std::vector<TWordStyleDefinition> ReadWordStyleSheet(TWordVersion version, std::span<const std::uint8_t> sheet) {
    std::vector<TWordStyleDefinition> styles;
    if (sheet.size() < 6) return styles;
    const std::size_t headerSize = PeekWord(sheet, 0);
    const std::size_t count = std::min<std::size_t>(PeekWord(sheet, 2), kMaxStyleCount);
    const std::size_t baseSize = PeekWord(sheet, 4);
    std::size_t at = 2 + headerSize;
    for (std::size_t i = 0; i < count && at + 2 <= sheet.size(); ++i) {
        const std::size_t size = PeekWord(sheet, at);
        if (at + 2 + size > sheet.size()) break;
        // An empty entry still takes a place, so that the styles after it keep their index.
        styles.push_back(size == 0 ? TWordStyleDefinition{}
                                   : StyleDefinition(version, sheet.subspan(at + 2, size), baseSize));
        at += 2 + size;
    }
    return styles;
}
