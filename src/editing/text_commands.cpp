/*
 * Turns a command number into an edit passed to ExecuteEdit, or into a direct change of the
 * selection and caret. RunTextCommand lets through the ids IsTextCommand knows, and a short-lived
 * TTextCommandRun dispatches them in Run. The edit handlers work out a range from the selection or
 * the caret and pack it into a TEditArgs, while the select commands and the jump to the last edit
 * submit no edit. Ranges are half open, and a paragraph's PlainLength counts its end mark, so
 * length - 1 is the offset just before the mark.
 */
#include "editing/text_commands.h"

#include <algorithm>
#include <array>
#include <string>

#include "editing/change_applier.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation.h"
#include "editing/operation_manager.h"
#include "editing/scoped_doc_state.h"
#include "editing/text_conversion.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/page.h"
#include "layout/par_line.h"
#include "layout/selection.h"
#include "model/doc_boundaries.h"
#include "model/document.h"
#include "model/paragraph_tags.h"

namespace {

// Index given to OperationName for the name shown in message 2660 when Duplicate has no selection.
constexpr int kDuplicateName = 400;

// Commands 3000..3020 in order.
constexpr std::array<unsigned char, 21> kSpecialSymbols{13,  12,  9,   169, 174, 153, 11,  14,  31,  133, 151,
                                                        150, 39,  145, 146, 147, 148, 171, 187, 132, 147};

// Keeps the paragraph and character index and drops the line hint, which matters just for showing
// a caret.
TEditPosition EditPosition(const TDocPosition& p) { return {p.ParIndex, p.CharIndex}; }

// Lives for one command and holds references only, so the context and its document must outlive
// it.
class TTextCommandRun {
public:
    explicit TTextCommandRun(TTextCommandContext& context) : Context_(context), Doc_(context.History.Context().Doc) {}

    bool Run(int id);

private:
    bool HasSelection() const { return !Doc_.Selection.IsEmpty(); }
    // With a selection, the unit commands work from its start, wherever the caret stands.
    TDocPosition Start() const { return HasSelection() ? Doc_.Selection.Start : Doc_.Caret; }
    int SmartSpacing() const { return Context_.WiseCutAndPaste ? efSmartSpacing : 0; }

    bool Delete(TEditPosition from, TEditPosition to, int flags);
    bool DeleteSelection();
    bool DeleteAfter();
    bool DeleteBefore();
    bool DeleteWord(bool next);
    bool DeleteLinePart(int id);
    bool Select(const TDocSelection& range);
    bool SelectUnit(int id);
    bool InsertLineBreak();
    bool Duplicate();
    bool GoToLastEdit();
    bool OnParagraphs(int code, int flags);
    bool ConvertSelection(int kind);
    const TParLine& LineAt(const TDocPosition& position) const;

    TTextCommandContext& Context_;
    TDocument& Doc_;
};

// An empty range returns false before ExecuteEdit, so callers can pass one without a check of
// their own, as when deleting to the line start with the caret already there.
bool TTextCommandRun::Delete(TEditPosition from, TEditPosition to, int flags) {
    if (from == to) return false;
    TEditArgs args;
    args.From = from;
    args.To = to;
    args.Flags = flags;
    return ExecuteEdit(Context_.History, ecDeleteRange, args);
}

// The spacing rule applies to a selection on word boundaries that is more than blanks within one paragraph.
bool TTextCommandRun::DeleteSelection() {
    const TDocSelection& s = Doc_.Selection;
    // A selection over several paragraphs starts as false here, so it counts as more than blanks
    // and skips the scan.
    bool blanksOnly = s.Start.ParIndex == s.End.ParIndex;
    if (blanksOnly) {
        const TFlexibleString& plain = Doc_.GetParagraphs(s.Start.ParIndex).PlainText();
        for (std::int32_t i = s.Start.CharIndex; i < s.End.CharIndex && blanksOnly; ++i) blanksOnly = plain[i] == ' ';
    }
    const bool spacing = Context_.WiseCutAndPaste && RangeOnWordBoundaries(Doc_, s) && !blanksOnly;
    return Delete(EditPosition(s.Start), EditPosition(s.End), efWholeParagraphs | (spacing ? efSmartSpacing : 0));
}

// NextChar moves a copy, so the caret still marks the start of the range; it returns false when
// there is no character to move to.
bool TTextCommandRun::DeleteAfter() {
    if (HasSelection()) return DeleteSelection();
    TDocPosition next = Doc_.Caret;
    if (!NextChar(Doc_, next)) return false;
    return Delete(EditPosition(Doc_.Caret), EditPosition(next), efWholeParagraphs);
}

// Backspace joins a paragraph to the one before; within a paragraph it is part of typing.
bool TTextCommandRun::DeleteBefore() {
    if (HasSelection()) return DeleteSelection();
    const TDocPosition caret = Doc_.Caret;
    if (caret.CharIndex == 0) {
        if (caret.ParIndex == 0) return false;
        const std::int32_t previous = caret.ParIndex - 1;
        // The range covers just the previous paragraph's mark: for "abc" plus its mark the length
        // is 4, so it runs from offset 3 there to offset 0 here.
        return Delete({previous, Doc_.GetParagraphs(previous).PlainLength() - 1}, EditPosition(caret), 0);
    }
    // The typing state has to stay in scope until Delete returns, so that the edit runs under it.
    TScopedDocState typing(Doc_, dsTyping);
    return Delete({caret.ParIndex, caret.CharIndex - 1}, EditPosition(caret), 0);
}

bool TTextCommandRun::DeleteWord(bool next) {
    // Read before the selection is collapsed, because afterwards its start could no longer be told
    // from the caret. A selection is not deleted as such: the word is measured from where it
    // began.
    const TDocPosition start = Start();
    CollapseSelection(Doc_);
    SetCaret(Doc_, start, 0);
    if (next) return Delete(EditPosition(start), EditPosition(WordRight(Doc_, start)), efWholeParagraphs | SmartSpacing());
    return Delete(EditPosition(WordLeft(Doc_, start)), EditPosition(start), efWithinParagraph | SmartSpacing());
}

// The line hint takes part in the lookup, since the offset between two lines could belong to
// either. The reference points into the layout, so take what is needed from it before an edit.
const TParLine& TTextCommandRun::LineAt(const TDocPosition& position) const {
    const TDocPosition located = LocatedPosition(Doc_, position.ParIndex, position.CharIndex, position.LineHint);
    return Doc_.GetParagraphs(located.ParIndex).GetLines(located.LineIndex);
}

bool TTextCommandRun::DeleteLinePart(int id) {
    const TDocPosition start = Start();
    const TParLine& line = LineAt(start);
    const TParagraph& paragraph = Doc_.GetParagraphs(start.ParIndex);
    // Exclusive end: a line with CharStart 10 and Count 5 ends at 15.
    std::int32_t lineEnd = line.CharStart + line.Count;
    const int flags = efWholeParagraphs | SmartSpacing();
    bool done = false;
    if (id == tcDeleteToLineEnd) {
        const std::uint8_t last = paragraph.PlainText()[lineEnd - 1];
        // The mark or break that ends the line stays: with one at offset 14, the deletion stops at
        // 14 instead of 15, and a caret already at 14 gives an empty range.
        if (last == scParagraphEnd || last == scLineBreak) --lineEnd;
        done = Delete(EditPosition(start), {start.ParIndex, lineEnd}, flags | efWithinParagraph);
    } else {
        // Both remaining commands begin at the line's start; deleting the line runs to its full
        // end and so can take in the paragraph mark, which is why efWithinParagraph is left out
        // for it.
        const std::int32_t to = id == tcDeleteLine ? lineEnd : start.CharIndex;
        done = Delete({start.ParIndex, line.CharStart}, {start.ParIndex, to},
                      id == tcDeleteLine ? flags : flags | efWithinParagraph);
    }
    // A caret on a line boundary shows at the start of the following line.
    if (done && id != tcDeleteToLineEnd) SetCaretAt(Doc_, Doc_.Caret.ParIndex, Doc_.Caret.CharIndex, 0, kNeverPreviousLine);
    return done;
}

// The caret and the anchor both go to the start of the range, and the caret is set after the
// selection. On a line boundary it belongs to the line that begins there.
bool TTextCommandRun::Select(const TDocSelection& range) {
    SetSelection(Doc_, range.Start, range.End, 0);
    SetCaretAt(Doc_, range.Start.ParIndex, range.Start.CharIndex, 0, kNeverPreviousLine);
    Doc_.Anchor = range.Start;
    return true;
}

bool TTextCommandRun::SelectUnit(int id) {
    TDocPosition at = Start();
    const std::int32_t par = at.ParIndex;
    const std::int32_t length = Doc_.GetParagraphs(par).PlainLength();
    TDocSelection range;
    switch (id) {
        case tcSelectWord: {
            // At the paragraph's end, step back onto the last character so the word before the
            // mark is found: "abc" plus its mark has length 4, and a caret at 3 looks up offset 2.
            if (at.CharIndex > 0 && at.CharIndex >= length - 1) --at.CharIndex;
            range = WordAt(Doc_, at);
            // Keeps the paragraph mark out of a selected word; in the same example an end of 4
            // becomes 3.
            if (range.End.ParIndex == par && range.End.CharIndex >= length) range.End.CharIndex = length - 1;
            break;
        }
        case tcSelectLine: {
            const TParLine& line = LineAt(at);
            range.Start = {.ParIndex = par, .CharIndex = line.CharStart};
            range.End = {.ParIndex = par, .CharIndex = line.CharStart + line.Count};
            break;
        }
        case tcSelectSentence: range = SentenceAt(Doc_, at); break;
        case tcSelectParagraph:
            range.Start = {.ParIndex = par, .CharIndex = 0};
            range.End = {.ParIndex = par, .CharIndex = length};
            break;
        case tcSelectPage: {
            const TPage* page = LineAt(at).Page;
            // Without a page, or with a page that holds no paragraphs, the present selection is
            // left as it is.
            if (page == nullptr || page->ParInfoCount() == 0) return false;
            const TPageParInfo& first = page->GetPParagraphInfos(0);
            const TPageParInfo& last = page->GetPParagraphInfos(page->ParInfoCount() - 1);
            const TParLine& lastLine = last.Paragraph->GetLines(last.LastLine);
            // Starts at the first paragraph's FirstLine and ends after the last one's LastLine, so
            // a paragraph split between pages gives only its lines on this page.
            range.Start = {.ParIndex = Doc_.IndexOfParagraph(*first.Paragraph),
                           .CharIndex = first.Paragraph->GetLines(first.FirstLine).CharStart};
            range.End = {.ParIndex = Doc_.IndexOfParagraph(*last.Paragraph),
                         .CharIndex = lastLine.CharStart + lastLine.Count};
            break;
        }
        default: return false;
    }
    return Select(range);
}

bool TTextCommandRun::InsertLineBreak() {
    TEditArgs args;
    // The break goes in as a one-tag stream, not as typed text.
    args.Stream.AppendTag(tkSpecialChar, scLineBreak);
    args.ReplaceSel = Context_.ReplaceSelection;
    return ExecuteEdit(Context_.History, ecInsertStream, args);
}

bool TTextCommandRun::Duplicate() {
    if (!HasSelection()) {
        ShowError(FmtStr(2660, OperationName(kDuplicateName)));
        return false;
    }
    // A copy, since its end may be trimmed below without touching the document's selection.
    TDocSelection range = Doc_.Selection;
    const std::int32_t lastPar = Doc_.ParagraphCount() - 1;
    const std::int32_t lastLength = Doc_.GetParagraphs(lastPar).PlainLength();
    // The document's last paragraph mark is not duplicated: with a last length of 6, an end of 6
    // becomes 5.
    if (range.End.ParIndex == lastPar && range.End.CharIndex >= lastLength) range.End.CharIndex = lastLength - 1;
    TEditArgs args;
    args.From = EditPosition(range.Start);
    args.To = EditPosition(range.End);
    if (Context_.CopyRange) args.Stream = Context_.CopyRange(range);
    // An unset CopyRange also ends up here, as the stream then stays empty. Throwing before
    // ExecuteEdit leaves the document unchanged.
    if (args.Stream.Length() == 0) throw EGeneralError("TDocument.DuplicateText failure");
    args.Flags = RangeOnWordBoundaries(Doc_, range) ? SmartSpacing() : 0;
    return ExecuteEdit(Context_.History, ecDuplicateText, args);
}

bool TTextCommandRun::GoToLastEdit() {
    const TOperationManager& history = Context_.History;
    // With no operations recorded, the caret's own place is used. If there is something to undo,
    // the place after the current operation is taken; if all have been undone, the place before
    // the first.
    TCaretState at{Doc_.Caret.ParIndex, Doc_.Caret.CharIndex, Doc_.Caret.LineHint};
    if (history.CanUndo())
        at = history.GetOperations(history.Current()).CaretAfter;
    else if (history.OperationCount() > 0)
        at = history.GetOperations(0).CaretBefore;
    // The saved place may lie beyond the present text, so the paragraph is limited first and then
    // the offset within it: offset 12 in a paragraph of length 9 becomes 8, just before the mark.
    const std::int32_t par = std::min(at.ParIndex, Doc_.ParagraphCount() - 1);
    const std::int32_t offset = std::min(at.CharIndex, Doc_.GetParagraphs(par).PlainLength() - 1);
    CollapseSelection(Doc_);
    SetCaretAt(Doc_, par, offset, 0, at.LineHint);
    return true;
}

// Only paragraph numbers count, so both offsets are 0. Without a selection, both ends are the
// caret's paragraph. The meaning of `flags` depends on `code`: spacing for joins and splits,
// direction for sorts.
bool TTextCommandRun::OnParagraphs(int code, int flags) {
    TEditArgs args;
    args.From = {Doc_.Selection.Start.ParIndex, 0};
    args.To = {HasSelection() ? Doc_.Selection.End.ParIndex : Doc_.Caret.ParIndex, 0};
    if (!HasSelection()) args.From.Par = args.To.Par;
    args.Flags = flags;
    return ExecuteEdit(Context_.History, code, args);
}

// The converted text stays selected, so that another conversion can follow.
bool TTextCommandRun::ConvertSelection(int kind) {
    TEditArgs args;
    args.From = EditPosition(Doc_.Selection.Start);
    // Without a selection the range is empty, which ConvertText answers with message 2660.
    args.To = HasSelection() ? EditPosition(Doc_.Selection.End) : args.From;
    args.Flags = kind;
    args.SelectResult = true;
    return ExecuteEdit(Context_.History, ecConvertText, args);
}

bool TTextCommandRun::Run(int id) {
    if (id >= tcFirstSpecialSymbol && id <= tcLastSpecialSymbol) {
        // Must outlive the TypeText call, so that the symbol is inserted under this state.
        TScopedDocState keepFont(Doc_, dsKeepInsertFont);
        return TypeText(Context_, std::string(1, SpecialSymbolChar(id)));
    }
    switch (id) {
        case tcLineBreak: return InsertLineBreak();
        case tcDeleteAfter: return DeleteAfter();
        case tcDeleteBefore: return DeleteBefore();
        case tcDeletePreviousWord: return DeleteWord(false);
        case tcDeleteNextWord: return DeleteWord(true);
        case tcDeleteLine:
        case tcDeleteToLineStart:
        case tcDeleteToLineEnd: return DeleteLinePart(id);
        case tcDuplicate: return Duplicate();
        case tcSelectAll: SelectAll(Doc_); return true;
        case tcSelectWord:
        case tcSelectLine:
        case tcSelectSentence:
        case tcSelectParagraph:
        case tcSelectPage: return SelectUnit(id);
        case tcGoToLastEdit: return GoToLastEdit();
        case tcJoinParagraphs: return OnParagraphs(ecJoinParagraphs, SmartSpacing());
        case tcSplitParagraphs: return OnParagraphs(ecSplitParagraphs, SmartSpacing());
        case tcSortAscending: return OnParagraphs(ecSortParagraphs, 0);
        case tcSortDescending: return OnParagraphs(ecSortParagraphs, 1);
        case tcUpperCase: return ConvertSelection(ckUpperCase);
        case tcLowerCase: return ConvertSelection(ckLowerCase);
        case tcInvertCase: return ConvertSelection(ckInvertCase);
        case tcSentenceCase: return ConvertSelection(ckSentenceCase);
        case tcHeadingCase: return ConvertSelection(ckHeadingCase);
        default: return false;
    }
}

}  // namespace

// `id` must lie within the symbol range, as nothing checks it here: 3003 gives index 3, value 169.
// Values above 127 may come out negative as char, so convert to unsigned char before comparing.
char SpecialSymbolChar(int id) { return static_cast<char>(kSpecialSymbols[static_cast<std::size_t>(id - tcFirstSpecialSymbol)]); }

// Keep this list in step with the switch in Run: an id missing here never reaches Run through
// RunTextCommand, and one missing there returns false.
bool IsTextCommand(int id) {
    if (id >= tcFirstSpecialSymbol && id <= tcLastSpecialSymbol) return true;
    switch (id) {
        case tcLineBreak: case tcDeleteAfter: case tcDeleteBefore: case tcDeletePreviousWord: case tcDeleteNextWord:
        case tcDeleteLine: case tcDeleteToLineStart: case tcDeleteToLineEnd: case tcDuplicate: case tcSelectAll:
        case tcSelectWord: case tcSelectLine: case tcSelectSentence: case tcSelectParagraph: case tcSelectPage:
        case tcGoToLastEdit: case tcJoinParagraphs: case tcSplitParagraphs: case tcSortAscending:
        case tcSortDescending: case tcUpperCase: case tcLowerCase: case tcInvertCase: case tcSentenceCase:
        case tcHeadingCase:
            return true;
        default:
            return false;
    }
}

bool RunTextCommand(TTextCommandContext& context, int id) {
    if (!IsTextCommand(id)) return false;
    return TTextCommandRun(context).Run(id);
}

// The text is copied into the arguments, so the view need only stay valid during the call.
bool TypeText(TTextCommandContext& context, std::string_view text, int flags) {
    TEditArgs args;
    args.Text = std::string(text);
    args.ReplaceSel = context.ReplaceSelection;
    args.Flags = flags;
    return ExecuteEdit(context.History, ecTextInput, args);
}
