/*
 * Works out which character attributes surround and fill an insertion, and leaves them in the
 * document's edit state as Before, Inserted and After. They are read from the selection, the
 * caret's own format or the text at the point; only in the caret case are language and font then
 * adapted to the input locale. That locale comes through one replaceable set of callbacks shared
 * by all documents.
 */
#include "editing/insertion_attributes.h"

#include <algorithm>
#include <utility>

#include "editing/change_applier.h"
#include "model/document.h"
#include "platform/code_pages.h"

namespace {

TInputLocale SystemInputLocale() { return {DefaultLanguageId(), AnsiCodePageForLocale(DefaultLanguage())}; }

TInputLocaleSources DefaultSources() {
    TInputLocaleSources sources;
    sources.Clipboard = [] { return std::optional<TInputLocale>(); };
    sources.System = SystemInputLocale;
    sources.Keyboard = SystemInputLocale;
    sources.FontWithCharSet = [](std::int32_t font, std::int32_t) { return font; };
    return sources;
}

TInputLocaleSources& Sources() {
    static TInputLocaleSources sources = DefaultSources();
    return sources;
}

// Falls through in order: the clipboard's locale while pasting, if it carries one, then the
// system's under dsSystemLanguage, then the keyboard's.
TInputLocale CurrentLocale(const TDocument& doc) {
    if (doc.HasDocState(dsPastingText))
        if (std::optional<TInputLocale> pasted = Sources().Clipboard()) return *pasted;
    if (doc.HasDocState(dsSystemLanguage)) return Sources().System();
    return Sources().Keyboard();
}

TCharFormatingState FormatAt(TDocument& doc, std::int32_t par, std::int32_t offset) {
    return doc.GetParagraphs(par).GetCharFormatAt(offset);
}

}  // namespace

// Empty callbacks are filled from the defaults, because the callers invoke them without a check
// and an empty std::function throws.
void SetInputLocaleSources(TInputLocaleSources sources) {
    TInputLocaleSources defaults = DefaultSources();
    if (!sources.Clipboard) sources.Clipboard = defaults.Clipboard;
    if (!sources.System) sources.System = defaults.System;
    if (!sources.Keyboard) sources.Keyboard = defaults.Keyboard;
    if (!sources.FontWithCharSet) sources.FontWithCharSet = defaults.FontWithCharSet;
    Sources() = std::move(sources);
}

const TInputLocaleSources& InputLocaleSources() { return Sources(); }

void ApplyInputLocale(const TDocument& doc, TCharFormatingState& format) {
    if (doc.HasDocState(dsKeepInsertFont)) return;
    const TInputLocale locale = CurrentLocale(doc);
    // A non-zero document default wins; otherwise the low 16 bits of the LCID are the language, so
    // 0x00010407 gives 0x0407.
    format[caLanguage] = doc.Defaults.DefaultLanguageCoding != 0 ? doc.Defaults.DefaultLanguageCoding
                                                                 : static_cast<std::int32_t>(locale.Lcid & 0xFFFF);
    int charSet = CharSetForCodePage(locale.AnsiCodePage);
    if (doc.HasDocState(dsPastingText) && charSet == 0) charSet = CharSetForCodePage(AnsiCodePage());
    if (format.IsDefined(caFont)) format[caFont] = Sources().FontWithCharSet(format[caFont], charSet);
}

void PrepareInsertionAttributes(TEditContext& context, std::int32_t par, std::int32_t offset, bool selectionMeant) {
    TDocument& doc = context.Doc;
    // A position past the last paragraph takes its attributes from the last position of the last
    // paragraph.
    if (par >= doc.ParagraphCount()) {
        par = doc.ParagraphCount() - 1;
        offset = doc.GetParagraphs(par).PlainLength() - 1;
    }
    TEditState& state = doc.EditState;
    const TSelectionState selection = context.Applier.Selection();
    const TCaretState caret = context.Applier.Caret();
    const bool hasSelection = selection.StartPar != selection.EndPar || selection.StartOffset != selection.EndOffset;
    if (selectionMeant && hasSelection) {
        state.Inserted = FormatAt(doc, selection.StartPar, selection.StartOffset);
        state.Before = selection.StartOffset == 0 ? DefaultCharFormat() : state.Inserted;
        std::int32_t afterPar = selection.EndPar, afterOffset = selection.EndOffset;
        // An end at the last position of its paragraph takes After from the next one: with a plain
        // length of 6, offset 5 becomes offset 0 there, and the format is read at offset 1, or at
        // 0 if that paragraph has length 1.
        if (afterOffset >= doc.GetParagraphs(afterPar).PlainLength() - 1 && afterPar + 1 < doc.ParagraphCount()) {
            ++afterPar;
            afterOffset = 0;
        }
        const std::int32_t length = doc.GetParagraphs(afterPar).PlainLength();
        state.After = FormatAt(doc, afterPar, std::min(afterOffset + 1, length - 1));
    } else if (!selectionMeant && caret.ParIndex == par && caret.CharIndex == offset) {
        state.Inserted = doc.CaretFormat.Char;
        ApplyInputLocale(doc, state.Inserted);
        state.After = FormatAt(doc, par, offset);
        // Before keeps the caret's format without the locale applied to Inserted; once the caret
        // format has been changed, the text at the point supplies it instead.
        state.Before = doc.HasDocState(dsCaretFormatChanged) ? state.After : doc.CaretFormat.Char;
    } else {
        state.Before = state.Inserted = state.After = FormatAt(doc, par, offset);
    }
}
