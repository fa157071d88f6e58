/*
 * Moves the options between memory and a settings store, with a function for each section. The
 * functions run in both directions: the Saving flag of TOptionTransfer decides whether a named
 * value is written or read, so its name and default stand in one place. A function opens its
 * section first, and the values that follow go there. Where loading needs more than a plain read,
 * as with folders, counters and the window placement, the function branches on the flag.
 */
#include "shell/option_sections.h"

#include "foundation/file_list.h"
#include "foundation/paths.h"
#include "shell/options_holder.h"

void TOptionTransfer::Section(const std::string& name) { Storage.OpenSection(kOptionsRoot + name); }

// The default matters only for loading; a save writes the value even when it equals the default.
void TOptionTransfer::Bool(const char* name, bool& value, bool defaultValue) {
    if (Saving) Storage.WriteBool(name, value);
    else value = Storage.ReadBool(name, defaultValue);
}

void TOptionTransfer::Int(const char* name, std::int32_t& value, std::int32_t min, std::int32_t defaultValue,
                          std::int32_t max) {
    // The limits are used only for reading. A save writes the value as it stands in memory,
    // without a range check.
    if (Saving) Storage.WriteInteger(name, value);
    else value = Storage.ReadInteger(name, min, max, defaultValue);
}

void TOptionTransfer::Byte(const char* name, std::uint8_t& value, std::int32_t min, std::int32_t defaultValue,
                           std::int32_t max) {
    // The value passes through a wider integer so that Int can do the work. Callers keep the
    // limits within 0 to 255, so that nothing is cut off on the way back; when saving, the value
    // returns unchanged.
    std::int32_t wide = value;
    Int(name, wide, min, defaultValue, max);
    value = static_cast<std::uint8_t>(wide);
}

void TOptionTransfer::String(const char* name, std::string& value, const std::string& defaultValue) {
    if (Saving) Storage.WriteString(name, value);
    else value = Storage.ReadString(name, defaultValue);
}

std::string FolderWithSlash(std::string folder) {
    for (char& c : folder)
        if (c == '\\') c = '/';
    while (folder.size() > 1 && folder.ends_with("//")) folder.pop_back();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

void TransferInternal(TOptionTransfer& t, TOptions& options, std::int32_t formatCount) {
    TInternalOptions& o = options.Internal;
    t.Section("Internal");
    if (t.Saving) {
        // Counts the runs that saved their options, not the starts.
        std::int32_t next = o.RunCount < kIntMax ? o.RunCount + 1 : o.RunCount;
        // The raised count goes out through a local, so the field keeps the loaded number and
        // repeated saves in one run agree: with 7 loaded, each writes 8. At kIntMax the count
        // stays put, since adding 1 would overflow.
        t.Int("RunCount", next, 0, 0, kIntMax);
    } else {
        t.Int("RunCount", o.RunCount, 0, 0, kIntMax);
    }
    t.Int("EditOptions_Tab", o.EditOptionsTab, 0, 0, 6);
    t.Int("PageSetup_Tab", o.PageSetupTab, 0, 0, 1);
    t.Int("ParFmt_Tab", o.ParFmtTab, 0, 0, 1);
    t.Int("FntFmt_Tab", o.FntFmtTab, 0, 0, 1);
    t.Int("StyleListViewKind", o.StyleListViewKind, 0, 0, 1);
    // The filter index starts at 1 and may go one past the number of formats: with 12 formats the
    // range is 1 to 13.
    t.Int("OpenDocDlgFilter", o.OpenDocDlgFilter, 1, 1, formatCount + 1);
    t.Int("OpenPictDlgFilter", o.OpenPictDlgFilter, 1, 1, 13);
    t.Int("SavePictDlgFilter", o.SavePictDlgFilter, 1, 1, 6);
    if (t.Saving) {
        // What is stored is the current folder of the process, not a field of the options. Loading
        // therefore acts outside the options as well: it makes the stored folder the current one.
        std::string current = FolderWithSlash(CurrentFolder());
        t.String("InitDir", current, "");
    } else {
        std::string initDir;
        t.String("InitDir", initDir, CurrentFolder());
        // An empty entry leaves the current folder alone.
        if (!initDir.empty()) SetCurrentFolder(initDir);
    }
    t.Bool("AdviseAtStartUp", o.AdviseAtStartUp, true);
    t.Int("SavePict_Index", o.SavePictIndex, 1, 1, 999);
    // These values are only read here; a save passes them by and leaves the stored entries as they
    // are.
    if (!t.Saving) {
        t.String("InsSymbol_Font", o.InsertSymbol.Font, "Symbol");
        // The default is the value already in memory, so a missing entry leaves the language as it
        // was.
        t.Int("InsSymbol_Lang", o.InsertSymbol.Language, kIntMin, o.InsertSymbol.Language, kIntMax);
        t.Int("InsSymbol_Symbol", o.InsertSymbol.Symbol, 32, 32, 255);
        t.Int("InsSymbol_Tab", o.InsertSymbol.Tab, 0, 0, 1);
    }
    t.Int("Case_Operation", o.CaseOperation, 0, 1, 7);
    // The read lets 0 to 7 through, but only 1 to 5 are kept; a stored 6, for example, becomes 1.
    if (o.CaseOperation < 1 || o.CaseOperation > 5) o.CaseOperation = 1;
    t.Int("DefDateFmt", o.DefDateFmt, 0, 0, 27);
    t.Int("DefTimeFmt", o.DefTimeFmt, 0, 24, 27);
    t.Int("LastDateFmt", o.LastDateFmt, 0, 0, 27);
    t.Int("LastFntScaleFactor", o.LastFntScaleFactor, 1, 200, 1000);
    t.String("PasteSpec_Fmt", o.PasteSpecFormat, "Rich Text Format");
    t.Bool("DocFmtAutodetectPreview", o.DocFmtAutodetectPreview, false);
    t.Bool("ConvertCodingPreview", o.ConvertCodingPreview, true);
    t.Bool("ApplyTemplatePreview", o.ApplyTemplatePreview, true);
    if (!t.Saving) t.Int("ToolbarCmdSet_Switch", o.ToolbarCmdSetSwitch, kIntMin, 1041, kIntMax);
    t.String("LastUsedDocTemplate", o.LastUsedDocTemplate, "");
}

void TransferNewDocParams(TOptionTransfer& t, TOptions& options) {
    t.Section("NewDocParams");
    t.Bool("SpecSymbols", options.NewDocs.SpecSymbols, true);
    t.Bool("Maximize", options.NewDocs.Maximize, true);
}

void TransferGeneral(TOptionTransfer& t, TOptions& options) {
    TGeneralOptions& o = options.General;
    t.Section("General");
    t.Bool("NewDocAtStartUp", o.NewDocAtStartUp, true);
    t.Bool("AlwaysShowTemplWnd", o.AlwaysShowTemplWnd, false);
    t.Bool("NewDocsContNum", o.NewDocsContNum, true);
    // NewDocsContNum has to be transferred before this test, which depends on it. A save writes
    // the index whatever the setting; a load reads it only when numbering continues.
    if (t.Saving || o.NewDocsContNum) {
        t.Int("NewDoc_Index", options.NewDocs.NewDocIndex, 1, 1, 99);
    } else {
        // Numbering starts again: the next new document is Doc01.
        options.NewDocs.NewDocIndex = 1;
        // TransferInternal loads this index too, so on loading it has to run before this function,
        // or the stored number would replace the 1 set here.
        options.Internal.SavePictIndex = 1;
    }
    t.Bool("GlassDlgs", o.GlassDlgs, true);
    t.Bool("MoveToSysTray", o.MoveToSysTray, false);
    t.Bool("DocAliveScroll", o.DocAliveScroll, true);
    t.Bool("MsgBeep", o.MsgBeep, true);
    t.Bool("FullPaths", o.FullPaths, false);
    t.Bool("OfferDocProp", o.OfferDocProp, false);
    // The upper limit comes from the file list, so the setting cannot ask for more files than the
    // list stores.
    t.Int("DocsToKeep", o.DocsToKeep, 0, 10, TFileList::kMaxStored);
    // The default is the present value, so a unit chosen before loading survives when nothing is
    // stored.
    t.Int("Measurements", o.Measurements, 0, o.Measurements, 3);
}

void TransferEdit(TOptionTransfer& t, TOptions& options) {
    TEditOptions& o = options.Edit;
    t.Section("Edit");
    t.Bool("ReplaceSel", o.ReplaceSel, true);
    t.Bool("Drag&Drop", o.DragDrop, true);
    t.Bool("GroupUndo", o.GroupUndo, true);
    t.Bool("UndoAfterSave", o.UndoAfterSave, true);
    t.Bool("FindWordAtCursor", o.FindWordAtCursor, true);
    t.Bool("SelWholeWords", o.SelWholeWords, true);
    t.Bool("StepLikeColumns", o.StepLikeColumns, false);
    t.Bool("WiseCut&Paste", o.WiseCutPaste, true);
    t.Bool("DiscrVerScroll", o.DiscrVerScroll, false);
    t.Bool("FmtWithoutSel", o.FmtWithoutSel, true);
    t.Bool("TreatURLsAsWords", o.TreatURLsAsWords, true);
}

void TransferLoadSave(TOptionTransfer& t, TOptions& options, const std::string& startFolder,
                      const std::string& documentsFolder) {
    TLoadSaveOptions& o = options.LoadSave;
    t.Section("LoadSave");
    t.Bool("ConfirmAutodect", o.ConfirmAutodect, false);
    t.Bool("CmpctFnt&Clr", o.CmpctFntClr, true);
    t.Bool("SuperCmpctSave", o.SuperCmpctSave, false);
    t.Bool("GetFileNameFromDoc", o.GetFileNameFromDoc, true);
    t.Bool("SaveCaretPos", o.SaveCaretPos, false);
    t.Bool("CreateBackup", o.CreateBackup, false);
    t.Int("AutoSave", o.AutoSave, 0, 3, 120);
    t.Bool("UseDocFolder", o.UseDocFolder, false);
    t.String("DocFolder", o.DocFolder, documentsFolder);
    if (t.Saving) return;
    // Two fallbacks meet here: a missing entry has already become the documents folder, while an
    // entry that is present but empty becomes the start folder. The start folder is taken as
    // given; any other name is brought to forward slashes with one at the end.
    o.DocFolder = o.DocFolder.empty() ? startFolder : FolderWithSlash(o.DocFolder);
}

void TransferCalculator(TOptionTransfer& t, TOptions& options) {
    TCalculatorOptions& o = options.Calculator;
    t.Section("HotCalculator");
    t.Bool("Autodetect", o.Autodetect, true);
    t.Bool("Beep", o.Beep, true);
    t.Int("DigitsBeforePoint", o.DigitsBeforePoint, 1, 10, 18);
    t.Int("DigitsAfterPoint", o.DigitsAfterPoint, 1, 6, 18);
    t.Byte("ResHandling", o.ResHandling, 0, 2, 2);
    t.Int("SelectedFunc", o.SelectedFunc, 0, 0, 93);
}

void TransferPageNum(TOptionTransfer& t, TOptions& options) {
    TPageNumOptions& o = options.PageNum;
    // Unchanged page number settings are not written at all, and the stored section stays as it
    // is.
    if (t.Saving && !o.Changed) return;
    t.Section("PageNum");
    t.Bool("ProvideNum", o.ProvideNum, false);
    t.Byte("PageNumPos", o.PageNumPos, 0, 0, 1);
    t.Byte("PageNumAlign", o.PageNumAlign, 0, 1, 4);
    t.Byte("PageNumFmt", o.PageNumFmt, 0, 0, 4);
    t.Int("StartFrom", o.StartFrom, 1, 1, kIntMax);
    t.Int("HideNums", o.HideNums, 0, 0, kIntMax);
    // Freshly loaded values match the store, so the next save has nothing to write until something
    // sets the flag again.
    if (!t.Saving) o.Changed = false;
}

namespace {
// Writes into the section the caller has opened. The mouse mode is left out because the normal
// view and the preview treat it differently.
void TransferViewSet(TOptionTransfer& t, TViewSet& set, const TViewSet& defaults) {
    t.Bool("MarginBorders", set.MarginBorders, defaults.MarginBorders);
    t.Bool("Ruler", set.Ruler, defaults.Ruler);
    t.Byte("ScrollBars", set.ScrollBars, 0, defaults.ScrollBars, 3);
    t.Bool("DocBtnBar", set.DocBtnBar, defaults.DocBtnBar);
    t.Bool("StatusBar", set.StatusBar, defaults.StatusBar);
}

std::string LetterName(const char* prefix, std::size_t index) {
    return prefix + TFileList::EntryValueName(static_cast<std::int32_t>(index));
}

void TransferHistory(TOptionTransfer& t, const char* countName, const char* prefix, std::vector<std::string>& items) {
    constexpr std::int32_t kMaxHistory = 20;
    std::int32_t count = static_cast<std::int32_t>(items.size());
    // The count serves both directions: a save writes the size of the list, and a load replaces it
    // with the stored number, limited to 20.
    t.Int(countName, count, 0, 0, kMaxHistory);
    // With three items, the top one is stored under index 2 and the bottom one under index 0.
    if (t.Saving) {
        // The top item gets the last letter, so that a reload, adding each to the top, restores the order.
        for (std::size_t i = 0; i < items.size(); ++i)
            t.Storage.WriteString(LetterName(prefix, items.size() - 1 - i), items[i]);
        return;
    }
    items.clear();
    // Entries are read from index 0 upwards and each goes to the front, so the last one read ends
    // on top: A, B, C in the store becomes C, B, A.
    for (std::int32_t i = 0; i < count; ++i) {
        std::string item = t.Storage.ReadString(LetterName(prefix, static_cast<std::size_t>(i)), "");
        // A repeated text moves to the top and does not appear twice: reading A, B, A gives A, B.
        std::erase(items, item);
        items.insert(items.begin(), std::move(item));
    }
}
}  // namespace

void TransferPreview(TOptionTransfer& t, TOptionsHolder& holder) {
    TPreviewDefaults& p = holder.PreviewDefaults;
    t.Section("Preview");
    t.Bool("SpecSymbols", p.SpecSymbols, false);
    t.Int("ZoomFactor", p.ZoomFactor, 10, 100, 500);
    t.Byte("ZoomKind", p.ZoomKind, 0, 5, 5);
    // Preview starts from defaults of its own: no margin borders, the vertical scroll bar alone,
    // and mouse mode 3. The normal view takes those of an empty TViewSet.
    const TViewSet defaults{false, true, kScrollBarVertical, true, true, 3};
    TransferViewSet(t, holder.PreviewViewSet, defaults);
    t.Byte("MouseMode", holder.PreviewViewSet.MouseMode, 0, defaults.MouseMode, 3);
}

void TransferView(TOptionTransfer& t, TOptionsHolder& holder) {
    TViewOptions& v = holder.Options.View;
    t.Section("View");
    t.Int("PictDrawing", v.PictDrawing, 0, 0, 2);
    t.Int("MarginImgs", v.MarginImgs, 0, 1, 1);
    t.Int("DocBtnBarAlign", v.DocBtnBarAlign, 1, 2, 4);
    t.Bool("FlatDocBtnBar", v.FlatDocBtnBar, true);
    TransferViewSet(t, holder.NormalViewSet, TViewSet{});
    // The normal view has no special mouse mode.
    holder.NormalViewSet.MouseMode = 0;
    // The field is forced to 0 in both directions, so the entry is written outright and not read
    // back.
    if (t.Saving) t.Storage.WriteInteger("MouseMode", 0);
}

// Limits and defaults follow the screen size. On a screen of 1200 by 900, a window with nothing
// stored starts at 200, 150 and measures 800 by 600. Negative positions are allowed down to one
// full screen to the left or above.
void TransferMainWindow(TOptionTransfer& t, TOptionsHolder& holder) {
    const TOptionsEnvironment& e = holder.Environment();
    const std::int32_t w = e.ScreenWidth, h = e.ScreenHeight;
    TWindowPlacement& p = holder.MainWindow;
    t.Section("Internal\\MainWnd");
    t.Int("State", p.State, 0, kWindowMaximized, 2);
    t.Int("x", p.X, -w, w / 6, w);
    t.Int("y", p.Y, -h, h / 6, h);
    t.Int("cx", p.Cx, 350, 4 * w / 6, w);
    t.Int("cy", p.Cy, 256, 4 * h / 6, h);
    // After loading, the stored placement is only a starting point: StartingPlacement settles the
    // final one from the screen size and the two switches. A save writes the placement untouched.
    if (!t.Saving) p = StartingPlacement(p, w, h, e.RestoredSwitch, e.MaximizedSwitch);
}

// Both histories share one section, so each needs its own count name and prefix to keep the
// entries apart.
void TransferFindReplace(TOptionTransfer& t, TOptionsHolder& holder) {
    t.Section("Internal\\FindReplace");
    TransferHistory(t, "StringsToFind", "Find_", holder.FindHistory);
    TransferHistory(t, "StringsToReplace", "Replace_", holder.ReplaceHistory);
    t.Int("FindTextFlags", holder.FindTextFlags, 0, 0, 255);
}
