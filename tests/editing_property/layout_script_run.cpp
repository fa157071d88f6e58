// Running one edit script: every step is one command through the history,
// and after it the layout, the pages and the history's states are checked.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <utility>

#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "editing/editing_fixture.h"
#include "editing/format_paragraphs_operation.h"
#include "editing/format_text_operation.h"
#include "editing/fragment_stream.h"
#include "editing/insert_delete_operation.h"
#include "editing/move_text_operation.h"
#include "editing/sort_pars_operation.h"
#include "editing_property/layout_fixtures.h"
#include "editing_property/layout_script.h"
#include "editing_property/layout_script_block.h"
#include "formats/rtf_writer.h"
#include "layout/caret.h"
#include "layout/page_desk.h"
#include "layout/reformat_fixture.h"
#include "model/doc_object.h"
#include "model/object_manager.h"

namespace {

// Operation names of the commands the steps stand for.
constexpr std::int32_t kTextInput = 220, kInsertPicture = 260, kDeleteText = 320, kDragText = 340,
                       kSortParagraphs = 430, kFontFormat = 180, kFormatParagraph = 100, kOperation = 0;

// Saves the document to memory and returns the bytes. A failure comes back as text with a fixed
// beginning, which Run looks for before it trusts any comparison.
std::string WriteRtf(TDocument& doc) {
    TDocSavingOptions saving;
    saving.ToMemory = 1;
    saving.EndPos.ParIndex = doc.ParagraphCount() - 1;
    // The end lies one past the last character of the last paragraph, so that paragraph's end mark
    // is inside the saved range.
    saving.EndPos.CharIndex = doc.GetParagraphs(saving.EndPos.ParIndex).PlainLength();
    TOutputBuffer out(saving.Target);
    TSaveContext context{doc, saving, out};
    if (SaveRTF(context) != 0) return "RTF writer failed: " + context.ErrorMessage;
    return Bytes(saving.Target);
}

// The positions are unpacked but not printed, so two lines that differ only there are reported
// with the same words.
std::string Describe(const TLineFingerprint& f) {
    const auto& [byteStart, byteLength, charStart, count, height, top, page, positions] = f;
    return "bytes " + std::to_string(byteStart) + "+" + std::to_string(byteLength) + " chars " +
           std::to_string(charStart) + "+" + std::to_string(count) + " height " + std::to_string(height) + " top " +
           std::to_string(top) + " page " + std::to_string(page);
}

// Where two layouts first part.
std::string FirstLineDifference(const TDocument& incremental, const TDocument& fresh) {
    // Called once the fingerprints are known to differ. If all the paragraphs that both have
    // agree, the loop falls through and the difference must lie in their number.
    const auto a = LineFingerprints(incremental), b = LineFingerprints(fresh);
    for (std::size_t p = 0; p < a.size() && p < b.size(); ++p) {
        if (a[p] == b[p]) continue;
        if (a[p].size() != b[p].size())
            return "paragraph " + std::to_string(p) + " has " + std::to_string(a[p].size()) + " lines, fresh " +
                   std::to_string(b[p].size());
        for (std::size_t l = 0; l < a[p].size(); ++l)
            if (a[p][l] != b[p][l])
                return "paragraph " + std::to_string(p) + " line " + std::to_string(l) + ": " + Describe(a[p][l]) +
                       ", fresh " + Describe(b[p][l]);
    }
    return "paragraph counts " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// Layout drops formatting tags an edit made redundant, so the content is
// compared as written RTF, the paragraph formats as they are.
struct TDocumentState {
    std::vector<TParFormatingState> Formats;
    std::string Rtf;
    bool operator==(const TDocumentState&) const = default;
};

// Holds one document with its editing objects for one script. The constructor lays the document
// out, Run performs the steps and calls Check after each, and the ends of the history are tried
// last. Commands built here go through Command, block edits through the dispatcher, and both drop
// the remembered states that a new operation replaces.
class TScriptRun {
public:
    explicit TScriptRun(const TScriptSetup& setup);
    std::string Run(const TScript& script);

private:
    using TStepMaker = std::function<void(TOperation&, TChangeSummary&)>;

    void Perform(const TScriptStep& step);
    void Command(std::int32_t nameId, const TStepMaker& make, TTextPoint caret);
    void Insert(std::int32_t nameId, TTextPoint at, const TFlexibleString& stream, TTextPoint caret);
    void Type(const TScriptStep& step);
    void DeleteRange(const TScriptStep& step);
    void FormatText(const TScriptStep& step);
    void FormatParagraphs(const TScriptStep& step);
    void Move(const TScriptStep& step);
    void Sort(const TScriptStep& step);
    void InsertPicture(const TScriptStep& step);
    void Block(int code, const TScriptStep& step);

    TTextPoint Point(std::uint32_t parRandom, std::uint32_t offsetRandom) const;
    TTextPoint Valid(TTextPoint p) const;
    // The check after every step; an empty text when everything held.
    std::string Check();
    std::string CheckLayout();
    std::string CheckHistoryState();
    std::string CheckCaretAndSelection();
    std::string CheckUndoRedoToTheEnds();
    TDocumentState State() { return {ImageOf(*Doc_).Formats, WriteRtf(*Doc_)}; }

    TScriptSetup Setup_;
    TRecordingDeskViews Views_;
    // The order of these members matters: the document is given a pointer to Views_ and the
    // editing object a reference to the document, and members are destroyed last to first.
    std::unique_ptr<TDocument> Doc_;
    std::unique_ptr<TDocumentEditing> Editing_;
    // The document at each history index reached so far: a history index
    // always stands for the same document.
    std::map<std::int32_t, TDocumentState> AtIndex_;
    // Taken by Run before the first step; it is what undoing everything must give back.
    TDocumentState Original_;
    // What a step found wrong in its own result, reported by the next check.
    std::string StepFailure_;
};

// The order counts: fonts are installed before any text is measured, pages are made before their
// count is shown, and the desk is laid out from the shown pages. The editing object comes last and
// so starts on a finished layout with the caret set.
TScriptRun::TScriptRun(const TScriptSetup& setup) : Setup_(setup) {
    InstallTestFonts();
    Views_.Visible = TRect{0, 0, 900, 700};
    Doc_ = setup.Windowed ? std::make_unique<TDocument>(TDocumentMode::Windowed, &Views_)
                          : std::make_unique<TDocument>(TDocumentMode::Hidden);
    FillLayoutFixture(*Doc_, setup.Fixture);
    PaginateAll(*Doc_);
    if (setup.Windowed) {
        SetShownPageCount(*Doc_, Doc_->PageCount());
        LayoutDesk(*Doc_);
    }
    SetCaretAt(*Doc_, 0, 0, 0, kNeverPreviousLine);
    Editing_ = std::make_unique<TDocumentEditing>(*Doc_, setup.HiddenPageLimit);
}

// Turns two random numbers into a place that exists now: with a plain length of 6, the number 20
// gives offset 2. The offset is at most the length less one, so it never lies behind the end mark.
// Each paragraph must have at least that one character.
TTextPoint TScriptRun::Point(std::uint32_t parRandom, std::uint32_t offsetRandom) const {
    const std::int32_t par = static_cast<std::int32_t>(parRandom % static_cast<std::uint32_t>(Doc_->ParagraphCount()));
    const auto length = static_cast<std::uint32_t>(Doc_->GetParagraphs(par).PlainLength());
    return {par, static_cast<std::int32_t>(offsetRandom % length)};
}

// The paragraph is clamped first, because the limit for the offset depends on which paragraph it
// ends up in.
TTextPoint TScriptRun::Valid(TTextPoint p) const {
    p.Par = std::clamp(p.Par, 0, Doc_->ParagraphCount() - 1);
    p.Offset = std::clamp(p.Offset, 0, Doc_->GetParagraphs(p.Par).PlainLength() - 1);
    return p;
}

// Equal points are not before each other in either order, so the callers' swap leaves them alone.
bool Before(const TTextPoint& a, const TTextPoint& b) { return a.Par != b.Par ? a.Par < b.Par : a.Offset < b.Offset; }

// One command as the dispatcher runs it: the steps, then the summary with
// the caret and an empty selection there, then the history.
void TScriptRun::Command(std::int32_t nameId, const TStepMaker& make, TTextPoint caret) {
    TOperationManager& history = Editing_->History();
    auto operation = history.NewOperation(nameId);
    TChangeSummary summary;
    // Changes the document and gathers the changes in the summary; the callers' lambdas capture by
    // reference, which holds because they are called only here, before Command returns.
    make(*operation, summary);
    // Clamped only now, since the callers work the caret out before the change and a delete or a
    // move can leave fewer paragraphs or shorter ones.
    caret = Valid(caret);
    summary.CaretPar = summary.SelStartPar = summary.SelEndPar = caret.Par;
    summary.CaretOffset = summary.SelStartOffset = summary.SelEndOffset = caret.Offset;
    summary.CaretLineHint = kNeverPreviousLine;
    history.ApplySummary(summary);
    // Asked before the move below, which leaves `operation` null. An empty operation takes no
    // index, so the remembered states then stay. Otherwise they go from the new current index on:
    // after undoing from 5 to 3, a command that becomes 4 drops 4 and 5 and keeps 3.
    const bool recorded = !operation->IsEmpty();
    history.AddOperation(std::move(operation));
    // The redoable states are gone and the new one takes the next index.
    if (recorded) AtIndex_.erase(AtIndex_.lower_bound(history.Current()), AtIndex_.end());
}

// The caret is given by the caller, because how far it moves depends on what the stream holds: one
// for a character, a break or a picture, the next paragraph for an Enter.
void TScriptRun::Insert(std::int32_t nameId, TTextPoint at, const TFlexibleString& stream, TTextPoint caret) {
    Command(
        nameId,
        [&](TOperation& operation, TChangeSummary& summary) {
            PerformStep(&operation, TInsertDeleteOperation::Insert(Editing_->History().Context(), at.Par, at.Offset, stream, true),
                        summary);
        },
        caret);
}

// Each character is a command of its own at the place where the last one ended, as from a
// keyboard. R[2] % 4 gives 0 to 3 and the loop includes it, hence one to four characters.
void TScriptRun::Type(const TScriptStep& step) {
    static const char kTyped[] = "ab cdefg hij";
    TTextPoint at = Point(step.R[0], step.R[1]);
    for (std::uint32_t k = 0; k <= step.R[2] % 4; ++k) {
        // The size less one leaves out the closing zero, so 12 characters are in use and the
        // choice wraps: from 10 it types "i", "j", "a".
        const char c = kTyped[(step.R[3] + k) % (sizeof kTyped - 1)];
        Insert(kTextInput, at, TextBytes(std::string(1, c)), {at.Par, at.Offset + 1});
        ++at.Offset;
    }
}

void TScriptRun::DeleteRange(const TScriptStep& step) {
    TTextPoint a = Point(step.R[0], step.R[1]), b = Point(step.R[2], step.R[3]);
    if (Before(b, a)) std::swap(a, b);
    // Two equal points enclose nothing, so no command is made and the history stays as it was.
    if (a == b) return;
    Command(
        kDeleteText,
        [&](TOperation& operation, TChangeSummary& summary) {
            PerformStep(&operation,
                        TInsertDeleteOperation::Remove(Editing_->History().Context(), a.Par, a.Offset, b.Par, b.Offset, true),
                        summary);
        },
        a);
}

// Equal points are let through here, unlike in DeleteRange, so formatting an empty range is tried
// as well.
void TScriptRun::FormatText(const TScriptStep& step) {
    TTextPoint a = Point(step.R[0], step.R[1]), b = Point(step.R[2], step.R[3]);
    if (Before(b, a)) std::swap(a, b);
    Command(
        kFontFormat,
        [&](TOperation& operation, TChangeSummary& summary) {
            PerformStep(&operation,
                        std::make_unique<TFormatTextOperation>(Editing_->History().Context(), a.Par, a.Offset, b.Par,
                                                               b.Offset, RandomCharFormat(step.R[4], step.R[5])),
                        summary);
        },
        b);
}

// The operation gets only the paragraph numbers; the offsets decide the order of two points in one
// paragraph and where the caret goes.
void TScriptRun::FormatParagraphs(const TScriptStep& step) {
    TTextPoint a = Point(step.R[0], step.R[1]), b = Point(step.R[2], step.R[3]);
    if (Before(b, a)) std::swap(a, b);
    Command(
        kFormatParagraph,
        [&](TOperation& operation, TChangeSummary& summary) {
            PerformStep(&operation,
                        std::make_unique<TFormatParagraphsOperation>(Editing_->History().Context(), a.Par, b.Par,
                                                                     RandomParFormat(step.R[4], step.R[5])),
                        summary);
        },
        a);
}

void TScriptRun::Move(const TScriptStep& step) {
    TTextPoint a = Point(step.R[0], step.R[1]), b = Point(step.R[2], step.R[3]);
    if (Before(b, a)) std::swap(a, b);
    const TTextPoint d = Point(step.R[4], step.R[5]);
    // A target strictly inside the moved range is left out, but one at either end is tried: for
    // offsets 2 to 6 of one paragraph, 4 is skipped while 2 and 6 run.
    if (a == b || (Before(a, d) && Before(d, b))) return;
    Command(
        kDragText,
        [&](TOperation& operation, TChangeSummary& summary) {
            // The caret passed after this is the start of the target's paragraph as numbered
            // before the move, and Command clamps it if the document now has fewer paragraphs.
            PerformStep(&operation, std::make_unique<TMoveTextOperation>(Editing_->History().Context(), a, b, d), summary);
        },
        {d.Par, 0});
}

void TScriptRun::Sort(const TScriptStep& step) {
    // Point is used for the paragraph alone, so R[1] and R[3] play no part; whether R[4] is even
    // sets the flag given to the sort.
    std::int32_t first = Point(step.R[0], 0).Par, last = Point(step.R[2], 0).Par;
    if (last < first) std::swap(first, last);
    Command(
        kSortParagraphs,
        [&](TOperation& operation, TChangeSummary& summary) {
            SortParagraphs(&operation, Editing_->History().Context(), first, last, step.R[4] % 2 == 0, summary);
        },
        {first, 0});
}

void TScriptRun::InsertPicture(const TScriptStep& step) {
    // Widths run from 200 to 3199 and heights from 200 to 4199, which is less than the 5040 a page
    // of the fixtures has for text. The object is added outside the command, and the inserted
    // stream holds only its id.
    const std::int32_t id = Doc_->Objects().AddObject(MakeTestPicture(static_cast<std::int32_t>(200 + step.R[2] % 3000),
                                                                      static_cast<std::int32_t>(200 + step.R[3] % 4000)));
    TFlexibleString stream;
    stream.AppendTag(tkPicture, id);
    const TTextPoint at = Point(step.R[0], step.R[1]);
    Insert(kInsertPicture, at, stream, {at.Par, at.Offset + 1});
}

// Through the dispatcher, which applies the summary and records the step itself.
void TScriptRun::Block(int code, const TScriptStep& step) {
    // Now and then right after typing, while the typed line's paragraph may
    // still wait for its re-layout.
    if (step.R[3] >> 30 == 0) Type({saType, {step.R[0], step.R[1], 0, step.R[2]}});
    TEditArgs args;
    // Drawn after the typing above, so that its points belong to the document the edit will find.
    args.Block = RandomBlock(*Doc_, step.R);
    // The upper bits are used because the same two numbers have already placed the block's x
    // values.
    args.CharChanges = RandomCharFormat(step.R[4] >> 8, step.R[5] >> 8);
    // Has to be worked out before ExecuteEdit, which changes the texts and formats it is made
    // from.
    const TBlockExpectation expected = ExpectedBlockEdit(*Doc_, args.Block, code == ecFormatBlock, args.CharChanges);
    TOperationManager& history = Editing_->History();
    // When the command reports false, the remembered states are kept. The expectation is still
    // compared: a band that touches no text expects the document unchanged.
    if (ExecuteEdit(history, code, args)) AtIndex_.erase(AtIndex_.lower_bound(history.Current()), AtIndex_.end());
    // Perform returns nothing, so the result waits here for Check, which looks at it before
    // anything else.
    StepFailure_ = UnmetBlockExpectation(*Doc_, expected);
}

void TScriptRun::Perform(const TScriptStep& step) {
    TOperationManager& history = Editing_->History();
    switch (step.Action) {
    case saType: Type(step); break;
    // R[0] is passed for both ends, so the two points fall in the same paragraph.
    case saDeleteChar: {
        const TTextPoint at = Point(step.R[0], step.R[1]);
        DeleteRange({saDeleteChar, {step.R[0], step.R[1], step.R[0], static_cast<std::uint32_t>(at.Offset + 1)}});
        break;
    }
    case saDeleteRange: DeleteRange(step); break;
    case saEnter: {
        const TTextPoint at = Point(step.R[0], step.R[1]);
        TFlexibleString stream;
        // The end mark is followed by a copy of the split paragraph's own format, taken before the
        // insertion. The caret then goes to the start of the paragraph after the split.
        stream.AppendTag(tkSpecialChar, scParagraphEnd);
        TFragmentWriter(stream).EndParagraph(Doc_->GetParagraphs(at.Par).ParFormat, step.R[2] % 2 == 0);
        Insert(kTextInput, at, stream, {at.Par + 1, 0});
        break;
    }
    case saInsertText: {
        const TTextPoint at = Point(step.R[0], step.R[1]);
        // The caret moves by 7, the five characters of " word" and the two of "s ". The bold tag
        // between them takes bytes in the stream but no place in the plain text, unlike a break or
        // picture tag, which counts as one character.
        TFlexibleString stream = TextBytes(" word");
        stream.AppendTag(caBold, static_cast<std::int32_t>(step.R[2] % 2));
        stream.AppendData("s ", 2);
        Insert(kTextInput, at, stream, {at.Par, at.Offset + 7});
        break;
    }
    case saInsertBreak: {
        const TTextPoint at = Point(step.R[0], step.R[1]);
        TFlexibleString stream;
        // One time in three a page break, otherwise a line break.
        stream.AppendTag(tkSpecialChar, step.R[2] % 3 == 0 ? scPageBreak : scLineBreak);
        Insert(kOperation, at, stream, {at.Par, at.Offset + 1});
        break;
    }
    case saFormatText: FormatText(step); break;
    case saFormatParagraphs: FormatParagraphs(step); break;
    case saMove: Move(step); break;
    case saSort: Sort(step); break;
    case saInsertPicture: InsertPicture(step); break;
    // With nothing to undo the step does nothing, and the checks then confirm that the document is
    // still the one known for this index. Redo is treated the same way.
    case saUndo:
        if (history.CanUndo()) history.Undo();
        break;
    case saRedo:
        if (history.CanRedo()) history.Redo();
        break;
    case saDeleteBlock: Block(ecDeleteBlock, step); break;
    case saFormatBlock: Block(ecFormatBlock, step); break;
    case saActionCount: break;
    }
}

std::string TScriptRun::CheckLayout() {
    // The clock stands still, so the hour allowed below can never run out and the result doesn't
    // depend on how fast the machine is.
    const TReformatClock clock = [] { return std::chrono::steady_clock::time_point{}; };
    Editing_->ProcessPending(clock, std::chrono::hours(1));
    // Any work left now can't be blamed on the time limit, so it is reported as a failure.
    if (Editing_->Reformat().HasPending()) return "re-layouts still pending";
    if (Editing_->Applier().CriticalDepth() != 0) return "a critical action was left open";
    // A hidden document may have been paginated only up to its page limit, and the comparison
    // needs the pages of the whole document.
    PaginateAll(*Doc_);
    // The fresh document is hidden even when the edited one is windowed, so the two modes must
    // also agree on their lines and pages.
    TDocument fresh(TDocumentMode::Hidden);
    CopyForFreshLayout(*Doc_, fresh);
    PaginateAll(fresh);
    // Lines come before pages because their message can name the paragraph and line where the
    // layouts part.
    if (LineFingerprints(*Doc_) != LineFingerprints(fresh))
        return "lines differ from a fresh layout: " + FirstLineDifference(*Doc_, fresh);
    if (PageFingerprints(*Doc_) != PageFingerprints(fresh)) return "pages differ from a fresh layout";
    return {};
}

// The first visit to an index stores the document and later visits compare with it. After a
// command at index 4, an undo is checked against what was stored for 3 and a redo against 4.
std::string TScriptRun::CheckHistoryState() {
    const std::int32_t current = Editing_->History().Current();
    const auto known = AtIndex_.find(current);
    if (known == AtIndex_.end()) {
        AtIndex_[current] = State();
        return {};
    }
    if (!(known->second == State())) return "history index " + std::to_string(current) + " shows another document";
    return {};
}

// The caret stays on a boundary of the document; a selection may end after
// a paragraph's last character.
std::string TScriptRun::CheckCaretAndSelection() {
    // `past` widens the limit: with a plain length of 6 the caret may stand at 0 to 5 and a
    // selection may end at 6.
    const auto inside = [this](std::int32_t par, std::int32_t offset, std::int32_t past) {
        return par >= 0 && par < Doc_->ParagraphCount() && offset >= 0 &&
               offset < Doc_->GetParagraphs(par).PlainLength() + past;
    };
    const TCaretState caret = Editing_->Applier().Caret();
    const TSelectionState selection = Editing_->Applier().Selection();
    if (!inside(caret.ParIndex, caret.CharIndex, 0)) return "the caret lies outside the document";
    if (!inside(selection.StartPar, selection.StartOffset, 1) || !inside(selection.EndPar, selection.EndOffset, 1))
        return "the selection lies outside the document";
    return {};
}

std::string TScriptRun::Check() {
    // The text is taken and cleared in one go, so a failure is reported for its own step only.
    std::string failure = std::exchange(StepFailure_, {});
    // The layout check goes first because it also finishes the waiting re-layouts, so the later
    // checks see a settled document. Once one check fails the rest are skipped.
    if (failure.empty()) failure = CheckLayout();
    if (failure.empty()) failure = CheckCaretAndSelection();
    if (failure.empty()) failure = CheckHistoryState();
    return failure;
}

std::string TScriptRun::CheckUndoRedoToTheEnds() {
    TOperationManager& history = Editing_->History();
    // The script may have ended after some undos, so everything is redone first to reach the far
    // end of the history.
    history.RedoAll();
    if (std::string f = CheckLayout(); !f.empty()) return "after redo all: " + f;
    const TDocumentState edited = State();
    history.UndoAll();
    if (std::string f = CheckLayout(); !f.empty()) return "after undo all: " + f;
    if (!(State() == Original_)) return "undo all does not give the original document";
    // The second round shows that an operation can be undone and redone again after its first
    // undo, so what it keeps for going back must survive the trip.
    history.RedoAll();
    if (std::string f = CheckLayout(); !f.empty()) return "after redo all again: " + f;
    if (!(State() == edited)) return "redo all does not give the edited document";
    history.UndoAll();
    if (!(State() == Original_)) return "undo all again does not give the original document";
    return {};
}

std::string TScriptRun::Run(const TScript& script) {
    Original_ = State();
    // The index is -1 while no operation is done, so undoing back to the start is compared with
    // the original like any other index.
    AtIndex_[-1] = Original_;
    // A writer that fails would give the same error text for every state, and the comparisons of
    // Rtf would then all pass. The search from position 0 tests for the beginning only.
    if (Original_.Rtf.rfind("RTF writer failed", 0) == 0) return Original_.Rtf;
    for (std::size_t i = 0; i < script.size(); ++i) {
        // An exception becomes a failure text like any other, so ShrinkScript can go on cutting a
        // script that raises one. Steps are counted from 1 in the messages.
        try {
            Perform(script[i]);
            if (std::string failure = Check(); !failure.empty())
                return "step " + std::to_string(i + 1) + ": " + failure;
        } catch (const std::exception& e) {
            return "step " + std::to_string(i + 1) + " raised: " + e.what();
        }
    }
    try {
        if (std::string failure = CheckUndoRedoToTheEnds(); !failure.empty()) return failure;
    } catch (const std::exception& e) {
        return std::string("undo or redo to the ends raised: ") + e.what();
    }
    return {};
}

}  // namespace

// A new TScriptRun is built for each call and dropped after it, so runs share no document or
// history and a shrunken script starts from the same fixture.
std::string RunScript(const TScriptSetup& setup, const TScript& script) { return TScriptRun(setup).Run(script); }
