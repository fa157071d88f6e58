/*
 * Holds the user's options in memory and moves them between a settings store, the engine and the
 * windows. Load and WriteTo run the same Transfer functions on this holder, and the flag given to
 * TOptionTransfer decides whether values are read or written. Load finishes by handing colours and
 * drawing options to the engine, and Apply repeats that after an edit before it calls the
 * listeners. Save commits a full write to the registry, while ExportToIni writes just the sections
 * of the option record.
 */
#include "shell/options_holder.h"

#include "foundation/careful_ini_file.h"
#include "foundation/careful_registry.h"
#include "foundation/paths.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_folders.h"
#include "foundation/user_interface.h"
#include "formats/open_save_shell.h"
#include "layout/draw_options.h"
#include "model/color_manager.h"
#include "shell/option_sections.h"
#include "shell/recent_files.h"

namespace {
void ReportSaveError() { ShowError(GetStr(kStrErrorSavingOptions)); }

// The sections that hold the record itself, in the order both directions use.
void TransferRecord(TOptionTransfer& t, TOptions& options, const TOptionsEnvironment& environment,
                    const std::string& startFolder, const std::string& documentsFolder) {
    // Of the parameters, only the Internal section uses the format count, and only the LoadSave
    // section uses the two folders.
    TransferInternal(t, options, environment.FormatCount);
    TransferNewDocParams(t, options);
    TransferGeneral(t, options);
    TransferEdit(t, options);
    TransferLoadSave(t, options, startFolder, documentsFolder);
    TransferCalculator(t, options);
    TransferPageNum(t, options);
}
}  // namespace

// The parameter is moved from here, so the body must read Environment_ and not environment.
TOptionsHolder::TOptionsHolder(TOptionsEnvironment environment) : Environment_(std::move(environment)) {
    // Defaults that depend on the machine replace the ones in the record; Measurements becomes 0
    // for a metric locale and 1 otherwise.
    Options.General.Measurements = Environment_.MetricLocale ? 0 : 1;
    Options.Internal.InsertSymbol.Language = Environment_.SystemLanguage;
    MainWindow = DefaultWindowPlacement(Environment_.ScreenWidth, Environment_.ScreenHeight);
    // Must come before the next line, which builds the default DocFolder from this value.
    if (Environment_.DocumentsFolder.empty()) Environment_.DocumentsFolder = SpecialFolderPath(TSpecialFolder::Documents);
    Options.LoadSave.DocFolder = FolderWithSlash(Environment_.DocumentsFolder);
}

// The order of the steps matters: some sections use values that earlier ones have read, and the
// drawing options are collected from several sections, so they come last.
void TOptionsHolder::Load(TSettingsStorage& storage, TRecentFiles* lists) {
    TOptionTransfer t(storage, false);
    // Relative names of the command line are resolved against the folder current
    // at start, whatever folder the options make current.
    Options.Internal.StartFolder = FolderWithSlash(CurrentFolder());
    TransferInternal(t, Options, Environment_.FormatCount);
    // Remembered straight after reading because WriteTo puts it back before each write, so every
    // save of a run starts from the same number.
    LoadedRunCount_ = Options.Internal.RunCount;
    TransferNewDocParams(t, Options);
    TransferPreview(t, *this);
    TransferMainWindow(t, *this);
    TransferFindReplace(t, *this);
    TransferGeneral(t, Options);
    // General has to be read first, since DocsToKeep limits how many entries the lists load.
    if (lists != nullptr) lists->Load(storage, kOptionsRoot, Options.General.DocsToKeep);
    TransferView(t, *this);
    // Only after TransferView does NormalViewSet hold the stored values; this copies them into
    // Options.View, the settings in force.
    ApplyViewSet(NormalViewSet);
    TransferEdit(t, Options);
    TransferLoadSave(t, Options, Options.Internal.StartFolder, FolderWithSlash(Environment_.DocumentsFolder));
    TransferCalculator(t, Options);
    TransferPageNum(t, Options);
    // The colours start from the standard scheme on each load, replacing whatever Options.Colors
    // held before.
    Options.Colors = TColorManager::StandardScheme();
    ColorManager().ApplyUserScheme(Options.Colors);
    // DrawOptionsNow reads View, Edit and PageNum, so this has to follow all three sections.
    SetDrawOptions(DrawOptionsNow());
}

// Not const: the transfer functions take their values by non-const reference in both directions,
// and the run count is reset here.
void TOptionsHolder::WriteTo(TSettingsStorage& storage, const TRecentFiles* lists) {
    TOptionTransfer t(storage, true);
    // A second save in one run (the session's end, then the exit) writes the same count.
    Options.Internal.RunCount = LoadedRunCount_;
    TransferInternal(t, Options, Environment_.FormatCount);
    TransferNewDocParams(t, Options);
    TransferPreview(t, *this);
    TransferMainWindow(t, *this);
    if (lists != nullptr) lists->Save(storage, kOptionsRoot);
    TransferFindReplace(t, *this);
    TransferGeneral(t, Options);
    TransferView(t, *this);
    TransferEdit(t, Options);
    TransferLoadSave(t, Options, Options.Internal.StartFolder, Environment_.DocumentsFolder);
    TransferCalculator(t, Options);
    TransferPageNum(t, Options);
}

bool TOptionsHolder::Save(TCarefullRegistry& registry, const TRecentFiles* lists) {
    WriteTo(registry, lists);
    // WriteTo reports nothing itself; the result of the registry's Save alone decides between true
    // and the error message.
    if (registry.Save().Ok) return true;
    ReportSaveError();
    return false;
}

// The given options are copied because the transfer functions need a modifiable record, so neither
// the caller's record nor the holder's own is changed. StartFolder still comes from the holder,
// not from the given options. View sets, window placement, histories and recent lists are not
// transferred here.
bool TOptionsHolder::ExportToIni(const TOptions& options, const std::string& fileName) {
    TCarefullIniFile file(fileName, true);
    TOptionTransfer t(file, true);
    TOptions copy = options;
    TransferRecord(t, copy, Environment_, Options.Internal.StartFolder, Environment_.DocumentsFolder);
    if (file.Close().Ok) return true;
    ReportSaveError();
    return false;
}

void TOptionsHolder::ApplyViewSet(const TViewSet& set) {
    TViewOptions& v = Options.View;
    v.MarginBorders = set.MarginBorders;
    v.Ruler = set.Ruler;
    v.ScrollBars = set.ScrollBars;
    v.DocBtnBar = set.DocBtnBar;
    v.StatusBar = set.StatusBar;
    // The mouse mode has no field in TViewOptions, so it goes to its owner instead. Both callbacks
    // must be set, otherwise the mode is skipped; an equal mode causes no switch.
    if (CurrentMouseMode && SwitchMouseMode && CurrentMouseMode() != set.MouseMode) SwitchMouseMode(set.MouseMode);
}

// The engine gets its colours and drawing options before any listener runs, so a listener that
// redraws already sees the new values. Listeners run in the order they were added and must not add
// to or remove from ApplyListeners meanwhile, as that would invalidate the loop.
void TOptionsHolder::Apply() {
    ColorManager().ApplyUserScheme(Options.Colors);
    SetDrawOptions(DrawOptionsNow());
    if (Lists != nullptr) Lists->TrimAll(Options.General.DocsToKeep);
    for (const auto& listener : ApplyListeners) listener();
}

// Gathers settings that the record spreads over LoadSave, Edit and General; a new option for the
// open and save driver has to be copied here too.
TOpenSaveOptions TOptionsHolder::OpenSaveOptions() const {
    TOpenSaveOptions o;
    o.CreateBackup = Options.LoadSave.CreateBackup;
    o.ConfirmAutodect = Options.LoadSave.ConfirmAutodect;
    o.SaveCaretPos = Options.LoadSave.SaveCaretPos;
    o.UndoAfterSave = Options.Edit.UndoAfterSave;
    o.OfferDocProp = Options.General.OfferDocProp;
    o.GetFileNameFromDoc = Options.LoadSave.GetFileNameFromDoc;
    o.UseDocFolder = Options.LoadSave.UseDocFolder;
    o.DocFolder = Options.LoadSave.DocFolder;
    return o;
}

// Builds a fresh set from the current record; it changes nothing by itself, and its callers pass
// the result to SetDrawOptions.
TDrawOptions TOptionsHolder::DrawOptionsNow() const {
    TDrawOptions d;
    d.MarginImgs = Options.View.MarginImgs;
    d.PictDrawing = Options.View.PictDrawing;
    d.MarginBorders = Options.View.MarginBorders;
    d.StepLikeColumns = Options.Edit.StepLikeColumns;
    d.ProvideNum = Options.PageNum.ProvideNum;
    d.PageNumPos = Options.PageNum.PageNumPos;
    d.PageNumAlign = Options.PageNum.PageNumAlign;
    d.PageNumFmt = Options.PageNum.PageNumFmt;
    d.StartFrom = Options.PageNum.StartFrom;
    d.HideNums = Options.PageNum.HideNums;
    return d;
}
