// The rectangular block: Alt+drag (Meta+drag where the window manager keeps
// Alt+drag) marks a band of lines between two x positions; releasing the button
// copies it, deletes it (Ctrl), sums its numbers (Ctrl+Shift) or, in "Format by
// Template" mode, gives it the stored font format.
#include "editing/block_copy.h"
#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "editing/formatting_commands.h"
#include "editing/sound_events.h"
#include "layout/selection.h"
#include "model/document.h"
#include "view/doc_hit_test.h"
#include "view/document_form.h"

namespace {

constexpr std::int32_t kFormatByTemplateName = 200;

// Both ends of a block stand on even pixels, so that its edges do not flicker by one.
std::int32_t EvenBelow(std::int32_t x) { return x >= 0 ? x & ~1 : -((1 - x) & ~1); }

void RepaintLines(TDocument& doc, const TBlockExtent& extent) { RepaintRange(doc, {extent.First, extent.Last}); }

}  // namespace

std::int32_t TDocumentForm::PageX(const TDocPosition& position, std::int32_t deskX) {
    const std::int32_t page = std::clamp(position.PageIndex, 0, std::max(0, Doc_->PageCount() - 1));
    return EvenBelow(deskX - Doc_->GetPages(page).DeskRect.Left);
}

void TDocumentForm::StartBlock(TPoint client, Qt::KeyboardModifiers modifiers) {
    TDocument& doc = *Doc_;
    const TPoint desk = ClientToDocument(client);
    const TDocHitInfo hit = HitTest(doc, desk);
    Mouse_.Active = Mouse_.Block = true;
    Mouse_.BlockCtrl = modifiers.testFlag(Qt::ControlModifier);
    Mouse_.BlockShift = modifiers.testFlag(Qt::ShiftModifier);
    CollapseSelection(doc);
    Block_.Press = Block_.Current = hit.Pos;
    Block_.PressX = Block_.CurrentX = PageX(hit.Pos, desk.X);
    BlockExtent_ = BlockExtentOf(doc, Block_);
    BlockShown_ = true;
    DestroyCaret();
    RepaintLines(doc, BlockExtent_);
}

void TDocumentForm::ExtendBlock(TPoint client) {
    TDocument& doc = *Doc_;
    const TPoint desk = ClientToDocument(client);
    const TDocHitInfo hit = HitTest(doc, desk);
    const TBlockExtent old = BlockExtent_;
    Block_.Current = hit.Pos;
    Block_.CurrentX = PageX(hit.Pos, desk.X);
    BlockExtent_ = BlockExtentOf(doc, Block_);
    RepaintLines(doc, old);
    RepaintLines(doc, BlockExtent_);
}

void TDocumentForm::HideBlock() {
    if (!BlockShown_) return;
    BlockShown_ = false;
    RepaintLines(*Doc_, BlockExtent_);
}

void TDocumentForm::FinishBlock() {
    const TRectangularBlock block = Block_;
    const bool ctrl = Mouse_.BlockCtrl, shift = Mouse_.BlockShift;
    HideBlock();
    TEditArgs args;
    args.Block = block;
    if (MouseMode() == mmFormatByTemplate) {
        if (FormatClipboards == nullptr || !FormatClipboards->CharFilled) return;
        args.CharChanges = FormatClipboards->Char;
        Doc_->EditState.NameOverride = kFormatByTemplateName;
        Edit(ecFormatBlock, args);
        Doc_->EditState.NameOverride = -1;
        PlaySoundEvent(seFormatByTemplate);
    } else if (ctrl && shift) {
        args.Clipboard = Clipboard;
        args.Evaluator = Evaluator;
        Edit(ecSumBlock, args);
    } else if (ctrl) {
        Edit(ecDeleteBlock, args);
    } else if (Clipboard != nullptr) {
        CopyBlock(*Doc_, block, *Clipboard);
    }
}

void TDocumentForm::ApplyTemplateFormat() {
    if (Editing_ == nullptr && ResolveEditing) ResolveEditing();
    if (Editing_ == nullptr || FormatClipboards == nullptr) return;
    TFormattingCommandContext context{Editing_->History(), *FormatClipboards, Options_.FormatWithoutSelection};
    if (!IsFormattingCommandEnabled(context, fcPasteFontFormat)) return;
    Doc_->EditState.NameOverride = kFormatByTemplateName;
    RunFormattingCommand(context, fcPasteFontFormat);
    // A command that recorded nothing leaves the override for no one.
    Doc_->EditState.NameOverride = -1;
    PlaySoundEvent(seFormatByTemplate);
    AfterInput();
}
