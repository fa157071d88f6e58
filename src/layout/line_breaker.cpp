/*
 * Fills one line at a time from a paragraph's content, where a character is one byte and a tag
 * starts with 0 and takes kTagSize bytes. Break feeds each item to AddChar, which tests the fit
 * and remembers the last place where the line may end. When an item does not fit, the line is cut
 * there or just before the item. SetFormat must come before the first Break; the format then
 * carries over from line to line, so lines have to be broken in order.
 */
#include "layout/line_breaker.h"

#include <algorithm>

#include "foundation/char_classes.h"
#include "layout/line_layout.h"
#include "layout/par_attributes.h"
#include "layout/par_line.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/kerning_pairs.h"
#include "model/object_manager.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "model/tab_table.h"
#include "model/units.h"

namespace {

constexpr std::uint8_t kPilcrow = 0xB6;
constexpr std::uint8_t kBulletGlyph = 0xB7;
constexpr std::uint8_t kLongDashGlyph = 0x97;
constexpr std::uint8_t kShortDashGlyph = 0x96;
constexpr std::int32_t kLineBreakWidth = 88;   // 11 layout pixels
constexpr std::int32_t kPageBreakWidth = 120;  // 15 layout pixels
constexpr std::int32_t kMinBulletAdvance = 270;  // twips

}  // namespace

// The text pointers are taken once, so the paragraph's text must not change while the breaker is
// in use.
TLineBreaker::TLineBreaker(TDocument& doc, TParagraph& paragraph, const TTabTable& tabs)
    : Doc_(doc),
      Paragraph_(paragraph),
      Tabs_(tabs),
      Content_(paragraph.Content().Data()),
      Plain_(paragraph.PlainText().Data()) {
    // Lines rarely hold more than a few hundred characters; the scratch grows once if they do.
    Bounds_.reserve(512);
    Italics_.reserve(512);
}

void TLineBreaker::SetFormat(const TCharFormatingState& format) {
    Format_ = format;
    FontDirty_ = true;
    SelectFont();
}

void TLineBreaker::SelectFont() {
    std::int32_t size = Format_[caSize];
    if (Format_[caScript] != 0) size = TFontManager::ScriptSize(size);
    const std::int32_t height = Doc_.HalfPointsToFontHeight(size);
    Font_ = &FontManager().SelectFont(Format_, height, false);
    FontAscent_ = Font_->Ascent;
    FontDescent_ = Font_->Descent;
    Italic_ = Format_[caItalic] != 0;
    // The stored size is in eighths while the kerning threshold is not, hence the factor 8: a
    // threshold of 24 needs a stored size of at least 192. The 64-bit product cannot overflow.
    Kerning_ = Format_[caKerning] > 0 && std::int64_t{Format_[caSize]} >= std::int64_t{8} * Format_[caKerning];
    if (Kerning_) KerningPairsManager().SelectKerningPairs(Format_, height);
    Expansion_ = Format_[caExpansion] != 0 ? Doc_.TwipsToLayout(ToEighths(Format_[caExpansion])) : 0;
    FontDirty_ = false;
}

std::int32_t TLineBreaker::Width(std::uint8_t c) const { return Font_->Widths[c]; }

void TLineBreaker::StartLine(const TParLine& line) {
    LineStart_ = line.ByteStart;
    CharStart_ = line.CharStart;
    FirstLine_ = line.Index == 0;
    // Tags at the end of the previous line may have changed the format without selecting its font,
    // and the metrics below need that font.
    SelectIfDirty();
    Bounds_.clear();
    Italics_.clear();
    // Bounds_ holds one entry more than there are characters: character k lies between entries k
    // and k + 1, and entry 0 is the line's left start.
    Bounds_.push_back(LeftStart(Doc_, line));
    Italics_.push_back(Italic_);
    Count_ = 0;
    Ascent_ = TextAscent_ = FontAscent_;
    Descent_ = FontDescent_;
    MaxRaise_ = MaxLower_ = 0;
    WidenOffsets(Format_[caVerticalOffset]);
    HaveOpportunity_ = false;
    HaveBackup_ = false;
    Pending_ = {};
    Overflow_ = 0;
    Forced_ = false;
    BulletDone_ = false;
}

void TLineBreaker::WidenOffsets(std::int32_t offset) {
    if (offset > 0) MaxRaise_ = std::max(MaxRaise_, offset);
    if (offset < 0) MaxLower_ = std::max(MaxLower_, -offset);
}

void TLineBreaker::SaveBackup() {
    // Only the first change after a break opportunity is saved, because AddChar drops the backup
    // at each opportunity. The backup therefore describes the line as it was at the place where it
    // may be cut.
    if (HaveBackup_) return;
    Backup_ = {Ascent_, Descent_, TextAscent_, MaxRaise_, MaxLower_, Format_};
    HaveBackup_ = true;
}

void TLineBreaker::RestoreBackup() {
    if (!HaveBackup_) return;
    Ascent_ = Backup_.Ascent;
    Descent_ = Backup_.Descent;
    TextAscent_ = Backup_.TextAscent;
    MaxRaise_ = Backup_.MaxRaise;
    MaxLower_ = Backup_.MaxLower;
    Format_ = Backup_.Format;
    HaveBackup_ = false;
    // The selected font belongs to the text after the cut; the tags found there are read again by
    // the next line.
    SelectFont();
}

void TLineBreaker::ApplyFormatting(std::uint8_t kind, std::int32_t value) {
    // The save must come before the change, including changes that only widen the offsets.
    SaveBackup();
    switch (kind) {
    case caLanguage: return;
    // Language and colour do not affect widths, so neither marks the font for a new selection.
    case caColor: Format_[caColor] = value; return;
    case caVerticalOffset:
        Format_[caVerticalOffset] = value;
        WidenOffsets(value);
        return;
    case caSize: Format_[caSize] = ToEighths(value); break;
    default: Format_[kind] = value; break;
    }
    // Selection waits until a character needs the font, so several tags in a row cost one
    // selection.
    FontDirty_ = true;
}

void TLineBreaker::BulletRule() {
    // The bullet takes room once, before the first item of the paragraph's first line. Break also
    // calls this for the paragraph end, so an empty paragraph gets its bullet space too.
    if (!FirstLine_ || BulletDone_ || Count_ != 0) return;
    BulletDone_ = true;
    if (ParAttr(Paragraph_, paBullet) == 0) return;
    std::int32_t glyph = 0;
    if (FontManager().SymbolFont() >= 0) {
        TCharFormatingState symbol = Format_;
        symbol[caFont] = FontManager().SymbolFont();
        std::int32_t size = symbol[caSize];
        if (symbol[caScript] != 0) size = TFontManager::ScriptSize(size);
        glyph = FontManager().SelectFont(symbol, Doc_.HalfPointsToFontHeight(size), false).Widths[kBulletGlyph];
    }
    std::int32_t advance = std::max(glyph, Doc_.TwipsToLayout(ToEighths(kMinBulletAdvance)));
    const std::int32_t firstIndent = ParAttr(Paragraph_, paFirstIndent);
    // A hanging indent sets a larger minimum: a first indent of -360 twips reserves at least 360,
    // where the fixed minimum is 270.
    if (firstIndent < 0) advance = std::max(advance, Doc_.TwipsToLayout(ToEighths(-firstIndent)));
    Bounds_[0] += advance;
    // The symbol font may have pushed the text font out of the cache.
    SelectFont();
}

TLineBreaker::TAdd TLineBreaker::AddChar(std::uint8_t code, std::int32_t width, std::int32_t kern,
                                         std::int32_t heightCandidate, std::int32_t itemEnd) {
    const auto count = static_cast<std::size_t>(Count_);
    if (std::int64_t{Bounds_[count]} + width + kern > Paragraph_.TextWidth) {
        // Up to two spaces, or one tab if nothing hangs yet, may pass the right edge. With a text
        // width of 1000, a space of 30 at 990 is taken and ends at 1020; a letter after it then
        // ends the line.
        const bool hangs = (code == ' ' && Overflow_ < 2) || (code == scTab && Overflow_ == 0);
        if (hangs) {
            ++Overflow_;
        } else if (Overflow_ > 0 || Forced_ || (Count_ > 0 && !HaveOpportunity_)) {
            return TAdd::EndBefore;
        } else if (HaveOpportunity_) {
            return TAdd::EndAtOpportunity;
        } else {
            // An item too wide for an empty line is taken anyway, otherwise the line would stay
            // empty and breaking would make no progress.
            Forced_ = true;
        }
    }
    // Kerning moves the boundary shared with the previous character, so it changes that
    // character's width as well.
    if (kern != 0) Bounds_[count] += kern;
    // An optional hyphen passes the fit test with its full width but is stored with none;
    // OptionalHyphenRule adds the width if it ends the line.
    if (width < 0 || code == scOptionalHyphen) width = 0;
    Bounds_.push_back(Bounds_[count] + width);
    Italics_.push_back(Italic_);
    if (Count_ == 0) {
        // The first character replaces the metrics set by StartLine, which may come from a font
        // that a tag has since changed. A picture's height goes into Ascent_ but not into
        // TextAscent_.
        Ascent_ = heightCandidate;
        Descent_ = FontDescent_;
        TextAscent_ = FontAscent_;
    } else {
        Ascent_ = std::max(Ascent_, heightCandidate);
        Descent_ = std::max(Descent_, FontDescent_);
        TextAscent_ = std::max(TextAscent_, FontAscent_);
    }
    ++Count_;
    if (CharClasses().BreakAfter[code]) {
        HaveOpportunity_ = true;
        OpportunityCount_ = Count_;
        // The byte length includes the whole item, so a tag is not split between two lines.
        OpportunityBytes_ = itemEnd - LineStart_;
        HaveBackup_ = false;
    }
    return TAdd::Added;
}

// Line ends: paragraph end, line break and page break are counted without the fit test.
void TLineBreaker::AddBreakChar(std::int32_t width) {
    SelectIfDirty();
    Bounds_.push_back(Bounds_[static_cast<std::size_t>(Count_)] + width);
    Italics_.push_back(Italic_);
    // A break character sets the height only when it stands alone; after text, its font does not
    // raise the line.
    if (Count_ == 0) {
        Ascent_ = TextAscent_ = FontAscent_;
        Descent_ = FontDescent_;
    }
    ++Count_;
}

void TLineBreaker::ShiftFrom(std::int32_t first, std::int32_t delta) {
    for (auto i = static_cast<std::size_t>(first); i < Bounds_.size(); ++i) Bounds_[i] += delta;
}

void TLineBreaker::OptionalHyphenRule() {
    // The test looks at the last character counted, so Count_ must already be cut back to the
    // line's final length.
    if (Count_ > 0 && Plain_[CharStart_ + Count_ - 1] == scOptionalHyphen) {
        SelectIfDirty();
        Bounds_[static_cast<std::size_t>(Count_)] += Width('-');
    }
}

void TLineBreaker::Store(TParLine& line, std::int32_t byteLength) {
    line.ByteLength = byteLength;
    line.Count = Count_;
    line.Positions.resize(static_cast<std::size_t>(Count_) + 1);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(Count_); ++i)
        line.Positions[i] = EncodeBoundary(Bounds_[i], Italics_[i] != 0);
    line.Ascent = Ascent_;
    line.Descent = Descent_;
    line.TextAscent = TextAscent_;
    // The line keeps these offsets in 16 bits, so larger values are capped at 32767.
    line.MaxRaise = static_cast<std::int16_t>(std::clamp(MaxRaise_, 0, 32767));
    line.MaxLower = static_cast<std::int16_t>(std::clamp(MaxLower_, 0, 32767));
}

// Returns true when the line uses up the bytes to `end`, and false when another line must follow.
bool TLineBreaker::Break(TParLine& line, std::int32_t start, std::int32_t end) {
    StartLine(line);
    std::int32_t at = start;
    while (at < end) {
        const std::uint8_t c = Content_[at];
        TAdd added = TAdd::Added;
        if (c != 0) {
            BulletRule();
            SelectIfDirty();
            const std::int32_t kern =
                Count_ >= 1 && Kerning_ ? KerningPairsManager().KernAmount(Plain_[CharStart_ + Count_ - 1], c) : 0;
            added = AddChar(c, Width(c) + Expansion_, kern, FontAscent_, at + 1);
            if (added == TAdd::Added) {
                ++at;
                continue;
            }
        } else {
            // A tag cut off by `end`, or without its closing byte 1, stops the scan; the Store
            // after the loop still takes all bytes up to `end` into this line.
            if (at + kTagSize > end || Content_[at + kTagSize - 1] != 1) break;
            const TParTag tag = ReadTag(Content_ + at);
            if (IsFormattingTagKind(tag.Kind)) {
                ApplyFormatting(tag.Kind, tag.Value);
            } else if (tag.Kind == tkSpecialChar) {
                const auto code = static_cast<std::uint8_t>(tag.Value & 0xFF);
                BulletRule();
                switch (code) {
                case scParagraphEnd:
                    // The text after the last tab is complete here, so the tab is settled before
                    // the end mark gets its position.
                    SettlePendingTab();
                    SelectIfDirty();
                    AddBreakChar(Width(kPilcrow));
                    break;
                case scLineBreak:
                case scPageBreak: {
                    SettlePendingTab();
                    OptionalHyphenRule();
                    std::int32_t width = code == scLineBreak ? kLineBreakWidth : kPageBreakWidth;
                    const std::int32_t alignment = ParAttr(Paragraph_, paAlignment);
                    const std::int32_t rest = Paragraph_.TextWidth - Bounds_[static_cast<std::size_t>(Count_)];
                    // For these alignments a page break fills the rest of the line: at 1000 of
                    // 4000 it becomes 3000 wide. At 3950 only 50 is left, so it keeps its fixed
                    // 120.
                    if (code == scPageBreak && (alignment == 0 || alignment == 3) && rest >= kPageBreakWidth)
                        width = rest;
                    AddBreakChar(width);
                    Store(line, at + kTagSize - start);
                    return at + kTagSize >= end;
                }
                case scTab: {
                    SettlePendingTab();
                    SelectIfDirty();
                    const std::int32_t width = TabWidth(at);
                    const TPendingTab pending = Pending_;
                    Pending_.Active = false;
                    added = AddChar(scTab, width, 0, FontAscent_, at + kTagSize);
                    // The pending state returns only once the tab is on the line. If the tab is
                    // refused, the settling at the line's end must find nothing active.
                    if (added == TAdd::Added) Pending_ = pending;
                    break;
                }
                case scNonbreakingSpace:
                case scNonbreakingHyphen:
                case scLongDash:
                case scShortDash:
                case scOptionalHyphen: {
                    SelectIfDirty();
                    const std::uint8_t glyph = code == scNonbreakingSpace ? ' '
                                               : code == scLongDash      ? kLongDashGlyph
                                               : code == scShortDash     ? kShortDashGlyph
                                                                         : '-';
                    // The width is that of the glyph, but AddChar gets the tag's own code, so a
                    // nonbreaking space does not hang past the edge as a plain space does.
                    added = AddChar(code, Width(glyph) + Expansion_, 0, FontAscent_, at + kTagSize);
                    break;
                }
                default: break;
                }
            } else if (tag.Kind == tkPicture || tag.Kind == tkOLEObject) {
                SelectIfDirty();
                // The object's height may raise the line, so the state is saved first in case the
                // line is cut before the object.
                SaveBackup();
                BulletRule();
                std::int32_t width = 0, height = 0;
                // An object that is not found has no size but still counts as one character, which
                // keeps the count in step with the plain text.
                if (const TDocObject* object = Doc_.Objects().ObjectById(tag.Value)) {
                    width = Doc_.ScaledTwipsToLayout(ToEighths(object->Width), object->ScaleX);
                    height = Doc_.ScaledTwipsToLayout(ToEighths(object->Height), object->ScaleY);
                }
                added = AddChar(PlainCodeOfTag(tag), width, 0, height, at + kTagSize);
            }
            if (added == TAdd::Added) {
                at += kTagSize;
                continue;
            }
        }
        if (added == TAdd::EndAtOpportunity) {
            // If "ab cdef" overflows at "e" and may break after the space, the count falls from 5
            // to 3 and the next line starts at "c". The backup is restored before the hyphen rule
            // so that the hyphen is measured in the font at the cut.
            Count_ = OpportunityCount_;
            Bounds_.resize(static_cast<std::size_t>(Count_) + 1);
            Italics_.resize(static_cast<std::size_t>(Count_) + 1);
            RestoreBackup();
            SettlePendingTab();
            OptionalHyphenRule();
            Store(line, OpportunityBytes_);
        } else {
            SettlePendingTab();
            // The refused item starts the next line. Tags already read stay on this one, so their
            // format is kept rather than restored.
            Store(line, at - start);
        }
        return false;
    }
    SettlePendingTab();
    OptionalHyphenRule();
    Store(line, end - start);
    return true;
}
