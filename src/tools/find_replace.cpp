/*
 * Runs find, replace and replace all on the active document. Each of them first checks that the
 * pattern decodes to something, stores the texts in the histories and marks itself as done, and
 * only then asks Host_ for a document. FindNext selects the next match; Replace changes the
 * selection if it is a match and then calls FindNext; ReplaceAll loops over the matches itself.
 * Edits go through TReplacing, which gathers them in one operation and needs Finish at the end.
 */
#include "tools/find_replace.h"

#include <memory>
#include <optional>

#include "editing/change_summary.h"
#include "editing/critical_action.h"
#include "editing/edit_primitives.h"
#include "editing/insertion_attributes.h"
#include "editing/operation.h"
#include "editing/operation_manager.h"
#include "editing/sound_events.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/caret.h"
#include "layout/doc_positions.h"
#include "layout/selection.h"
#include "model/doc_boundaries.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"
#include "tools/find_pattern.h"

namespace {

constexpr std::int32_t kReplaceTextName = 360;  // "replace text"
constexpr std::int32_t kReplaceAllName = 380;   // "replace all"
constexpr int kStrSpecifyTextToFind = 2600;
constexpr int kStrNotFound = 2620;
constexpr int kStrReplacedCount = 2640;

bool HasSelection(const TDocument& doc) { return !doc.Selection.IsEmpty(); }

// One character before a position, across a paragraph start; none at the document's start.
std::optional<TEditPosition> PositionBefore(const TDocument& doc, std::int32_t par, std::int32_t offset) {
    if (offset > 0) return TEditPosition{par, offset - 1};
    if (par == 0) return std::nullopt;
    // PlainLength counts the paragraph mark, so this is the offset of the mark itself: after a
    // paragraph "abc" of length 4 the result is offset 3.
    return TEditPosition{par - 1, doc.GetParagraphs(par - 1).PlainLength() - 1};
}

// The final paragraph mark stays: a match that starts on it or takes it is not replaced.
bool MayReplace(const TDocument& doc, const TTextMatch& match) {
    const std::int32_t last = doc.ParagraphCount() - 1;
    const std::int32_t lastMark = doc.GetParagraphs(last).PlainLength() - 1;
    // Ends are exclusive. If the last paragraph is "end", its mark is at 3: a match from 0 to 3
    // may be replaced, one from 0 to 4 may not.
    return !(match.StartPar == last && match.StartOffset >= lastMark) && !(match.EndPar == last && match.EndOffset > lastMark);
}

// The replacement's characters as bytes of the set the inserted text is written in.
std::string ReplacementBytes(const std::string& utf8, int charSet) {
    std::string bytes;
    for (const char32_t ch : DecodeUtf8Text(utf8)) {
        // The question mark stays when EncodeChar leaves the byte alone. One byte for each
        // character lets EndOfInserted use byte counts as offsets.
        std::uint8_t byte = '?';
        if (ch < 128) byte = static_cast<std::uint8_t>(ch);
        else EncodeChar(ch, charSet, byte);
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// Where typing `bytes` at `at` leaves the caret: CR LF is one paragraph break.
TEditPosition EndOfInserted(TEditPosition at, const std::string& bytes) {
    const std::size_t lastBreak = bytes.rfind("\r\n");
    if (lastBreak == std::string::npos) return {at.Par, at.Offset + static_cast<std::int32_t>(bytes.size())};
    std::int32_t breaks = 0;
    for (std::size_t i = bytes.find("\r\n"); i != std::string::npos; i = bytes.find("\r\n", i + 2)) ++breaks;
    // For ab, CR LF, cd typed at {4, 7} there is one break and 6 - 2 - 2 bytes follow it, so the
    // caret ends at {5, 2}.
    return {at.Par + breaks, static_cast<std::int32_t>(bytes.size() - lastBreak - 2)};
}

// Replaces matches one after another into one operation of the history.
class TReplacing {
public:
    TReplacing(TOperationManager& history, std::int32_t nameId, std::string replacement)
        : History_(history), Context_(history.Context()), Action_(Context_.Applier),
          Operation_(history.NewOperation(nameId)), Replacement_(std::move(replacement)) {}

    // Where the replacement ends.
    TEditPosition Replace(const TTextMatch& match) {
        TDocument& doc = Context_.Doc;
        doc.Selection.Start.ParIndex = match.StartPar;
        doc.Selection.Start.CharIndex = match.StartOffset;
        doc.Selection.End.ParIndex = match.EndPar;
        doc.Selection.End.CharIndex = match.EndOffset;
        PrepareInsertionAttributes(Context_, match.StartPar, match.StartOffset, true);
        // Looked up for each match after PrepareInsertionAttributes, because the bytes depend on
        // the font held in Inserted at that moment.
        const int charSet = FontManager().GetRegisteredFonts(doc.EditState.Inserted[caFont]).CharSet;
        const std::string bytes = ReplacementBytes(Replacement_, charSet);
        // A match that takes a paragraph mark ends at the next paragraph's start;
        // one that ends before a mark leaves it.
        TEditPosition to{match.EndPar, match.EndOffset};
        if (to.Offset >= doc.GetParagraphs(to.Par).PlainLength() && to.Par + 1 < doc.ParagraphCount()) to = {to.Par + 1, 0};
        TChangeSummary summary;
        ReplaceRange(Context_, Operation_.get(), summary, {match.StartPar, match.StartOffset}, to,
                     std::string_view(bytes), efWithinParagraph);
        // Changes are only gathered here; Finish applies them once for all matches.
        MergeSummary(Summary_, summary);
        ++Count_;
        return EndOfInserted({match.StartPar, match.StartOffset}, bytes);
    }
    std::int32_t Count() const { return Count_; }
    // Applies what changed and records the operation; an empty one is dropped.
    void Finish() {
        if (Count_ > 0) History_.ApplySummary(Summary_);
        // The operation is moved out, so Replace must not be called afterwards. Without this call
        // the edits would be missing from the history.
        History_.AddOperation(std::move(Operation_));
    }

private:
    TOperationManager& History_;
    TEditContext& Context_;
    // Built from Context_.Applier, so it must be declared after Context_. It lasts as long as the
    // TReplacing does.
    TCriticalAction Action_;
    std::unique_ptr<TOperation> Operation_;
    std::string Replacement_;
    TChangeSummary Summary_;
    std::int32_t Count_ = 0;
};

void PlaceCaret(TDocument& doc, TEditPosition at) {
    CollapseSelection(doc);
    SetCaretAt(doc, at.Par, at.Offset, 0, kNeverPreviousLine);
}

std::string AnsiOf(const std::string& utf8) { return EncodeFromUtf8(utf8, TFontManager::SystemDefaultCharSet()); }

}  // namespace

// Judges the decoded pattern, not the typed text: "^x" holds only an unknown code and counts as
// empty.
bool TFindReplace::HasTextToFind() {
    if (!TFindPattern(TextToFind).IsEmpty()) return true;
    // A text of nothing but dropped codes would match everywhere and end nowhere.
    Host_.ShowPage(Page_);
    ShowInformation(GetStr(kStrSpecifyTextToFind));
    return false;
}

void TFindReplace::NotFound(TDocument& doc) {
    CollapseSelection(doc);
    ShowInformation(FmtStr(kStrNotFound, AnsiOf(TextToFind)));
}

bool TFindReplace::Search(TDocument& doc) {
    const TFindPattern pattern(TextToFind);
    // Starts from the far side of the selection in the search direction, so the match found last
    // is not found again. This refers into the document, so its values are copied before
    // SetSelection changes them.
    const TDocPosition& from = HasSelection(doc) ? (Backward() ? doc.Selection.Start : doc.Selection.End) : doc.Caret;
    std::optional<TEditPosition> start = TEditPosition{from.ParIndex, from.CharIndex};
    // At the document's start there is no position before, and the search fails without calling
    // FindText.
    if (Backward()) start = PositionBefore(doc, from.ParIndex, from.CharIndex);
    const std::optional<TTextMatch> match =
        start ? FindText(doc, pattern, Flags, start->Par, start->Offset) : std::nullopt;
    if (!match) return false;
    SetSelection(doc, LocatedPosition(doc, match->StartPar, match->StartOffset, kNeverPreviousLine),
                 LocatedPosition(doc, match->EndPar, match->EndOffset, kPreferPreviousLine), 0);
    // Uses the same line preference as the selection's end, so that both agree at a line wrap.
    SetCaretAt(doc, match->EndPar, match->EndOffset, 0, kPreferPreviousLine);
    return true;
}

bool TFindReplace::FindNext() {
    if (!HasTextToFind()) return false;
    FindHistory.Add(TextToFind, CaseSensitive());
    SearchDone_ = true;
    Last_ = TFindAction::FindNext;
    TOperationManager* history = Host_.ActiveHistory();
    if (history == nullptr) return false;
    TDocument& doc = history->Context().Doc;
    if (!Search(doc)) {
        NotFound(doc);
        return false;
    }
    Host_.RevealMatch(doc);
    PlaySoundEvent(seTextFound);
    return true;
}

bool TFindReplace::Replace() {
    if (!HasTextToFind()) return false;
    FindHistory.Add(TextToFind, CaseSensitive());
    ReplaceHistory.Add(TextToReplaceBy, CaseSensitive());
    ReplaceDone_ = true;
    TOperationManager* history = Host_.ActiveHistory();
    if (history == nullptr) return false;
    TDocument& doc = history->Context().Doc;
    if (HasSelection(doc)) {
        const TDocSelection selected = doc.Selection;
        // Searches again from the selection's start and asks for the same ends, so a selection
        // that is not exactly a match is left alone. Wildcards and flags are judged by FindText
        // itself.
        const std::optional<TTextMatch> match =
            FindText(doc, TFindPattern(TextToFind), Flags, selected.Start.ParIndex, selected.Start.CharIndex);
        const TTextMatch exact{selected.Start.ParIndex, selected.Start.CharIndex, selected.End.ParIndex,
                               selected.End.CharIndex};
        if (match && *match == exact && MayReplace(doc, *match)) {
            TReplacing replacing(*history, kReplaceTextName, DecodeReplacement(TextToReplaceBy));
            const TEditPosition end = replacing.Replace(*match);
            replacing.Finish();
            // Backward goes on from before the match, forward from behind the inserted text, so
            // the next search does not begin inside the replacement.
            PlaceCaret(doc, Backward() ? TEditPosition{match->StartPar, match->StartOffset} : end);
        }
    }
    // The result tells whether another match was found, not whether one was replaced.
    const bool found = FindNext();
    // FindNext has just set Last_ to its own action; this puts it back so that fcRepeatLast
    // replaces again.
    Last_ = TFindAction::Replace;
    return found;
}

std::int32_t TFindReplace::ReplaceAll() {
    if (!HasTextToFind()) return 0;
    FindHistory.Add(TextToFind, CaseSensitive());
    ReplaceHistory.Add(TextToReplaceBy, CaseSensitive());
    ReplaceDone_ = true;
    Last_ = TFindAction::ReplaceAll;
    TOperationManager* history = Host_.ActiveHistory();
    if (history == nullptr) return 0;
    TDocument& doc = history->Context().Doc;
    if (HasSelection(doc)) {
        // Starts at the near end of the selection, so that a match selected now is replaced too.
        const TDocPosition keep = Backward() ? doc.Selection.End : doc.Selection.Start;
        PlaceCaret(doc, {keep.ParIndex, keep.CharIndex});
    }
    const TFindPattern pattern(TextToFind);
    std::optional<TEditPosition> from = TEditPosition{doc.Caret.ParIndex, doc.Caret.CharIndex};
    TEditPosition lastStart{};
    TReplacing replacing(*history, kReplaceAllName, DecodeReplacement(TextToReplaceBy));
    while (from) {
        const std::optional<TTextMatch> match = FindText(doc, pattern, Flags, from->Par, from->Offset);
        if (!match || !MayReplace(doc, *match)) break;
        lastStart = {match->StartPar, match->StartOffset};
        const TEditPosition end = replacing.Replace(*match);
        // Forward resumes behind the inserted text, so replacing a by aa comes to an end. Backward
        // steps one character before the match and leaves from empty at the document's start,
        // which ends the loop.
        from = Backward() ? PositionBefore(doc, lastStart.Par, lastStart.Offset) : std::optional(end);
    }
    const std::int32_t count = replacing.Count();
    replacing.Finish();
    if (count == 0) {
        NotFound(doc);
        return 0;
    }
    // A backward run replaces the frontmost match last, and nothing before it has changed, so
    // lastStart still holds.
    if (Backward()) PlaceCaret(doc, lastStart);
    ShowInformation(FmtStr(kStrReplacedCount, count));
    return count;
}

// Returns whether the id is known, not whether anything was found. The three Next commands open
// their page instead of acting until a search or replacement has been made.
bool TFindReplace::RunCommand(int id) {
    switch (id) {
        case fcFindNext:
            if (SearchDone_) FindNext();
            else Host_.ShowPage(Page_ = TFindPage::Find);
            return true;
        case fcReplaceNext:
            if (ReplaceDone_) Replace();
            else Host_.ShowPage(Page_ = TFindPage::Replace);
            return true;
        case fcReplaceAllNext:
            if (ReplaceDone_) ReplaceAll();
            else Host_.ShowPage(Page_ = TFindPage::Replace);
            return true;
        case fcRepeatLast:
            if (Last_ == TFindAction::Replace) Replace();
            else if (Last_ == TFindAction::ReplaceAll) ReplaceAll();
            else FindNext();
            return true;
        case fcClearFindHistory: FindHistory.Clear(); return true;
        case fcClearReplaceHistory: ReplaceHistory.Clear(); return true;
        default: return false;
    }
}

std::string WordAtCaretToFind(TDocument& doc) {
    if (HasSelection(doc)) return {};
    const TDocSelection word = WordAt(doc, doc.Caret);
    // The text is taken from one paragraph by its offsets, so a word that reaches into another
    // gives an empty result.
    if (word.Start.ParIndex != word.End.ParIndex) return {};
    return ParagraphTextUtf8(doc.GetParagraphs(word.Start.ParIndex), word.Start.CharIndex, word.End.CharIndex);
}
