/*
 * Works out what a mouse drag selects and applies it to the document. DragRange orders the anchor
 * and the mouse position, widens them to units with UnitAt or to words with WholeWords, and notes
 * which side the anchor is on. SelectDragRange then uses that side to put the anchor at one end
 * and the caret at the other. Working out a range leaves the selection alone; only SelectDragRange
 * changes it.
 */
#include "view/mouse_selection.h"

#include <algorithm>

#include "editing/scoped_doc_state.h"
#include "foundation/char_classes.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/par_line.h"
#include "layout/selection.h"
#include "model/document.h"
#include "model/model_options.h"
#include "model/paragraph_text.h"
#include "model/text_boundaries.h"

namespace {

TDocPosition At(std::int32_t par, std::int32_t offset) { return {.ParIndex = par, .CharIndex = offset}; }

const TDocPosition& Earlier(const TDocPosition& a, const TDocPosition& b) { return ComparePositions(a, b) <= 0 ? a : b; }
const TDocPosition& Later(const TDocPosition& a, const TDocPosition& b) { return ComparePositions(a, b) >= 0 ? a : b; }

TCharRange WordRange(TDocument& doc, const TDocPosition& p) {
    const TParagraphText text(doc.GetParagraphs(p.ParIndex));
    return WordAt(text, p.CharIndex, ModelOptions().AddressesAsWords());
}

TDocSelection Ordered(const TDocPosition& a, const TDocPosition& b) {
    return {Earlier(a, b), Later(a, b)};
}

// Steps 1 to 3 of the whole-word rule on the ordered range s..e.
TDocSelection WholeWords(TDocument& doc, TDocPosition s, TDocPosition e) {
    if (ComparePositions(s, e) == 0) return {s, e};
    // An end at the start of a paragraph moves back to the end of the one before, so the next
    // paragraph's first word is not drawn in.
    if (e.CharIndex == 0 && e.ParIndex > 0) e = At(e.ParIndex - 1, doc.GetParagraphs(e.ParIndex - 1).PlainLength());
    if (s.CharIndex >= doc.GetParagraphs(s.ParIndex).PlainLength() && s.ParIndex + 1 < doc.ParagraphCount())
        s = At(s.ParIndex + 1, 0);
    // The two moves can pass each other: from the end of paragraph 3 to the start of paragraph 4,
    // the start becomes 4 and the end 3. Nothing but the break was covered, so the range collapses
    // to the start of paragraph 4.
    if (ComparePositions(s, e) >= 0) return {s, s};
    const TCharRange startWord = WordRange(doc, s);
    TDocPosition s2 = s;
    // A start just behind a word stays there; otherwise that word would be selected without any of
    // its characters having been covered.
    if (!startWord.IsEmpty() && s.CharIndex != startWord.To) s2.CharIndex = startWord.From;
    const TCharRange endWord = WordRange(doc, e);
    TDocPosition e2 = e;
    const std::uint8_t before = e.CharIndex > 0 ? doc.GetParagraphs(e.ParIndex).PlainText()[e.CharIndex - 1] : 0;
    // The end stays where it is just before a word or just after a line ender, since no character
    // of the following word is covered yet.
    if (!endWord.IsEmpty() && !CharClasses().LineEnders[before] && endWord.From != e.CharIndex) e2.CharIndex = endWord.To;
    // Within a single word the characters are selected exactly: in a word from 4 to 9, a drag from
    // 5 to 7 stays 5 to 7.
    const bool sameWord = s2.ParIndex == e2.ParIndex && !startWord.IsEmpty() && !endWord.IsEmpty() &&
                          startWord.From == endWord.From;
    // Growing to words never turns the range round; when it would, the characters stand.
    if (sameWord || ComparePositions(s2, e2) > 0) return {s, e};
    return {s2, e2};
}

}  // namespace

TDocSelection UnitAt(TDocument& doc, TDragMode mode, const TDocPosition& position) {
    const std::int32_t par = position.ParIndex;
    TParagraph& paragraph = doc.GetParagraphs(par);
    switch (mode) {
    case dmSentences: {
        const TCharRange r = SentenceAt(TParagraphText(paragraph), position.CharIndex);
        if (r.IsEmpty()) break;
        return {At(par, r.From), At(par, r.To)};
    }
    case dmLines: {
        // Locate fills in the line index on a copy, as the caller's position is const.
        TDocPosition located = position;
        Locate(doc, located, false);
        const TParLine& line = paragraph.GetLines(located.LineIndex);
        return {At(par, line.CharStart), At(par, line.CharStart + line.Count)};
    }
    case dmParagraphs: return {At(par, 0), At(par, paragraph.PlainLength())};
    case dmWords: {
        const TCharRange r = WordRange(doc, position);
        if (r.IsEmpty()) break;
        return {At(par, r.From), At(par, r.To)};
    }
    case dmCharacters: break;
    }
    // Reached for characters and where no word or sentence was found: an empty range at the
    // position itself.
    return {At(par, position.CharIndex), At(par, position.CharIndex)};
}

TDragRange DragRange(TDocument& doc, TDragMode mode, const TDocPosition& anchor, const TDocPosition& mouse,
                     bool wholeWords) {
    TDragRange result;
    result.AnchorFirst = ComparePositions(anchor, mouse) <= 0;
    if (mode == dmCharacters || mode == dmWords) {
        TDocSelection r = Ordered(anchor, mouse);
        if (mode == dmWords) {
            // The anchor's word is joined in whole before growing. With the anchor at 6 in a word
            // from 4 to 9 and the mouse at 15 in one from 12 to 18, this gives 4 to 15, and
            // WholeWords makes it 4 to 18.
            const TDocSelection word = UnitAt(doc, dmWords, anchor);
            r = {Earlier(r.Start, word.Start), Later(r.End, word.End)};
        }
        result.Range = mode == dmWords || wholeWords ? WholeWords(doc, r.Start, r.End) : r;
        return result;
    }
    const TDocSelection a = UnitAt(doc, mode, anchor), m = UnitAt(doc, mode, mouse);
    result.Range = {Earlier(a.Start, m.Start), Later(a.End, m.End)};
    return result;
}

void SelectDragRange(TDocument& doc, const TDragRange& drag) {
    const TDocSelection& r = drag.Range;
    const TDocSelection& current = doc.Selection;
    // An empty range goes on even when it equals the selection, so the caret and the anchor are
    // still set.
    if (!r.IsEmpty() && ComparePositions(current.Start, r.Start) == 0 && ComparePositions(current.End, r.End) == 0)
        return;
    const TScopedDocState selecting(doc, dsMouseSelecting);
    if (r.IsEmpty()) {
        // This has to be a copy: current refers to the document's own selection, which collapses
        // in the next call, and the old range is still needed for repainting.
        const TDocSelection old = current;
        SetCaretAt(doc, r.Start.ParIndex, r.Start.CharIndex, scoCollapse, kNeverPreviousLine);
        doc.Anchor = doc.Caret;
        if (!old.IsEmpty()) RepaintRange(doc, old);
        return;
    }
    SetSelection(doc, r.Start, r.End, 0);
    // Read back from the document, so that the anchor and caret match the selection as it was
    // actually set.
    const TDocSelection now = doc.Selection;
    doc.Anchor = drag.AnchorFirst ? now.Start : now.End;
    const TDocPosition& other = drag.AnchorFirst ? now.End : now.Start;
    // The end of a laid-out line is also the start of the next one, so a forward drag asks for the
    // caret on the earlier line, where the selected text ends.
    SetCaretAt(doc, other.ParIndex, other.CharIndex, 0, drag.AnchorFirst ? kPreferPreviousLine : kNeverPreviousLine);
}
