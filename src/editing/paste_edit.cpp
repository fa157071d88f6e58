/*
 * Puts what a paste source reads into the document as steps of one operation. PasteFromSource
 * reads the content and picks one of three routes: rectangular block, plain text or fragment
 * stream. The text and stream routes replace the selection when asked to and otherwise insert at
 * the caret. The block route takes no account of the selection: it spreads its lines over the
 * laid-out lines from the caret's line on and appends what is left as new paragraphs. Each route
 * prepares the insertion attributes for a position just before it puts text there.
 */
#include "editing/paste_edit.h"

#include <algorithm>
#include <map>
#include <vector>

#include "editing/change_applier.h"
#include "editing/change_summary.h"
#include "editing/edit_dispatcher.h"
#include "editing/edit_primitives.h"
#include "editing/fragment_stream.h"
#include "editing/insertion_attributes.h"
#include "editing/operation.h"
#include "editing/paste_source.h"
#include "layout/doc_positions.h"
#include "layout/hit_testing.h"
#include "layout/line_layout.h"
#include "layout/par_line.h"
#include "layout/screen_x.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"

namespace {

bool HasSelection(const TSelectionState& s) { return s.StartPar != s.EndPar || s.StartOffset != s.EndOffset; }

void PasteText(TEditContext& context, TOperation& operation, TChangeSummary& summary, const std::string& text,
               bool replaceSel, int flags) {
    TDocument& doc = context.Doc;
    // The flag is pushed here and has to be popped once on each way out. The catch block pops it
    // when an edit throws and passes the exception on.
    doc.SetDocStateFlag(dsPastingText);
    try {
        const TSelectionState selection = context.Applier.Selection();
        if (replaceSel && HasSelection(selection)) {
            PrepareInsertionAttributes(context, selection.StartPar, selection.StartOffset, true);
            ReplaceRange(context, &operation, summary, {selection.StartPar, selection.StartOffset},
                         {selection.EndPar, selection.EndOffset}, std::string_view(text), flags);
        } else {
            const TCaretState caret = context.Applier.Caret();
            PrepareInsertionAttributes(context, caret.ParIndex, caret.CharIndex, false);
            InsertPlainText(context, &operation, summary, text, {caret.ParIndex, caret.CharIndex}, flags);
        }
    } catch (...) {
        doc.PopDocStateFlags(1);
        throw;
    }
    doc.PopDocStateFlags(1);
}

void PasteStream(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                 const TDocumentFragment& fragment, bool replaceSel, int flags) {
    const TSelectionState selection = context.Applier.Selection();
    if (replaceSel && HasSelection(selection)) {
        PrepareInsertionAttributes(context, selection.StartPar, selection.StartOffset, true);
        ReplaceRange(context, &operation, summary, {selection.StartPar, selection.StartOffset},
                     {selection.EndPar, selection.EndOffset}, fragment.Stream, flags, fragment.ParBreaks);
        return;
    }
    const TCaretState caret = context.Applier.Caret();
    PrepareInsertionAttributes(context, caret.ParIndex, caret.CharIndex, false);
    InsertStream(context, &operation, summary, fragment.Stream, {caret.ParIndex, caret.CharIndex}, flags,
                 fragment.ParBreaks);
}

// A stream holds tags among its characters, so its length is not the number of characters it adds.
// The count is taken from the plain text built from it.
std::int32_t CharCountOf(const TFlexibleString& stream) {
    TFlexibleString plain;
    BuildPlainText(stream.Data(), stream.Length(), plain);
    return plain.Length();
}

// Where each block line goes: at the caret's x in consecutive laid-out lines
// from the caret's line; lines past the document's last line have no target.
std::vector<TEditPosition> BlockTargets(TDocument& doc, const TCaretState& caret, std::size_t lines) {
    std::vector<TEditPosition> targets;
    const TDocPosition at = LocatedPosition(doc, caret.ParIndex, caret.CharIndex, caret.LineHint);
    const std::int32_t zoom = doc.MarginZoom;
    const TParLine& caretLine = doc.GetParagraphs(at.ParIndex).GetLines(at.LineIndex);
    // CharIndex counts from the paragraph's start, so CharStart is taken off to get the index
    // within the line. With CharStart 40 and CharIndex 47 the x is that of boundary 7.
    const std::int32_t x = BoundaryScreenX(caretLine, std::clamp(at.CharIndex - caretLine.CharStart, 0, caretLine.Count), zoom);
    std::int32_t line = at.LineIndex;
    for (std::int32_t par = at.ParIndex; par < doc.ParagraphCount() && targets.size() < lines; ++par, line = 0) {
        TParagraph& paragraph = doc.GetParagraphs(par);
        EnsureLaidOut(doc, paragraph);
        for (; line < paragraph.LineCount() && targets.size() < lines; ++line) {
            const TParLine& target = paragraph.GetLines(line);
            std::int32_t k = CharIndexAtX(target, x, zoom);
            // The target stays in front of a hard break, so that the text joins this line and not
            // the next. In a line of 5 characters ending in a break, k is at most 4.
            if (target.EndsWithHardBreak()) k = std::min(k, target.Count - 1);
            targets.push_back({par, target.CharStart + k});
        }
    }
    return targets;
}

void PasteBlock(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                const std::vector<TDocumentFragment>& lines, int flags) {
    TDocument& doc = context.Doc;
    // The targets are taken before the first insertion, since text put into one line can move the
    // lines below it.
    const std::vector<TEditPosition> targets = BlockTargets(doc, context.Applier.Caret(), lines.size());
    std::map<std::int32_t, std::int32_t> inserted;  // characters already put into each paragraph
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // An empty block line keeps its target line and puts nothing there.
        if (lines[i].Stream.Length() == 0) continue;
        // The offsets were measured before anything went in, so each is shifted by what earlier
        // block lines added to the same paragraph. With targets 10 and 50 and 3 characters
        // inserted at 10, the second line goes in at 53. A paragraph not yet in the map counts as
        // 0.
        const TEditPosition at{targets[i].Par, targets[i].Offset + inserted[targets[i].Par]};
        PrepareInsertionAttributes(context, at.Par, at.Offset, false);
        InsertStream(context, &operation, summary, lines[i].Stream, at, flags, 0);
        inserted[at.Par] += CharCountOf(lines[i].Stream);
    }
    if (targets.size() == lines.size()) return;
    // The rest become paragraphs of their own after the last one.
    const std::int32_t last = doc.ParagraphCount() - 1;
    TFlexibleString rest;
    TFragmentWriter writer(rest);
    std::int32_t breaks = 0;
    for (std::size_t i = targets.size(); i < lines.size(); ++i) {
        // Each remaining line is written as a paragraph end followed by its content. The first end
        // closes the text already in the last paragraph, and the final line comes to stand before
        // that paragraph's old end mark. Three remaining lines thus need three breaks.
        rest.AppendTag(tkSpecialChar, scParagraphEnd);
        writer.EndParagraph(doc.GetParagraphs(last).ParFormat, i == targets.size());
        writer.AppendContent(lines[i].Stream);
        ++breaks;
    }
    // PlainLength counts the end mark, so one less is the position just before it. It is read
    // after the insertions above and so includes their text.
    const TEditPosition end{last, doc.GetParagraphs(last).PlainLength() - 1};
    PrepareInsertionAttributes(context, end.Par, end.Offset, false);
    InsertStream(context, &operation, summary, rest, end, flags, breaks);
}

}  // namespace

void PasteFromSource(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args) {
    if (args.Paste == nullptr) return;
    TPasteContent content;
    if (!args.Paste->ReadForPaste(context.Doc, operation, content)) return;
    // Smart spacing needs both the caller's flag and the content's consent. The caller's other
    // flags are not passed on, and a block gets none.
    const int flags = content.SmartSpacing ? (args.Flags & efSmartSpacing) : 0;
    if (content.Rectangular)
        PasteBlock(context, operation, summary, content.BlockLines, 0);
    else if (content.PlainText)
        PasteText(context, operation, summary, content.Text, args.ReplaceSel, flags);
    else
        PasteStream(context, operation, summary, content.Fragment, args.ReplaceSel, flags);
}
