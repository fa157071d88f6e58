/*
 * Ties command numbers to modal dialogs. A routine fills its dialog from the document or the
 * user's options, runs it, and after confirmation either sends one edit command through the
 * document's history or writes the result into the options. Register installs the routines in the
 * form's command manager; those that need a document go through OnDocument, which gets the
 * document's link from RunEdit. Settings such as the last open tab live in the user's options, so
 * each dialog reopens as it was left.
 */
#include "dialogs/dialog_commands.h"

#include "dialogs/date_time_dialog.h"
#include "dialogs/document_properties_dialog.h"
#include "dialogs/font_format_dialog.h"
#include "dialogs/font_scaling_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/page_numbering_dialog.h"
#include "dialogs/page_settings_dialog.h"
#include "dialogs/par_format_dialog.h"
#include "dialogs/paste_special_dialog.h"
#include "dialogs/picture_dialog.h"
#include "dialogs/style_list_dialog.h"
#include "dialogs/tabs_dialog.h"
#include "editing/change_applier.h"
#include "editing/character_steps.h"
#include "editing/document_editing.h"
#include "editing/edit_dispatcher.h"
#include "editing/formatting_commands.h"
#include "editing/operation_manager.h"
#include "editing/text_commands.h"
#include "foundation/string_table.h"
#include "layout/doc_positions.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/tab_manager.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/options_holder.h"
#include "shell/style_import_sources.h"
#include "tools/clipboard_commands.h"
#include "tools/clipboard_manager.h"

namespace {

constexpr int kStrDocumentSource = 401;

// These numbers are the keys under which the command manager files the routines, so changing one
// detaches its dialog from the command.
enum TDialogCommandId : std::int32_t {
    kDocumentProperties = 240,
    kPageSettings = 260,
    kPageNumbering = 620,
    kOptions = 640,
    kPasteSpecial = 3400,
    kDateAndTime = 3520,
    kParagraph = 9000,
    kTabs = 9280,
    kStyleList = 9300,
    kFont = 12000,
    kFontScaling = 12300,
    kPicture = 15000,
};

// A child of the main window, so that its routines live as long as the window's command manager.
class TDialogCommands : public QObject {
public:
    explicit TDialogCommands(TMainForm& form) : QObject(&form), Form_(form) {}
    void Register();

private:
    // Dereferences the pointer unchecked, so the registered routines test UserOptions() for null
    // before they call a method that uses it. EditProperties does without the options, which lets
    // the form call it directly.
    TOptions& Options() const { return *Form_.UserOptions(); }
    void OnDocument(std::int32_t id, const std::function<void(TDocumentWindowLink&)>& run);
    TFormattingCommandContext Formatting(TDocumentWindowLink& link) const;
    static TSelectionState Selection(TDocumentWindowLink& link);
    static TEditArgs RangeArgs(TDocumentWindowLink& link);

    void Font(TDocumentWindowLink& link);
    void Paragraph(TDocumentWindowLink& link);
    void PageSettings(TDocumentWindowLink& link);
    void Tabs(TDocumentWindowLink& link);
    void Scaling(TDocumentWindowLink& link);
    void Picture(TDocumentWindowLink& link);
    void DateAndTime(TDocumentWindowLink& link);
    void PageNumbering();
    void EditOptions();
    // False when cancelled; a change marks the document modified.
    bool EditProperties(TDocument& doc);
    void StyleList(TDocumentWindowLink& link);
    void PasteSpecial(TDocumentWindowLink& link);

    TMainForm& Form_;
};

// The routine keeps its own copy of `run`, since the argument is gone by the time the command is
// chosen. The options are tested at that moment, not at registration, so options that arrive later
// still count.
void TDialogCommands::OnDocument(std::int32_t id, const std::function<void(TDocumentWindowLink&)>& run) {
    Form_.Commands().SetRoutine(id, [this, run] {
        if (Form_.UserOptions() == nullptr) return;
        Form_.RunEdit(run);
    });
}

void TDialogCommands::Register() {
    OnDocument(kFont, [this](TDocumentWindowLink& link) { Font(link); });
    OnDocument(kParagraph, [this](TDocumentWindowLink& link) { Paragraph(link); });
    OnDocument(kPageSettings, [this](TDocumentWindowLink& link) { PageSettings(link); });
    OnDocument(kTabs, [this](TDocumentWindowLink& link) { Tabs(link); });
    OnDocument(kFontScaling, [this](TDocumentWindowLink& link) { Scaling(link); });
    OnDocument(kPicture, [this](TDocumentWindowLink& link) { Picture(link); });
    OnDocument(kDateAndTime, [this](TDocumentWindowLink& link) { DateAndTime(link); });
    // The confirmed-or-cancelled result matters just to the form's properties editor set below;
    // the command ignores it.
    OnDocument(kDocumentProperties, [this](TDocumentWindowLink& link) { EditProperties(link.LinkedDocument()); });
    Form_.SetPropertiesEditor([this](TDocument& doc) { return EditProperties(doc); });
    OnDocument(kStyleList, [this](TDocumentWindowLink& link) { StyleList(link); });
    // The clipboard commands are registered once the tools exist, later in start-up: Paste
    // Special takes its place after them, from the event loop.
    QMetaObject::invokeMethod(this, [this] {
        // Tested when the queued call runs. Without a clipboard manager the routine is not set,
        // which is what allows PasteSpecial to dereference the manager unchecked. With `this` as
        // context, Qt drops the call if the object is destroyed first.
        if (Form_.ClipboardManager() != nullptr)
            OnDocument(kPasteSpecial, [this](TDocumentWindowLink& link) { PasteSpecial(link); });
    }, Qt::QueuedConnection);
    // Page numbering and options belong to the program, not to one document, so these two routines
    // bypass RunEdit.
    Form_.Commands().SetRoutine(kPageNumbering, [this] {
        if (Form_.UserOptions() != nullptr) PageNumbering();
    });
    Form_.Commands().SetRoutine(kOptions, [this] {
        if (Form_.UserOptions() != nullptr) EditOptions();
    });
}

// Built afresh for each command, so a changed FmtWithoutSel option counts from the next command
// on.
TFormattingCommandContext TDialogCommands::Formatting(TDocumentWindowLink& link) const {
    TFormattingCommandContext context{link.Editing().History(), Form_.FormatClipboardsOf()};
    context.FormatWithoutSelection = Options().Edit.FmtWithoutSel;
    return context;
}

TSelectionState TDialogCommands::Selection(TDocumentWindowLink& link) {
    return link.Editing().History().Context().Applier.Selection();
}

// Gives the edit commands the selection as two positions, each a paragraph and an offset in it.
// The callers ask for it after their dialog has been confirmed.
TEditArgs TDialogCommands::RangeArgs(TDocumentWindowLink& link) {
    const TSelectionState selection = Selection(link);
    TEditArgs args;
    args.From = {selection.StartPar, selection.StartOffset};
    args.To = {selection.EndPar, selection.EndOffset};
    return args;
}

void TDialogCommands::Font(TDocumentWindowLink& link) {
    TFormattingCommandContext context = Formatting(link);
    TFontFormatDialog dialog(CurrentCharacterFormat(context), false, &Form_);
    dialog.SetPageIndex(Options().Internal.FntFmtTab);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    // Stored before the result is looked at, so the tab is remembered after a cancel as well.
    // Paragraph, PageSettings and StyleList do the same with their tab or view.
    Options().Internal.FntFmtTab = dialog.PageIndex();
    if (confirmed) ApplyCharacterFormat(context, dialog.Format());
}

void TDialogCommands::Paragraph(TDocumentWindowLink& link) {
    TFormattingCommandContext context = Formatting(link);
    const TPageParams& page = link.LinkedDocument().PageParams();
    // Page size and tab tables come from the same document whose paragraphs are being formatted.
    TParFormatDialog dialog(CurrentParagraphFormat(context), page.PageWidth, page.PageHeight, false, &Form_,
                            &Form_.FormatClipboardsOf(), &link.LinkedDocument().TabTables());
    dialog.SetPageIndex(Options().Internal.ParFmtTab);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    Options().Internal.ParFmtTab = dialog.PageIndex();
    if (confirmed) ApplyParagraphFormat(context, dialog.Format());
}

void TDialogCommands::PageSettings(TDocumentWindowLink& link) {
    TPageSettingsDialog dialog(link.LinkedDocument().PageParams(), &Form_);
    dialog.SetPageIndex(Options().Internal.PageSetupTab);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    Options().Internal.PageSetupTab = dialog.PageIndex();
    if (!confirmed) return;
    TEditArgs args;
    args.PageParams = dialog.Params();
    ExecuteEdit(link.Editing().History(), ecPageSettings, args);
}

void TDialogCommands::Tabs(TDocumentWindowLink& link) {
    TDocument& doc = link.LinkedDocument();
    TFormattingCommandContext context = Formatting(link);
    const std::int32_t current = CurrentParagraphFormat(context)[paTabTable];
    const std::int32_t interval = doc.TabTables().DefaultTabInterval();
    // Mixed tables show as none; confirming that unchanged leaves each paragraph its own.
    const std::int32_t shown = IsDefinedAttribute(current) ? current : -1;
    TTabsDialog dialog(doc.TabTables(), interval, shown, false, &Form_);
    if (dialog.exec() != QDialog::Accepted) return;
    TEditArgs args = RangeArgs(link);
    // kUndefinedAttribute means "leave as it is". If just the interval was changed, TabTable stays
    // undefined and the paragraphs keep their tables; if neither was changed, no edit is run at
    // all.
    args.TabInterval = dialog.DefaultInterval() != interval ? dialog.DefaultInterval() : kUndefinedAttribute;
    args.TabTable = dialog.TabTable() != shown ? dialog.TabTable() : kUndefinedAttribute;
    if (args.TabInterval == kUndefinedAttribute && args.TabTable == kUndefinedAttribute) return;
    ExecuteEdit(link.Editing().History(), ecFormatTabs, args);
}

void TDialogCommands::Scaling(TDocumentWindowLink& link) {
    TFontScalingDialog dialog(Options().Internal.LastFntScaleFactor, &Form_);
    if (dialog.exec() != QDialog::Accepted) return;
    // The factor is remembered even when it is 100, which then ends the command without an edit.
    Options().Internal.LastFntScaleFactor = dialog.Percent();
    if (dialog.Percent() == 100) return;
    TEditArgs args = RangeArgs(link);
    args.Attribute = caSize;
    // Scaling shares the command that steps an attribute: the percentage travels as an offset from
    // kScaleStepBase, so 150 % is sent as kScaleStepBase + 150.
    args.Step = kScaleStepBase + dialog.Percent();
    ExecuteEdit(link.Editing().History(), ecStepCharAttribute, args);
}

void TDialogCommands::Picture(TDocumentWindowLink& link) {
    TDocument& doc = link.LinkedDocument();
    const TSelectionState selection = Selection(link);
    // The object at the start of the selection supplies the dialog's values, while the edit gets
    // the whole selected range. A negative id means there is no object at that place, and then no
    // dialog opens.
    const std::int32_t id = ObjectAt(doc, TDocPosition{.ParIndex = selection.StartPar, .CharIndex = selection.StartOffset});
    const TDocObject* object = id < 0 ? nullptr : doc.Objects().ObjectById(id);
    if (object == nullptr) return;
    TPictureDialog dialog({object->Width, object->Height, object->ScaleX, object->ScaleY}, &Form_);
    if (dialog.exec() != QDialog::Accepted) return;
    TEditArgs args = RangeArgs(link);
    args.ObjectSize = dialog.Values();
    ExecuteEdit(link.Editing().History(), ecFormatPicture, args);
}

void TDialogCommands::DateAndTime(TDocumentWindowLink& link) {
    TInternalOptions& internal = Options().Internal;
    // Read once and used for both the list and the inserted text, so the user gets exactly what
    // the row showed, however long the dialog stays open.
    const TDateTimeValue now = LocalNow();
    TDateTimeDialog dialog({internal.LastDateFmt, internal.DefDateFmt, internal.DefTimeFmt}, now, &Form_);
    if (dialog.exec() != QDialog::Accepted) return;
    const TDateTimeChoice choice = dialog.Choice();
    // All three values are stored after confirmation, so defaults set with the dialog's buttons
    // are dropped on cancel.
    internal.LastDateFmt = choice.Format;
    internal.DefDateFmt = choice.DefaultDate;
    internal.DefTimeFmt = choice.DefaultTime;
    TTextCommandContext context{link.Editing().History()};
    context.ReplaceSelection = Options().Edit.ReplaceSel;
    // The index needs no further check: Choice() returns a list row or 0, and the list has one row
    // per format.
    const char* format = kDateTimeFormats[static_cast<std::size_t>(choice.Format)];
    TypeText(context, FormatDateTime(format, now, EnglishDateTimeLocale()));
}

// The numbers show on every page of every document: each is laid out and painted anew.
void TDialogCommands::PageNumbering() {
    TPageNumberingDialog dialog(Options().PageNum, &Form_);
    if (dialog.exec() != QDialog::Accepted) return;
    Options().PageNum = dialog.Options();
    // Has to follow the assignment above, which overwrites the whole structure, this flag
    // included.
    Options().PageNum.Changed = true;
    if (TOptionsHolder* holder = Form_.UserOptionsHolder()) holder->Apply();
    for (TDocumentWindowLink* link : Form_.Links()) {
        TDocument& doc = link->LinkedDocument();
        // The document gets its own parameters back, so no value changes; the call is made for the
        // new layout it brings about.
        doc.SetPageParams(doc.PageParams(), true);
        link->Refresh();
    }
}

// The options are saved at exit, not here; what changed takes effect at once.
void TDialogCommands::EditOptions() {
    TOptionsHolder* holder = Form_.UserOptionsHolder();
    TOptionsDialog dialog(Options(), holder, &Form_);
    if (dialog.exec() != QDialog::Accepted) return;
    // Options() returns a reference, so this writes into the form's own options, and it must come
    // before Apply() below. Without a holder the values are stored but not applied here.
    Options() = dialog.Options();
    if (holder == nullptr) return;
    Form_.ViewSettingChanged();
    holder->Apply();
    Form_.RequestUpdate();
}

bool TDialogCommands::EditProperties(TDocument& doc) {
    TDocumentPropertiesDialog dialog(doc.Info.Properties, &Form_);
    if (dialog.exec() != QDialog::Accepted) return false;
    const TDocumentProperties properties = dialog.Properties();
    // Confirming without a change still returns true, since false is kept for cancel, but the
    // document is not marked modified.
    if (properties == doc.Info.Properties) return true;
    doc.Info.Properties = properties;
    doc.SetModified(true);
    return true;
}

// One operation: the new list in place, then the style Apply chose for the selected paragraphs.
void TDialogCommands::StyleList(TDocumentWindowLink& link) {
    TDocument& doc = link.LinkedDocument();
    TFormattingCommandContext context = Formatting(link);
    const std::int32_t current = CurrentParagraphFormat(context)[paStyle];
    TStyleListDialog dialog(doc.Styles(), IsDefinedAttribute(current) ? current : -1,
                            Options().Internal.StyleListViewKind, &Form_);
    // Declared outside the callback because the sources it returns are pointers to the style lists
    // of these documents, which must still exist when the callback has returned.
    TStyleImportSources read;
    dialog.ImportSources = [this, &doc, &read] {
        std::vector<TStyleSource> sources;
        // With a dispatcher the sources come from StyleImportSources alone; otherwise the other
        // open documents serve.
        if (TDocDispatcher* dispatcher = Form_.DocDispatcher()) {
            read = StyleImportSources(*dispatcher, doc);
            for (const TStyleImportSource& source : read.Sources)
                sources.push_back({source.Label, &source.Doc->Styles()});
            return sources;
        }
        for (TDocumentWindowLink* other : Form_.Links()) {
            const TDocument& source = other->LinkedDocument();
            if (&source == &doc) continue;
            // Keeps what follows the last slash. Without a slash find_last_of gives npos, and npos
            // + 1 wraps to 0, so the whole name is kept.
            const std::string name = source.FileName.substr(source.FileName.find_last_of('/') + 1);
            sources.push_back({FmtStr(kStrDocumentSource, name), &source.Styles()});
        }
        return sources;
    };
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    Options().Internal.StyleListViewKind = dialog.ViewKind();
    if (!confirmed) return;
    // args.StyleList will point to this local, so it has to live until ExecuteEdit returns.
    TFormatStyleListInfo info = dialog.TakeInfo();
    TEditArgs args = RangeArgs(link);
    // A new list is sent with the whole info, including any style to apply, so that both make one
    // edit. With the list unchanged just the style is applied, and with no style chosen either,
    // nothing is run.
    if (info.NewList != nullptr) {
        args.StyleList = &info;
        ExecuteEdit(link.Editing().History(), ecApplyStyleList, args);
    } else if (info.ApplyStyle >= 0) {
        args.Value = info.ApplyStyle;
        args.Flags = 1;
        ExecuteEdit(link.Editing().History(), ecApplyStyle, args);
    }
}

// The choice is remembered by its name: a format's number is not kept between sessions.
void TDialogCommands::PasteSpecial(TDocumentWindowLink& link) {
    TClipboardManager& clipboard = *Form_.ClipboardManager();
    // The stored name is looked up among the current formats. If none bears it, cfNone remains and
    // the dialog starts without a remembered format.
    TClipboardFormat last = cfNone;
    for (TClipboardFormat format : PasteSpecialFormats())
        if (FormatDisplayName(format) == Options().Internal.PasteSpecFormat) last = format;
    // The choices are passed as a function, so the dialog asks the clipboard itself instead of
    // getting a list made beforehand.
    TPasteSpecialDialog dialog([&clipboard] { return clipboard.PasteSpecialChoices(); }, last, &Form_);
    if (dialog.exec() != QDialog::Accepted || dialog.Format() == cfNone) return;
    Options().Internal.PasteSpecFormat = FormatDisplayName(dialog.Format());
    TClipboardCommandContext context{&link.Editing().History(), clipboard};
    context.WiseCutAndPaste = Options().Edit.WiseCutPaste;
    context.ReplaceSelection = Options().Edit.ReplaceSel;
    context.SpecialFormat = dialog.Format();
    RunClipboardCommand(context, ccPasteSpecial);
}

}  // namespace

// The object is not deleted here: the form is its QObject parent and destroys it.
void RegisterDialogCommands(TMainForm& form) { (new TDialogCommands(form))->Register(); }
