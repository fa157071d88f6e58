#include <array>

#include "formats/rtf_writer_state.h"
#include "formats/unicode_placement.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"
#include "platform/code_pages.h"

namespace {

bool IsFormattingTagAt(const std::uint8_t* content, std::int32_t end, std::int32_t at) {
    return at < end && content[at] == 0 && TagStartsAt(content, end, at) && IsFormattingTagKind(content[at + 1]);
}

// Whether the bytes of a font stand for other characters than the ANSI set
// gives them: another single-byte set, or the Symbol font's own encoding.
// Other symbol fonts have no characters of their own to name.
bool NamesItsCharacters(std::int32_t font) {
    const TFontManager& fonts = FontManager();
    if (font < 0 || font >= static_cast<std::int32_t>(fonts.RegisteredFonts().size())) return false;
    const int charSet = fonts.GetRegisteredFonts(font).CharSet;
    if (charSet == kAnsiCharSet || charSet == kDefaultCharSet) return false;
    if (charSet == kSymbolCharSet) return font == fonts.SymbolFont();
    return !IsMultiByteCodePage(CodePageForCharSet(charSet));
}

// The character a byte names beyond itself; 0 for a byte that is its own character.
char32_t NamedCharacter(std::uint8_t byte, std::int32_t font) {
    const char32_t ch = UnicodeOfFontByte(byte, font);
    return ch == byte || ch == 0xFFFD || ch > 0xFFFF ? 0 : ch;
}

std::int32_t EndOfFormattingRun(const std::uint8_t* content, std::int32_t at, std::int32_t end) {
    while (IsFormattingTagAt(content, end, at)) at += kTagSize;
    return at;
}

}  // namespace

void TRtfWriter::WriteContent(const std::uint8_t* content, std::int32_t length, std::int32_t at, std::int32_t end) {
    while (at < end) {
        if (content[at] != 0) {
            std::int32_t run = at;
            while (run < end && content[run] != 0) ++run;
            WriteText(content + at, std::size_t(run - at));
            at = run;
            continue;
        }
        if (!TagStartsAt(content, length, at)) {
            ++at;
            continue;
        }
        const TParTag tag = ReadTag(content + at);
        if (IsFormattingTagKind(tag.Kind)) {
            at = WriteFormattingRun(content, at, EndOfFormattingRun(content, at, end), end);
            continue;
        }
        if (tag.Kind == tkSpecialChar) {
            WriteSpecialChar(std::uint8_t(tag.Value));
        } else if (tag.Kind == tkPicture || tag.Kind == tkOLEObject) {
            WriteEmbedded(tag.Kind, tag.Value);
        }
        at += kTagSize;
    }
}

// Text in a font of another set, or in the Symbol font, also names each
// character with \u, its byte the fallback: the set travels in \fcharset, but
// readers that follow only \u, or have no such font, still see the character.
void TRtfWriter::WriteText(const std::uint8_t* bytes, std::size_t count) {
    const std::int32_t font = WrittenChar_[caFont];
    if (!NamesItsCharacters(font)) {
        Out_.Text(bytes, count);
        return;
    }
    for (std::size_t at = 0; at < count;) {
        std::size_t run = at;
        while (run < count && NamedCharacter(bytes[run], font) == 0) ++run;
        Out_.Text(bytes + at, run - at);
        if (run == count) break;
        const char32_t ch = NamedCharacter(bytes[run], font);
        Out_.Word("u", ch > 0x7FFF ? std::int64_t(ch) - 0x10000 : std::int64_t(ch));
        Out_.Text(bytes + run, 1);
        at = run + 1;
    }
}

// A run that turns attributes and a later run that turns exactly them back
// become a group; a run that closes an open group is not written at all.
std::int32_t TRtfWriter::WriteFormattingRun(const std::uint8_t* content, std::int32_t at, std::int32_t runEnd,
                                            std::int32_t end) {
    if (GroupOpen_) {
        Out_.Close();
        WrittenChar_ = GroupSavedChar_;
        GroupOpen_ = false;
        return runEnd;
    }
    for (; at < runEnd; at += kTagSize) {
        if (GroupTest(content, at, runEnd, end)) {
            GroupSavedChar_ = WrittenChar_;
            Out_.Open();
            GroupOpen_ = true;
            for (; at < runEnd; at += kTagSize) {
                const TParTag tag = ReadTag(content + at);
                if (WrittenChar_[tag.Kind] == tag.Value) continue;
                WriteCharAttribute(tag.Kind, tag.Value);
                WrittenChar_[tag.Kind] = tag.Value;
            }
            return runEnd;
        }
        const TParTag tag = ReadTag(content + at);
        if (WrittenChar_[tag.Kind] == tag.Value) continue;
        WriteCharAttribute(tag.Kind, tag.Value);
        WrittenChar_[tag.Kind] = tag.Value;
    }
    return runEnd;
}

// Whether the tags from `at` to the end of their run are undone, exactly, by
// the next run of formatting tags before the end. A paragraph end ends the
// search, since a group must not carry formatting into the next paragraph.
bool TRtfWriter::GroupTest(const std::uint8_t* content, std::int32_t at, std::int32_t runEnd,
                           std::int32_t end) const {
    TCharFormatingState changed = WrittenChar_;
    for (std::int32_t t = at; t < runEnd; t += kTagSize) {
        const TParTag tag = ReadTag(content + t);
        changed[tag.Kind] = tag.Value;
    }
    std::array<bool, kCharAttributeCount> marked{};
    bool any = false;
    for (int i = 0; i < kCharAttributeCount; ++i) {
        marked[std::size_t(i)] = changed[i] != WrittenChar_[i];
        any = any || marked[std::size_t(i)];
    }
    if (!any) return false;
    std::int32_t next = runEnd;
    while (next < end && !IsFormattingTagAt(content, end, next)) {
        if (content[next] != 0 || !TagStartsAt(content, end, next)) {
            ++next;
            continue;
        }
        const TParTag tag = ReadTag(content + next);
        if (tag.Kind == tkSpecialChar && std::uint8_t(tag.Value) == scParagraphEnd) return false;
        next += kTagSize;
    }
    if (next >= end) return false;
    for (; IsFormattingTagAt(content, end, next); next += kTagSize) {
        const TParTag tag = ReadTag(content + next);
        if (!marked[tag.Kind] || tag.Value != WrittenChar_[tag.Kind]) return false;
        marked[tag.Kind] = false;
    }
    for (const bool m : marked)
        if (m) return false;
    return true;
}

void TRtfWriter::WriteSpecialChar(std::uint8_t code) {
    switch (code) {
        case scParagraphEnd:
            if (Out_.Supercompact()) {
                Out_.ControlSymbol('\r');
            } else {
                Out_.Word("par");
            }
            // A reader starts the next paragraph with the document's widow
            // control, so that is what stands written now.
            WrittenPar_[paWidowControl] = Doc_.Defaults.WidowControl;
            break;
        case scLineBreak: Out_.Word("line"); break;
        case scPageBreak: Out_.Word("page"); break;
        case scTab: Out_.Word("tab"); break;
        case scNonbreakingSpace: Out_.ControlSymbol('~'); break;
        case scNonbreakingHyphen: Out_.ControlSymbol('_'); break;
        case scLongDash: Out_.Word("emdash"); break;
        case scShortDash: Out_.Word("endash"); break;
        case scOptionalHyphen: Out_.ControlSymbol('-'); break;
        default: break;
    }
}
