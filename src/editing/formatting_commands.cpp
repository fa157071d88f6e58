/*
 * Turns a command number, or a record of attributes, into edits of the selected text or
 * paragraphs. The public functions that read or change formatting build a short-lived TCommandRun,
 * which copies the selection when it is constructed and works on that copy. Commands that set
 * values fill a record in which undefined means "leave alone", drop what already equals the
 * current format and hand the rest to ExecuteEdit. Commands that step or reset pass a mode or an
 * amount instead. Copy commands only fill the clipboards, and pasting everything runs two edits
 * that are then joined in the history.
 */
#include "editing/formatting_commands.h"

#include "editing/change_applier.h"
#include "editing/character_steps.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation.h"
#include "editing/operation_manager.h"
#include "editing/paragraph_formatting.h"
#include "editing/scoped_doc_state.h"
#include "model/doc_boundaries.h"
#include "model/document.h"
#include "model/selection_formats.h"
#include "model/tab_manager.h"

namespace {

// One press of an indent command moves by this amount; the decreasing commands pass it negated.
constexpr std::int32_t kIndentStep = 720;
constexpr std::int32_t kAddedSpace = 240;
// Goes into NameId of the operations that PasteAllFormatting leaves in the history, so both carry
// the same name.
constexpr std::int32_t kPasteAllFormattingName = 215;

bool IsEmpty(const TSelectionState& s) { return s.StartPar == s.EndPar && s.StartOffset == s.EndOffset; }

TDocSelection AsDocSelection(const TSelectionState& s) {
    TDocSelection selection;
    selection.Start = {.ParIndex = s.StartPar, .CharIndex = s.StartOffset};
    selection.End = {.ParIndex = s.EndPar, .CharIndex = s.EndOffset};
    return selection;
}

// Serves one command: Selection_ is a copy taken in the constructor and does not follow later
// edits, so code that runs a second edit must read it again. The context is held by reference and
// has to outlive the run.
class TCommandRun {
public:
    explicit TCommandRun(TFormattingCommandContext& context)
        : Context_(context), Doc_(context.History.Context().Doc),
          Selection_(context.History.Context().Applier.Selection()) {}

    bool Run(int id);
    // Reads the range that FormatCharacters will write, so a toggle decides from the same
    // characters that it then changes.
    TCharFormatingState CurrentChar() const { return CurrentChar(CharacterRange()); }
    TParFormatingState CurrentPar() const { return SelectionParFormat(Doc_, AsDocSelection(Selection_)); }
    bool FormatCharacters(TCharFormatingState changes, bool keepLanguage = false);
    bool FormatParagraphs(TParFormatingState changes);
    std::int32_t Language() const { return CurrentChar()[caLanguage]; }
    // Passes keepLanguage as true, because FormatCharacters otherwise clears the language from
    // every record it is given.
    bool SetLanguage(std::int32_t language) {
        TCharFormatingState changes = TCharFormatingState::Undefined();
        changes[caLanguage] = language;
        return FormatCharacters(changes, true);
    }

private:
    // An empty range has no characters to read a common format from, so the document's caret
    // format answers for it.
    TCharFormatingState CurrentChar(const TSelectionState& range) const {
        return IsEmpty(range) ? Doc_.CaretFormat.Char : SelectionCharFormat(Doc_, AsDocSelection(range));
    }
    TSelectionState CharacterRange() const;

    bool ToggleCharacter(int attribute);
    bool SetScript(std::int32_t script);
    bool StepCharacter(int attribute, std::int32_t step);
    bool SetParagraphField(int field, std::int32_t value);
    bool ToggleSpace(bool before, bool after);
    bool SetSpacing(std::int32_t lineSpacing);
    bool StepIndent(int mode, std::int32_t step);
    bool Bullets();
    bool Reset(bool fonts);
    bool UpdateStyle();
    void CopyFontFormat();
    bool PasteFontFormat();
    void CopyParagraphFormat();
    bool PasteParagraphFormat();
    bool PasteAllFormatting();

    TFormattingCommandContext& Context_;
    TDocument& Doc_;
    TSelectionState Selection_;
};

// With "Format Without Selection", a caret strictly inside a word formats the
// word and a caret in an empty paragraph its end mark.
TSelectionState TCommandRun::CharacterRange() const {
    // A real selection is used as it is. The result may still be empty, and callers must accept
    // that: CurrentChar then reads the caret format.
    if (!IsEmpty(Selection_) || !Context_.FormatWithoutSelection) return Selection_;
    const std::int32_t par = Selection_.StartPar;
    const std::int32_t caret = Selection_.StartOffset;
    // A plain length of 1 is the end mark alone, so 0 to 1 covers exactly that mark.
    if (Doc_.GetParagraphs(par).PlainLength() == 1) return {par, 0, par, 1};
    const TDocSelection word = WordAt(Doc_, TDocPosition{.ParIndex = par, .CharIndex = caret});
    // Both comparisons are strict: for a word from 3 to 8 a caret at 5 gives 3 to 8, while a caret
    // at 3 or 8 leaves the selection empty. The paragraph tests come first because offsets can
    // only be compared within one paragraph.
    const bool inside = word.Start.ParIndex == par && word.End.ParIndex == par && word.Start.CharIndex < caret &&
                        caret < word.End.CharIndex;
    if (!inside) return Selection_;
    return {par, word.Start.CharIndex, par, word.End.CharIndex};
}

// Drops from the record what the range already has, then runs the edit on what is left. Returns
// false without touching the history when nothing is left, which PasteAllFormatting relies on to
// know whether an operation was added.
bool TCommandRun::FormatCharacters(TCharFormatingState changes, bool keepLanguage) {
    const TSelectionState range = CharacterRange();
    RemoveEqualCharAttributes(changes, CurrentChar(range));
    // A copied or dialog format can carry the language of its source text; clearing it here keeps
    // pasting and formatting from changing the language of the target.
    if (!keepLanguage) changes[caLanguage] = kUndefinedAttribute;
    // A record that changes nothing must not leave an operation to undo.
    bool any = false;
    for (int i = 0; i < kCharAttributeCount; ++i) any = any || changes.IsDefined(i);
    if (!any) return false;
    TEditArgs args;
    // The resolved range is sent, not Selection_, so a caret inside a word sends the bounds of the
    // word.
    args.From = {range.StartPar, range.StartOffset};
    args.To = {range.EndPar, range.EndOffset};
    args.CharChanges = changes;
    return ExecuteEdit(Context_.History, ecFormatCharacters, args);
}

// On when the selection is mixed; otherwise the current value with its lowest bit inverted.
bool TCommandRun::ToggleCharacter(int attribute) {
    const std::int32_t current = CurrentChar(CharacterRange())[attribute];
    TCharFormatingState changes = TCharFormatingState::Undefined();
    // The exclusive or touches the lowest bit alone: 0 becomes 1, 1 becomes 0, and a value of 3
    // would become 2 with its upper bit kept.
    changes[attribute] = IsDefinedAttribute(current) ? current ^ 1 : 1;
    return FormatCharacters(changes);
}

bool TCommandRun::SetScript(std::int32_t script) {
    const std::int32_t current = CurrentChar(CharacterRange())[caScript];
    TCharFormatingState changes = TCharFormatingState::Undefined();
    // Choosing the script that is already set turns it off, and choosing the other one switches
    // directly: on text with script 2, SetScript(1) gives 1 and a second call gives 0.
    changes[caScript] = current == script ? 0 : script;
    return FormatCharacters(changes);
}

// Sends the attribute and the amount, not a finished value: a selection with mixed sizes has no
// single current value to which a step could be added here.
bool TCommandRun::StepCharacter(int attribute, std::int32_t step) {
    TEditArgs args;
    args.From = {Selection_.StartPar, Selection_.StartOffset};
    args.To = {Selection_.EndPar, Selection_.EndOffset};
    args.Attribute = attribute;
    args.Step = step;
    return ExecuteEdit(Context_.History, ecStepCharAttribute, args);
}

bool TCommandRun::FormatParagraphs(TParFormatingState changes) {
    // The state is held until the function returns, so it covers the whole of ExecuteEdit; ending
    // its scope earlier would leave the edit without it.
    TScopedDocState keepCaretFormat(Doc_, dsKeepCaretFormat);
    RemoveEqualParAttributes(changes, CurrentPar());
    TEditArgs args;
    // Paragraph edits cover whole paragraphs, so the character offsets are sent as 0 and only the
    // paragraph numbers count.
    args.From = {Selection_.StartPar, 0};
    args.To = {Selection_.EndPar, 0};
    args.ParChanges = changes;
    return ExecuteEdit(Context_.History, ecFormatParagraphs, args);
}

bool TCommandRun::SetParagraphField(int field, std::int32_t value) {
    TParFormatingState changes = TParFormatingState::Undefined();
    changes[field] = value;
    return FormatParagraphs(changes);
}

bool TCommandRun::SetSpacing(std::int32_t lineSpacing) {
    TParFormatingState changes = TParFormatingState::Undefined();
    changes[paLineSpacing] = lineSpacing;
    // The spacing value and its mode travel in one record, so a paragraph that used another mode
    // does not read the new value in the old way. The callers pass 240, 360 and 480, which are 1,
    // 1.5 and 2 times 240.
    changes[paSpacingMultiple] = 1;
    return FormatParagraphs(changes);
}

// Both given sides are removed when they all have the space, otherwise all get it.
bool TCommandRun::ToggleSpace(bool before, bool after) {
    const TParFormatingState current = CurrentPar();
    // A side that was not asked for counts as already done. With both asked for, 240 before and 0
    // after make this false, so both sides become 240; the next call finds both at 240 and sets
    // both to 0.
    const bool all = (!before || current[paSpaceBefore] == kAddedSpace) && (!after || current[paSpaceAfter] == kAddedSpace);
    TParFormatingState changes = TParFormatingState::Undefined();
    if (before) changes[paSpaceBefore] = all ? 0 : kAddedSpace;
    if (after) changes[paSpaceAfter] = all ? 0 : kAddedSpace;
    return FormatParagraphs(changes);
}

// The mode goes in Flags and the amount in Step. No change record is built, since the selected
// paragraphs may have different indents and one common value would level them.
bool TCommandRun::StepIndent(int mode, std::int32_t step) {
    TScopedDocState keepCaretFormat(Doc_, dsKeepCaretFormat);
    TEditArgs args;
    args.From = {Selection_.StartPar, 0};
    args.To = {Selection_.EndPar, 0};
    args.Flags = mode;
    args.Step = step;
    return ExecuteEdit(Context_.History, ecStepIndents, args);
}

bool TCommandRun::Bullets() {
    const std::int32_t bullet = CurrentPar()[paBullet];
    // Bullets go off only when the whole selection shares one bullet value other than 0; none or a
    // mixture turns them on. The step is 0 because switching bullets moves no indent by an amount.
    return StepIndent(bullet == 0 || !IsDefinedAttribute(bullet) ? ismBulletsOn : ismBulletsOff, 0);
}

bool TCommandRun::Reset(bool fonts) {
    TScopedDocState keepCaretFormat(Doc_, dsKeepCaretFormat, !fonts);
    TEditArgs args;
    args.From = {Selection_.StartPar, Selection_.StartOffset};
    args.To = {Selection_.EndPar, Selection_.EndOffset};
    // One edit serves both resets and tells them apart by this flag: 1 for the font format, 0 for
    // the paragraph format.
    args.Flags = fonts ? 1 : 0;
    return ExecuteEdit(Context_.History, ecResetFormat, args);
}

bool TCommandRun::UpdateStyle() {
    TEditArgs args;
    args.From = {Selection_.StartPar, Selection_.StartOffset};
    args.To = {Selection_.EndPar, Selection_.EndOffset};
    return ExecuteEdit(Context_.History, ecUpdateStyle, args);
}

void TCommandRun::CopyFontFormat() {
    // Attributes that differ within the selection are stored as undefined, so a later paste leaves
    // them alone in the target.
    Context_.Clipboards.Char = CurrentChar(Selection_);
    Context_.Clipboards.CharFilled = true;
}

bool TCommandRun::PasteFontFormat() {
    // Before the first copy the clipboard holds only undefined attributes, so there is nothing to
    // paste.
    if (!Context_.Clipboards.CharFilled) return false;
    return FormatCharacters(Context_.Clipboards.Char);
}

void TCommandRun::CopyParagraphFormat() {
    TFormatClipboards& clipboards = Context_.Clipboards;
    clipboards.Par = CurrentPar();
    const std::int32_t table = clipboards.Par[paTabTable];
    // The index means something only among this document's tab tables, so the table itself is
    // copied too. The range test also catches an undefined index, as when the selected paragraphs
    // use different tables, and stores an empty table then.
    clipboards.Tabs = table >= 0 && table < Doc_.TabTables().TabTableCount() ? Doc_.TabTables().GetTabTables(table)
                                                                             : TTabTable();
    clipboards.ParFilled = true;
}

// The paragraphs keep their style; the tab table joins this document's tables.
bool TCommandRun::PasteParagraphFormat() {
    if (!Context_.Clipboards.ParFilled) return false;
    // Works on a copy, so the clipboard stays as it was copied and can be pasted again, also into
    // another document.
    TParFormatingState changes = Context_.Clipboards.Par;
    changes[paStyle] = kUndefinedAttribute;
    // Replaces the index from the source document with the one the same tab stops have here.
    changes[paTabTable] = Doc_.TabTables().FindOrAdd(Context_.Clipboards.Tabs);
    return FormatParagraphs(changes);
}

// Two operations that undo together under one name.
bool TCommandRun::PasteAllFormatting() {
    TOperationManager& history = Context_.History;
    const bool paragraphs = PasteParagraphFormat();
    // The first edit may have changed the selection, and the copy from the constructor would then
    // give the second edit an outdated range.
    Selection_ = history.Context().Applier.Selection();
    const bool characters = PasteFontFormat();
    // Must come before the renaming below: when neither paste ran, the newest operation belongs to
    // some earlier command.
    if (!paragraphs && !characters) return false;
    TOperation& last = history.GetOperations(history.Current());
    last.NameId = kPasteAllFormattingName;
    // Only when both ran are the two newest operations from this command. Linking after a single
    // paste would make undo take back an unrelated earlier operation as well.
    if (paragraphs && characters) {
        history.GetOperations(history.Current() - 1).NameId = kPasteAllFormattingName;
        last.LinkedWithPrevious = true;
    }
    return true;
}

bool TCommandRun::Run(int id) {
    // The alignment commands are consecutive and their distance from the first is the stored
    // value, so 9082 gives 2. Their order must therefore match the order of the alignment values.
    if (id >= fcAlignLeft && id <= fcAlignJustify) return SetParagraphField(paAlignment, id - fcAlignLeft);
    switch (id) {
        case fcBold: return ToggleCharacter(caBold);
        case fcItalic: return ToggleCharacter(caItalic);
        case fcUnderline: return ToggleCharacter(caUnderline);
        case fcStrikethrough: return ToggleCharacter(caStrike);
        case fcSuperscript: return SetScript(1);
        case fcSubscript: return SetScript(2);
        case fcShrinkFont: return StepCharacter(caSize, -2);
        case fcGrowFont: return StepCharacter(caSize, 2);
        // The two standard-size constants travel in the same Step field as plain amounts, so they
        // must stay distinct from any real step.
        case fcPreviousStandardSize: return StepCharacter(caSize, kStepToSmallerStandardSize);
        case fcNextStandardSize: return StepCharacter(caSize, kStepToLargerStandardSize);
        case fcCompressText: return StepCharacter(caExpansion, -20);
        case fcExpandText: return StepCharacter(caExpansion, 20);
        case fcOffsetUp: return StepCharacter(caVerticalOffset, 1);
        case fcOffsetDown: return StepCharacter(caVerticalOffset, -1);
        case fcResetFontFormat: return Reset(true);
        // Copying leaves the document alone but still returns true, since a filled clipboard
        // counts as success.
        case fcCopyFontFormat: CopyFontFormat(); return true;
        case fcPasteFontFormat: return PasteFontFormat();
        case fcIncreaseLeftIndent: return StepIndent(ismLeftIndent, kIndentStep);
        case fcDecreaseLeftIndent: return StepIndent(ismLeftIndent, -kIndentStep);
        case fcIncreaseOutdent: return StepIndent(ismFirstLineOutdent, kIndentStep);
        case fcDecreaseOutdent: return StepIndent(ismFirstLineOutdent, -kIndentStep);
        case fcBullets: return Bullets();
        case fcSingleSpacing: return SetSpacing(240);
        case fcOneAndHalfSpacing: return SetSpacing(360);
        case fcDoubleSpacing: return SetSpacing(480);
        case fcSpaceBefore: return ToggleSpace(true, false);
        case fcSpaceAfter: return ToggleSpace(false, true);
        case fcSpaceBeforeAndAfter: return ToggleSpace(true, true);
        case fcResetParagraphFormat: return Reset(false);
        case fcUpdateStyle: return UpdateStyle();
        case fcCopyParagraphFormat: CopyParagraphFormat(); return true;
        case fcPasteParagraphFormat: return PasteParagraphFormat();
        case fcCopyAllFormatting:
            CopyParagraphFormat();
            CopyFontFormat();
            return true;
        case fcPasteAllFormatting: return PasteAllFormatting();
        default: return false;
    }
}

}  // namespace

// Has to list the same commands as TCommandRun::Run: RunFormattingCommand asks here first, so a
// command added only there would never run. The alignment commands are tested as a range because
// the two in the middle have no names of their own.
bool IsFormattingCommand(int id) {
    switch (id) {
        case fcCopyAllFormatting: case fcPasteAllFormatting: case fcCopyParagraphFormat:
        case fcPasteParagraphFormat: case fcIncreaseLeftIndent: case fcDecreaseLeftIndent:
        case fcIncreaseOutdent: case fcDecreaseOutdent: case fcSingleSpacing: case fcOneAndHalfSpacing:
        case fcDoubleSpacing: case fcSpaceBefore: case fcSpaceAfter: case fcSpaceBeforeAndAfter:
        case fcResetParagraphFormat: case fcUpdateStyle: case fcBullets: case fcCopyFontFormat:
        case fcPasteFontFormat: case fcBold: case fcItalic: case fcUnderline: case fcStrikethrough:
        case fcSuperscript: case fcSubscript: case fcShrinkFont: case fcGrowFont: case fcPreviousStandardSize:
        case fcNextStandardSize: case fcResetFontFormat: case fcCompressText: case fcExpandText: case fcOffsetUp:
        case fcOffsetDown:
            return true;
        default:
            return id >= fcAlignLeft && id <= fcAlignJustify;
    }
}

bool IsFormattingCommandEnabled(const TFormattingCommandContext& context, int id) {
    switch (id) {
        case fcPasteFontFormat: return context.Clipboards.CharFilled;
        case fcPasteParagraphFormat: return context.Clipboards.ParFilled;
        // Needs both clipboards, although PasteAllFormatting itself can run with only one of them
        // filled.
        case fcPasteAllFormatting: return context.Clipboards.CharFilled && context.Clipboards.ParFilled;
        default: return IsFormattingCommand(id);
    }
}

bool RunFormattingCommand(TFormattingCommandContext& context, int id) {
    // Only the number is checked here, not whether the command is enabled; the paste commands test
    // their own clipboard flags.
    if (!IsFormattingCommand(id)) return false;
    return TCommandRun(context).Run(id);
}

// Each call takes the selection afresh, so what a dialog reads here and what it applies later
// match only if the selection stayed the same in between.
TCharFormatingState CurrentCharacterFormat(TFormattingCommandContext& context) {
    return TCommandRun(context).CurrentChar();
}

TParFormatingState CurrentParagraphFormat(TFormattingCommandContext& context) {
    return TCommandRun(context).CurrentPar();
}

bool ApplyCharacterFormat(TFormattingCommandContext& context, const TCharFormatingState& changes) {
    // Leaves keepLanguage at false, so a language in the record is ignored; SetLanguageCoding is
    // the way to change it.
    return TCommandRun(context).FormatCharacters(changes);
}

bool ApplyParagraphFormat(TFormattingCommandContext& context, const TParFormatingState& changes) {
    return TCommandRun(context).FormatParagraphs(changes);
}

std::int32_t CurrentLanguageCoding(TFormattingCommandContext& context) { return TCommandRun(context).Language(); }

bool SetLanguageCoding(TFormattingCommandContext& context, std::int32_t language) {
    return TCommandRun(context).SetLanguage(language);
}
