#pragma once
// Every user option in one record, copied whole between the options holder and
// the Options dialog. The defaults here are what a first start gets.
#include <cstdint>
#include <string>

#include "model/color_scheme.h"

struct TInsertSymbolFormState {
    std::string Font = "Symbol";
    std::int32_t Language = 0;
    std::int32_t Symbol = 32;
    std::int32_t Tab = 0;
};

struct TInternalOptions {
    std::int32_t RunCount = 0;
    std::int32_t EditOptionsTab = 0;
    std::int32_t PageSetupTab = 0;
    std::int32_t ParFmtTab = 0;
    std::int32_t FntFmtTab = 0;
    std::int32_t StyleListViewKind = 0;
    std::int32_t OpenDocDlgFilter = 1;
    std::int32_t OpenPictDlgFilter = 1;
    std::int32_t SavePictDlgFilter = 1;
    std::string StartFolder;  // current at start, with a trailing '/'
    bool AdviseAtStartUp = true;
    std::int32_t SavePictIndex = 1;
    TInsertSymbolFormState InsertSymbol;
    std::int32_t CaseOperation = 1;
    std::int32_t DefDateFmt = 0;
    std::int32_t DefTimeFmt = 24;
    std::int32_t LastDateFmt = 0;
    std::int32_t LastFntScaleFactor = 200;
    // A clipboard format's number differs between sessions; its name does not.
    std::string PasteSpecFormat = "Rich Text Format";
    bool DocFmtAutodetectPreview = false;
    bool ConvertCodingPreview = true;
    bool ApplyTemplatePreview = true;
    std::int32_t ToolbarCmdSetSwitch = 1041;
    std::string LastUsedDocTemplate;
};

struct TNewDocOptions {
    bool SpecSymbols = true;
    bool Maximize = true;
    std::int32_t NewDocIndex = 1;
};

struct TDefaultDocTemplates {
    std::int32_t NewDocFormat = 0;  // set only by the Options dialog, never stored
};

struct TGeneralOptions {
    bool NewDocAtStartUp = true;
    bool AlwaysShowTemplWnd = false;
    bool NewDocsContNum = true;
    bool GlassDlgs = true;
    bool MoveToSysTray = false;
    bool DocAliveScroll = true;
    bool MsgBeep = true;
    bool FullPaths = false;
    bool OfferDocProp = false;
    std::int32_t DocsToKeep = 10;
    std::int32_t Measurements = 0;
    TDefaultDocTemplates Templates;
};

// Bits of ScrollBars.
inline constexpr std::uint8_t kScrollBarHorizontal = 1;
inline constexpr std::uint8_t kScrollBarVertical = 2;

struct TViewSet {
    bool MarginBorders = true;
    bool Ruler = true;
    std::uint8_t ScrollBars = kScrollBarHorizontal | kScrollBarVertical;
    bool DocBtnBar = true;
    bool StatusBar = true;
    std::uint8_t MouseMode = 0;  // 0 normal, 1 Easy Hand, 2 Format By Template, 3 Magnifying Glass
    bool operator==(const TViewSet&) const = default;
};

struct TViewOptions {
    std::int32_t PictDrawing = 0;  // 0 normal, 1 on idle, 2 placeholders
    std::int32_t MarginImgs = 1;   // 0 rectangles, 1 bitmaps
    // The settings in force: a copy of the view set of the active document's mode.
    bool MarginBorders = true;
    bool Ruler = true;
    std::uint8_t ScrollBars = kScrollBarHorizontal | kScrollBarVertical;
    bool DocBtnBar = true;
    std::int32_t DocBtnBarAlign = 2;  // 1 top, 2 bottom, 3 left, 4 right
    bool FlatDocBtnBar = true;
    bool StatusBar = true;
    bool HideAll = false;  // always off at start-up
};

struct TEditOptions {
    bool ReplaceSel = true;
    bool DragDrop = true;
    bool GroupUndo = true;
    bool UndoAfterSave = true;
    bool FindWordAtCursor = true;
    bool SelWholeWords = true;
    bool StepLikeColumns = false;
    bool WiseCutPaste = true;
    bool DiscrVerScroll = false;
    bool FmtWithoutSel = true;
    bool TreatURLsAsWords = true;
};

struct TLoadSaveOptions {
    bool ConfirmAutodect = false;
    bool CmpctFntClr = true;
    bool SuperCmpctSave = false;
    bool GetFileNameFromDoc = true;
    bool SaveCaretPos = false;
    bool CreateBackup = false;
    std::int32_t AutoSave = 3;  // minutes between safe copies; 0 = off
    bool UseDocFolder = false;
    std::string DocFolder;  // with a trailing '/'
};

struct TCalculatorOptions {
    bool Autodetect = true;
    bool Beep = true;
    std::int32_t DigitsBeforePoint = 10;
    std::int32_t DigitsAfterPoint = 6;
    std::uint8_t ResHandling = 2;  // 0 clipboard, 1 after the expression, 2 replace it
    std::int32_t SelectedFunc = 0;
};

struct TPageNumOptions {
    bool ProvideNum = false;
    std::uint8_t PageNumPos = 0;
    std::uint8_t PageNumAlign = 1;
    std::uint8_t PageNumFmt = 0;
    std::int32_t StartFrom = 1;
    std::int32_t HideNums = 0;
    bool Changed = false;  // set by the page numbering dialog; only then are they saved
};

struct TOptions {
    TInternalOptions Internal;
    TNewDocOptions NewDocs;
    TGeneralOptions General;
    TViewOptions View;
    TEditOptions Edit;
    TLoadSaveOptions LoadSave;
    TCalculatorOptions Calculator;
    TPageNumOptions PageNum;
    TColorScheme Colors;
};

struct TPreviewDefaults {
    bool SpecSymbols = false;
    std::int32_t ZoomFactor = 100;
    std::uint8_t ZoomKind = 5;
};
