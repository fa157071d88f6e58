// The keyboard layout and language coding commands: the language of a selection,
// the document's default language, the font character set of a selection and the
// conversion between two layouts the user chooses.
#include "codings/language_manager.h"
#include "codings/layout_manager.h"
#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "editing/formatting_commands.h"
#include "editing/operation_manager.h"
#include "foundation/locale_info.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/document.h"
#include "model/selection_formats.h"
#include "platform/code_pages.h"
#include "platform/qt/qt_text.h"
#include "shell/choose_key_layout_form.h"
#include "shell/choose_lang_form.h"
#include "shell/def_lang_form.h"
#include "shell/document_window_link.h"
#include "shell/layout_conversion.h"
#include "shell/main_form.h"
#include "shell/options.h"

namespace {

constexpr std::int32_t kChooseLayouts = 3960;
constexpr std::int32_t kChangeFontCharSet = 4060;
constexpr std::int32_t kConvertLayoutPair = 204000;
constexpr std::int32_t kLanguageCoding = 12440;
constexpr std::int32_t kDefaultLanguageCoding = 12445;
// These two name the operation in the message of NeedsSelection; they are not command numbers.
constexpr std::int32_t kLayoutsName = 440;
constexpr std::int32_t kFontCharSetName = 446;
constexpr int kStrNeedsSelection = 2660;
constexpr int kStrNeedsTwoLayouts = 2720;
constexpr int kStrLanguageCoding = 2750;
constexpr int kStrChangeFontCharSet = 2751;

// True tells the caller to stop: the selection is empty and the user has already seen a message
// with the operation's name. It has to run before SelectionArgs, which takes the selection as it
// is.
bool NeedsSelection(const TDocument& doc, std::int32_t nameId) {
    if (!doc.Selection.IsEmpty()) return false;
    ShowInformation(FmtStr(kStrNeedsSelection, OperationName(nameId)));
    return true;
}


// Turns the selection into the range of an ecConvertText edit, with kind in Flags. The caller
// still adds what its kind needs, as ChangeFontCharSet does with the target character set.
TEditArgs SelectionArgs(const TDocument& doc, int kind) {
    TEditArgs args;
    args.From = {doc.Selection.Start.ParIndex, doc.Selection.Start.CharIndex};
    args.To = {doc.Selection.End.ParIndex, doc.Selection.End.CharIndex};
    args.Flags = kind;
    args.SelectResult = true;
    return args;
}

}  // namespace

// Does not insist on a selection, unlike the conversions below; FormatWithoutSelection carries the
// user's option to the formatting commands and stays false while there are no options.
void TMainForm::ChooseLanguageCoding(TDocumentWindowLink& link) {
    TFormattingCommandContext context{link.Editing().History(), FormatClipboards};
    context.FormatWithoutSelection = Options != nullptr && Options->Edit.FmtWithoutSel;
    // The variable goes both ways: it opens the dialog on the current language and comes back with
    // the choice. A choice left at kUndefinedAttribute changes nothing in the document.
    std::int32_t language = CurrentLanguageCoding(context);
    if (!ChooseLanguage(language, kChooseLangOfferNone, AnsiToQString(GetStr(kStrLanguageCoding)), this)) return;
    if (language != kUndefinedAttribute) SetLanguageCoding(context, language);
}

// The new default is not written into Defaults here but goes through ExecuteEdit with the
// document's history, the same way as the text conversions.
void TMainForm::ChooseDefaultLanguage(TDocumentWindowLink& link) {
    TDefLangForm form(GetLanguageManager(), link.LinkedDocument().Defaults.DefaultLanguageCoding, this);
    if (form.exec() != QDialog::Accepted) return;
    TEditArgs args;
    args.Value = form.Value();
    ExecuteEdit(link.Editing().History(), ecDefaultLanguage, args);
}

// The user picks a language, but only the character set derived from it reaches the edit.
void TMainForm::ChangeFontCharSet(TDocumentWindowLink& link) {
    const TDocument& doc = link.LinkedDocument();
    if (NeedsSelection(doc, kFontCharSetName)) return;
    std::int32_t language = DefaultLanguageId();
    // Both a cancelled dialog and an undefined language end the command here, before the cast to
    // TLocaleId below, because kUndefinedAttribute stands for no language.
    if (!ChooseLanguage(language, kChooseLangConfirmUnchanged, AnsiToQString(GetStr(kStrChangeFontCharSet)), this) ||
        language == kUndefinedAttribute)
        return;
    TEditArgs args = SelectionArgs(doc, ckFontCharSet);
    args.Conversion.TargetCharSet = LocaleCharset(static_cast<TLocaleId>(language), false);
    ExecuteEdit(link.Editing().History(), ecConvertText, args);
}

// The text's own language, when it has one, tells which layout it was typed with.
void TMainForm::ConvertChosenLayouts(TDocumentWindowLink& link) {
    TDocument& doc = link.LinkedDocument();
    if (NeedsSelection(doc, kLayoutsName)) return;
    TLayoutManager& layouts = LayoutManager();
    // A conversion needs one layout to read from and another to write to, so with none or one
    // there is nothing to offer.
    if (layouts.Count() < 2) {
        ShowInformation(GetStr(kStrNeedsTwoLayouts));
        return;
    }
    // When the selection gives no single language, the layout active now is taken as the source
    // instead.
    const std::int32_t language = SelectionCharFormat(doc, doc.Selection)[caLanguage];
    const std::int32_t source = language != kUndefinedAttribute ? layouts.IndexOfLanguage(language) : layouts.Active();
    // The pair is only a proposal built around the source; the dialog may change it, and the text
    // is converted only once the dialog is confirmed.
    TLayoutPair pair = DefaultLayoutPair(layouts, source);
    if (ChooseKeyLayouts(layouts, pair, this)) ConvertSelectionLayouts(link.Editing().History(), layouts, pair);
}

// An item of the layout pairs menu; its tag names the pair.
void TMainForm::ConvertLayoutPair(TDocumentWindowLink& link, std::int32_t tag) {
    if (NeedsSelection(link.LinkedDocument(), kLayoutsName)) return;
    TLayoutManager& layouts = LayoutManager();
    if (layouts.Count() < 2) {
        ShowInformation(GetStr(kStrNeedsTwoLayouts));
        return;
    }
    // The tag is checked against the present layouts before it is taken apart; one that names no
    // valid pair is ignored without a message.
    if (IsLayoutPairTag(layouts, tag))
        ConvertSelectionLayouts(link.Editing().History(), layouts, LayoutPairOfTag(tag));
}

// Commands that need only the document go through onDocument, which turns a method into a routine.
// RunEdit supplies the link when the command runs, so the routine acts on the document of that
// moment and not on the one present at registration.
void TMainForm::RegisterLanguageCommands() {
    const auto onDocument = [this](void (TMainForm::*command)(TDocumentWindowLink&)) {
        // The method pointer is captured by value because the routine outlives this call.
        return [this, command] { RunEdit([this, command](TDocumentWindowLink& link) { (this->*command)(link); }); };
    };
    Manager->SetRoutine(kLanguageCoding, onDocument(&TMainForm::ChooseLanguageCoding));
    Manager->SetRoutine(kDefaultLanguageCoding, onDocument(&TMainForm::ChooseDefaultLanguage));
    Manager->SetRoutine(kChangeFontCharSet, onDocument(&TMainForm::ChangeFontCharSet));
    Manager->SetRoutine(kChooseLayouts, onDocument(&TMainForm::ConvertChosenLayouts));
    // This command needs the tag besides the document, so it cannot use onDocument. An argument
    // that holds no 32-bit integer is ignored.
    Manager->SetRoutine(kConvertLayoutPair, kConvertLayoutPair, [this](std::int32_t, const TCommandArgument& argument) {
        // The tag points into the argument, so the edit has to run before this routine returns.
        if (const auto* tag = std::get_if<std::int32_t>(&argument))
            RunEdit([this, tag](TDocumentWindowLink& link) { ConvertLayoutPair(link, *tag); });
    });
}
