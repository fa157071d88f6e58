/*
 * Collects copied pieces in a hidden document and hands the whole content back for pasting. Pieces
 * travel as rich text in both directions: a range is written to memory, read into a temporary
 * document, and the fragment is taken from that one, so neither the source nor the bank gives up
 * its own content. The document and its editing object are replaced together by Reset, which also
 * serves as recovery when an edit throws.
 */
#include "tools/piggy_bank.h"

#include <exception>

#include "editing/change_summary.h"
#include "editing/critical_action.h"
#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "editing/edit_primitives.h"
#include "editing/insertion_attributes.h"
#include "editing/operation.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "layout/pagination.h"
#include "model/document.h"
#include "model/paragraph.h"
#include "tools/memory_documents.h"

namespace {

constexpr int kStrBankTitle = 47300;
constexpr std::int32_t kTextInputName = 220;  // "text input"

// The plain length counts the end mark, so a last paragraph of "abc" has length 4 and gives index
// 3, just before the mark.
TDocPosition BeforeLastMark(const TDocument& doc) {
    const std::int32_t last = doc.ParagraphCount() - 1;
    return {.ParIndex = last, .CharIndex = doc.GetParagraphs(last).PlainLength() - 1};
}

std::span<const std::uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

TPiggyBank::TPiggyBank(TMemoryDocuments& memory, std::function<std::optional<TPageParams>()> pageSettings)
    : Memory_(memory), PageSettings_(std::move(pageSettings)) {
    Reset();
}

// Defined here because the unique_ptr members need the complete TDocument and TDocumentEditing
// types to destroy them.
TPiggyBank::~TPiggyBank() = default;

TOperationManager& TPiggyBank::History() { return Editing_->History(); }

bool TPiggyBank::IsEmpty() const { return Doc_->ParagraphCount() == 1 && Doc_->GetParagraphs(0).PlainLength() <= 1; }

void TPiggyBank::Reset() {
    // The editing object is built on the document, so it must go before the document is replaced,
    // and the new one comes last.
    Editing_.reset();
    Doc_ = std::make_unique<TDocument>(TDocumentMode::Hidden);
    Doc_->DocState.Include(dsClippyBank);
    Doc_->DocState.Include(dsUntitled);
    Doc_->FileName = GetStr(kStrBankTitle);
    if (const std::optional<TPageParams> page = PageSettings_ ? PageSettings_() : std::nullopt) Doc_->SetPageParams(*page, false);
    PaginateAll(*Doc_);
    Editing_ = std::make_unique<TDocumentEditing>(*Doc_);
}

// Works in two stages. If the conversion through rich text fails, the bank has not been touched
// and keeps its content; if the insertion throws, the bank may be half changed and is started
// afresh.
bool TPiggyBank::Append(TDocument& source, const TDocSelection& range, bool smartSpacing) {
    std::unique_ptr<TDocument> piece;
    try {
        const std::optional<std::string> rtf = Memory_.RichText(source, range.Start, range.End);
        if (rtf) piece = Memory_.OpenRichText(BytesOf(*rtf));
    } catch (const EGeneralError&) {
        return false;
    }
    if (!piece) return false;
    try {
        AppendFragment(*piece, smartSpacing);
    } catch (const std::exception&) {
        Reset();
        return false;
    }
    return true;
}

void TPiggyBank::AppendFragment(TDocument& piece, bool smartSpacing) {
    TOperationManager& history = Editing_->History();
    TEditContext& context = history.Context();
    TDocument& bank = *Doc_;
    TCriticalAction action(context.Applier);
    std::unique_ptr<TOperation> operation = history.NewOperation(kTextInputName);
    TChangeSummary summary;
    const TDocumentFragment fragment = TakeDocumentFragment(piece, bank);
    // Each piece starts a paragraph of its own, whatever the caret was moved to.
    TDocPosition end = BeforeLastMark(bank);
    // A last paragraph with text needs a break first; an empty one, as in a new bank, takes the
    // piece directly. After "abc" the break goes in at 3 and the end is looked up again, now at 0
    // in the new last paragraph.
    if (end.CharIndex > 0) {
        PrepareInsertionAttributes(context, end.ParIndex, end.CharIndex, false);
        InsertPlainText(context, operation.get(), summary, "\r", {end.ParIndex, end.CharIndex}, 0);
        end = BeforeLastMark(bank);
    }
    PrepareInsertionAttributes(context, end.ParIndex, end.CharIndex, false);
    InsertStream(context, operation.get(), summary, fragment.Stream, {end.ParIndex, end.CharIndex},
                 smartSpacing ? efSmartSpacing : 0, fragment.ParBreaks);
    // The break and the piece were recorded in the same operation, so one undo removes both.
    history.ApplySummary(summary);
    history.AddOperation(std::move(operation));
}

// Unlike Reset, this is an ordinary edit and goes through the history. The range stops before the
// last mark, which has to stay, and an already empty bank makes no operation.
bool TPiggyBank::Empty() {
    if (IsEmpty()) return false;
    try {
        TEditArgs args;
        const TDocPosition end = BeforeLastMark(*Doc_);
        args.To = {end.ParIndex, end.CharIndex};
        return ExecuteEdit(History(), ecDeleteRange, args);
    } catch (const std::exception&) {
        Reset();
        return false;
    }
}

bool TPiggyBank::ReadForPaste(TDocument& target, const TOperation&, TPasteContent& content) {
    if (IsEmpty()) return false;
    std::unique_ptr<TDocument> piece;
    try {
        const std::optional<std::string> rtf = Memory_.RichText(*Doc_, {}, BeforeLastMark(*Doc_));
        if (rtf) piece = Memory_.OpenRichText(BytesOf(*rtf));
    } catch (const EGeneralError&) {
        return false;
    }
    if (!piece) return false;
    // The fragment comes from the temporary copy, so the bank can be pasted again.
    content.Fragment = TakeDocumentFragment(*piece, target);
    return true;
}
