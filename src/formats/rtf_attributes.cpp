/*
 * Applies RTF control words to the reader's state and turns that state into paragraphs.
 * ApplyTextWord offers a word to the character, paragraph, special, table and document groups in
 * turn. While a style is being read (Style_ is set), the first two groups write into the style and
 * the others are skipped. In text, a changed character attribute goes into Content_ as a tag at
 * once, while paragraph attributes collect in ParFormat_ until FlushParagraph stores both.
 */
#include <algorithm>

#include "formats/control_word_tables.h"
#include "formats/control_words.h"
#include "formats/rtf_limits.h"
#include "formats/rtf_reader_state.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/paragraph_tags.h"
#include "model/tab_table.h"
#include "platform/code_pages.h"

namespace {


// In RTF a bare \b switches bold on and \b0 switches it off; any other nonzero parameter also
// gives 1.
std::int32_t OnOff(const TControlWordToken& token) { return ParamOrOne(token) != 0 ? 1 : 0; }

}  // namespace

// In text a tag is written only when the value really changes, so repeated control words don't
// lengthen the content. In a style only the style's format is set and no tag is written.
void TRtfReader::SetChar(int attribute, std::int32_t value) {
    if (Style_ != nullptr) {
        Style_->CharFormat[attribute] = value;
        return;
    }
    if (Char_[attribute] == value) return;
    if (attribute == caFont) PlacedFont_ = -1;
    Char_[attribute] = value;
    Content_.AppendTag(static_cast<std::uint8_t>(attribute), value);
}

// Writes no tag: a paragraph's format counts as it stands when the paragraph ends, so a later word
// overrides an earlier one.
void TRtfReader::SetPar(int attribute, std::int32_t value) {
    (Style_ != nullptr ? Style_->ParFormat : ParFormat_)[attribute] = value;
}

void TRtfReader::ResetCharFormat() {
    const TCharFormatingState& defaults = DefaultCharFormat();
    // The loop stops before caLanguage, which comes from the document's own defaults instead.
    // Going through SetChar writes tags just for the attributes that differ.
    for (int i = 0; i < caLanguage; ++i) SetChar(i, defaults[i]);
    SetChar(caLanguage, Doc_.Defaults.DefaultCharFormat[caLanguage]);
    FontCharSet_ = kDefaultCharSet;
}

void TRtfReader::ApplyTextWord(const TControlWordToken& token) {
    const int word = TextControlWordLookup().IndexOf(token);
    if (word < 0) return;
    // Each group returns false for a word that isn't its own, which passes the word on to the next
    // group.
    if (ApplyCharWord(word, token) || ApplyParWord(word, token)) return;
    // The remaining groups add text, end paragraphs or change the document, none of which belongs
    // in a style definition.
    if (Style_ != nullptr) return;
    if (ApplySpecialWord(word, token) || ApplyTableWord(word)) return;
    ApplyDocumentWord(word, token);
}

bool TRtfReader::ApplyCharWord(int word, const TControlWordToken& token) {
    const std::int32_t n = ParamValue(token);
    switch (word) {
        case tw_b: SetChar(caBold, OnOff(token)); break;
        case tw_i: SetChar(caItalic, OnOff(token)); break;
        case tw_strike: SetChar(caStrike, OnOff(token)); break;
        case tw_deleted: SetChar(caStrike, 1); break;
        case tw_ul: SetChar(caUnderline, OnOff(token)); break;
        case tw_ulnone: SetChar(caUnderline, 0); break;
        case tw_f: SelectFont(n); break;
        case tw_fs: SetChar(caSize, std::clamp(n, kMinFontSize, kMaxFontSize)); break;
        case tw_cf: {
            // An index outside the colour table falls back to entry 0: with three entries, \cf7
            // takes the first. Without a table the colour is 0.
            const std::size_t entry = n >= 0 && std::size_t(n) < ColorIndexes_.size() ? std::size_t(n) : 0;
            SetChar(caColor, ColorIndexes_.empty() ? 0 : ColorIndexes_[entry]);
            break;
        }
        case tw_super: SetChar(caScript, 1); break;
        case tw_sub: SetChar(caScript, 2); break;
        case tw_nosupersub: SetChar(caScript, 0); break;
        // \expnd counts quarter points and \expndtw twips, so a quarter point becomes 5 twips:
        // \expnd4 gives 20. The product is formed in 64 bits and then clamped.
        case tw_expnd: SetChar(caExpansion, ClampTo24Bits(std::int64_t{n} * 5)); break;
        case tw_expndtw: SetChar(caExpansion, ClampTo24Bits(n)); break;
        case tw_up: SetChar(caVerticalOffset, ClampTo24Bits(n / 2)); break;
        case tw_dn: SetChar(caVerticalOffset, ClampTo24Bits(-(n / 2))); break;
        case tw_kerning: SetChar(caKerning, std::clamp(n, 0, kMaxFontSize)); break;
        case tw_lang: SetChar(caLanguage, std::clamp(n, 0, 0xFFFF)); break;
        case tw_plain: ResetCharFormat(); break;
        default: return false;
    }
    return true;
}

bool TRtfReader::ApplyParWord(int word, const TControlWordToken& token) {
    const std::int32_t n = ParamValue(token);
    switch (word) {
        case tw_fi: SetPar(paFirstIndent, ClampTo24Bits(n)); break;
        case tw_li: SetPar(paLeftIndent, ClampTo24Bits(n)); break;
        case tw_ri: SetPar(paRightIndent, ClampTo24Bits(n)); break;
        case tw_sb: SetPar(paSpaceBefore, ClampTo24Bits(n)); break;
        case tw_sa: SetPar(paSpaceAfter, ClampTo24Bits(n)); break;
        // 1000 is what some writers put for "single": the model's single is 240.
        case tw_sl: SetPar(paLineSpacing, n == 1000 ? 240 : ClampTo24Bits(n)); break;
        case tw_slmult: SetPar(paSpacingMultiple, n != 0 ? 1 : 0); break;
        case tw_ql: SetPar(paAlignment, 0); break;
        case tw_qc: SetPar(paAlignment, 1); break;
        case tw_qr: SetPar(paAlignment, 2); break;
        case tw_qj: SetPar(paAlignment, 3); break;
        case tw_keepn: SetPar(paKeepWithNext, OnOff(token)); break;
        case tw_keep: SetPar(paKeepIntact, OnOff(token)); break;
        case tw_pagebb: SetPar(paPageBreakBefore, OnOff(token)); break;
        case tw_widctlpar: SetPar(paWidowControl, 1); break;
        case tw_nowidctlpar: SetPar(paWidowControl, 0); break;
        case tw_s:
            // In a style definition \s states the style's number, which is stored as it is; in
            // text it refers to a style, whose index is looked up from that number.
            if (Style_ != nullptr) {
                Style_->Number = n;
                SetPar(paStyle, n);
            } else {
                SetPar(paStyle, Styles_.IndexOfNumber(n));
            }
            break;
        case tw_pard:
            PendingTabs_.clear();
            // SetPar sends the reset to the style while one is being read, otherwise to the
            // current paragraph.
            for (int i = 0; i < kParAttributeCount; ++i) SetPar(i, DefaultParFormat()[i]);
            break;
        case tw_pnlvlblt:
            SetPar(paBullet, 1);
            if (Style_ == nullptr) RemoveTextForBullet();
            break;
        // Kind and leader words come before the position they belong to and wait for it:
        // \tqr\tldot\tx9000 gives a stop at 9000 with kind 2 and leader 1.
        case tw_tqc: PendingTabKind_ = 1; break;
        case tw_tqr: PendingTabKind_ = 2; break;
        case tw_tqdec: PendingTabKind_ = 3; break;
        case tw_tldot: PendingTabLeader_ = 1; break;
        case tw_tlhyph: PendingTabLeader_ = 2; break;
        case tw_tlul: PendingTabLeader_ = 3; break;
        case tw_tx: AddPendingTab(n, PendingTabKind_, PendingTabLeader_); break;
        case tw_tb: AddPendingTab(n, 4, 0); break;
        default: return false;
    }
    return true;
}

bool TRtfReader::ApplySpecialWord(int word, const TControlWordToken& token) {
    switch (word) {
        case tw_par: EndParagraph(); break;
        case tw_line: AppendSpecial(scLineBreak); break;
        case tw_page: AppendSpecial(scPageBreak); break;
        case tw_tab: AppendSpecial(scTab); break;
        case tw_emdash: AppendSpecial(scLongDash); break;
        case tw_endash: AppendSpecial(scShortDash); break;
        case tw_lquote:
        case tw_rquote:
        case tw_ldblquote:
        case tw_rdblquote: {
            // These are the places of the curly quotes in the Windows code pages, so they are
            // appended as text bytes and not as special characters.
            const std::uint8_t quote = word == tw_lquote ? 145 : word == tw_rquote ? 146 : word == tw_ldblquote ? 147 : 148;
            AppendText(&quote, 1);
            break;
        }
        case tw_u: ReadUnicode(ParamValue(token)); break;
        case tw_uc: Fallback_ = std::max(0, ParamValue(token)); break;
        case tw_ansicpg: {
            const std::int32_t n = ParamValue(token);
            CodePageCharSet_ = n < 0 ? kDefaultCharSet : CharSetForCodePage(n);
            break;
        }
        default: return false;
    }
    return true;
}

// Tables are flattened: a row is a paragraph with a tab between its cells.
bool TRtfReader::ApplyTableWord(int word) {
    switch (word) {
        case tw_trowd: CellBoundaries_ = 0; break;
        case tw_cellx: ++CellBoundaries_; break;
        case tw_cell:
            ++Cells_;
            NestedTabsOwed_ = 0;
            // No tab follows the last cell: after three \cellx words, cells 1 and 2 get a tab and
            // cell 3 gets none.
            if (Cells_ < CellBoundaries_) AppendSpecial(scTab);
            PendingTabs_.clear();
            break;
        // A row whose last cell held a nested table has nothing left to end.
        case tw_row:
            if (!NestedRowEnded_ || !Content_.Plain().empty()) EndParagraph();
            // CellBoundaries_ is kept, so a following row without its own \trowd uses the same
            // number of cells.
            Cells_ = 0;
            // The table's structure is gone once its rows are paragraphs, so the document is
            // marked as having lost data.
            Doc_.DocState.Include(dsDataLost);
            break;
        // A nested row's cell boundaries come only after its cells, so the tab
        // after a nested cell is written when more of the row follows.
        case tw_nestcell:
            ++NestedCells_;
            // The tab is only owed here. An outer \cell or the end of the paragraph cancels it, so
            // a row's last nested cell leaves no stray tab.
            ++NestedTabsOwed_;
            PendingTabs_.clear();
            break;
        case tw_nestrow: EndNestedRow(); break;
        default: return false;
    }
    return true;
}

// A nested row becomes a paragraph of its own, as a row does. Writers put
// \nestrow inside the row's properties or after them; the row ends once.
void TRtfReader::EndNestedRow() {
    // A second \nestrow for the same row finds no cells counted and does nothing.
    if (NestedCells_ == 0) return;
    NestedCells_ = 0;
    EndParagraph();
    // Set after EndParagraph, which clears this flag. ApplyTableWord reads it at \row to avoid
    // adding an empty paragraph.
    NestedRowEnded_ = true;
    Doc_.DocState.Include(dsDataLost);
}

void TRtfReader::AddPendingTab(std::int32_t position, std::int32_t kind, std::int32_t leader) {
    // Reset even when the stop is then dropped for exceeding the limit, so its kind and leader
    // don't pass to a later stop.
    PendingTabKind_ = PendingTabLeader_ = 0;
    std::vector<std::uint32_t>& stops = Style_ != nullptr ? Style_->Tabs : PendingTabs_;
    if (stops.size() >= std::size_t(kMaxTabStops)) return;
    stops.push_back(TTabStop::Make(position, std::uint8_t(kind), std::uint8_t(leader)).Value);
}

void TRtfReader::RegisterPendingTabs(TParFormatingState& format) {
    // With no new stops the format keeps its tab table, so a paragraph carries on with the stops
    // of the one before until \pard resets them.
    if (PendingTabs_.empty()) return;
    format[paTabTable] = RegisterTabTable(PendingTabs_);
    PendingTabs_.clear();
}

void TRtfReader::EndParagraph() {
    NestedTabsOwed_ = 0;
    NestedRowEnded_ = false;
    FlushParagraph(true);
    // Widow control returns to the document's default after each paragraph, while the other
    // paragraph attributes carry over.
    ParFormat_[paWidowControl] = Doc_.Defaults.WidowControl;
    const TCharFormatingState& defaults = DefaultCharFormat();
    // Character attributes outlive the paragraph, but new content starts from the default format,
    // so each difference is written again: bold left on across \par opens the next paragraph with
    // a bold tag. This must follow FlushParagraph, which clears the content.
    for (int i = kCharAttributeCount - 1; i >= 0; --i)
        if (Char_[i] != defaults[i]) Content_.AppendTag(static_cast<std::uint8_t>(i), Char_[i]);
}

// Paragraphs reach the document only when they end (or the input does), so the
// empty paragraph a final \par opens never has to be taken out again.
void TRtfReader::FlushParagraph(bool withEnd) {
    // Comes before ParFormat_ is copied into the paragraph, or the tab stops would miss it.
    RegisterPendingTabs(ParFormat_);
    if (withEnd) {
        RestoreTextFont();
        Content_.AppendTag(tkSpecialChar, scParagraphEnd);
    }
    // The first flush fills the paragraph the document already has; later ones add a paragraph
    // after the last.
    TParagraph& paragraph = LastParagraph_ == nullptr ? Doc_.GetParagraphs(0) : Doc_.AddParagraph(*LastParagraph_);
    paragraph.ParFormat = ParFormat_;
    paragraph.SetContentAndPlainText(Content_.Bytes(), Content_.Plain());
    // The end mark is part of the plain text but isn't counted: "abc" with its mark has length 4
    // and adds 3.
    if (withEnd) Context_.CharCount += paragraph.PlainLength() - 1;
    Content_.Clear();
    PlacedFont_ = -1;
    LastParagraph_ = &paragraph;
}

void TRtfReader::FinishInput() {
    if (Finished_) return;
    Finished_ = true;
    if (LastParagraph_ == nullptr) {
        // Without any stored paragraph even empty content is flushed, so that the document's first
        // paragraph receives the format read.
        FlushParagraph(false);
        return;
    }
    // Text left after the last \par becomes a paragraph without an end mark; tags alone, such as
    // those EndParagraph writes, don't create one.
    if (!Content_.Plain().empty()) FlushParagraph(false);
}
