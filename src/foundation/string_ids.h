#pragma once
// Ids of the string table that code keeps in constants. A test checks each one,
// and every literal id in a GetStr(N) or FmtStr(N, ...) call, against the built
// table, so an id held anywhere else escapes it: keep them here, one a line in
// the form `inline constexpr int kStr... = <id>;`.

inline constexpr int kStrApplicationTitle = 100;   // "Solvanta 1.0"
inline constexpr int kStrOutOfMemory = 200;        // "Out Of Memory"
inline constexpr int kStrExceptionReport = 430;    // "Exception:||%s"
inline constexpr int kStrOpenDocumentException = 440;  // "Exception with message||\"%s\"||raised while opening document \"%s\""
inline constexpr int kStrDocumentType = 3520;          // "Solvanta Document"
inline constexpr int kStrToolbarSettingsType = 3523;   // "Solvanta Toolbar Settings"
inline constexpr int kStrCustomCodingsType = 3524;     // "Solvanta Custom Codings"

// Fonts, colours, units and page sizes.
inline constexpr int kStrFontNameBlank = 2540;          // "Font name cannot be blank"
inline constexpr int kStrFontAbsent = 2560;             // "The "%s" Font is absent from the System Font List. ..."
inline constexpr int kStrPaletteColorNames = 3060;      // "Auto", then the 16 palette colours
inline constexpr int kStrPredefinedSchemeCount = 3100;  // "17"
inline constexpr int kStrPredefinedSchemes = 3120;      // "Standard_" and the other schemes
inline constexpr int kStrColorRoleNames = 3200;         // "Auto Text" .. "Custom Dialog Text Border"
inline constexpr int kStrUnitSuffixCm = 3400;           // " cm"; inches, points, picas follow every 20
inline constexpr int kStrPercentSuffix = 3480;          // "%"
inline constexpr int kStrPageSizeCount = 3600;          // "34"
inline constexpr int kStrPageSizes = 3620;              // "12240;15840;1;Letter, ..." .. "-1;-1;0;custom"

// Embedded objects.
inline constexpr int kStrPicture = 1100;           // "Picture"
inline constexpr int kStrOLEObject = 1120;         // "OLE Object"
inline constexpr int kStrObjectScaling = 1300;     // "Scaling: %d%% on width, %d%% on height"
inline constexpr int kStrErrorReadingFile = 230;   // "Error reading file "%s""
inline constexpr int kStrErrorWritingFile = 250;   // "Error writing file "%s""
inline constexpr int kStrOpenException = 440;      // "Exception with message||"%s"||raised while opening document "%s""

// Opening and saving documents.
inline constexpr int kStrCannotOpenFile = 210;          // "Cannot open file "%s""
inline constexpr int kStrFileInUseMakeCopy = 220;       // "File "%s" is used by another program. Make a copy?"
inline constexpr int kStrCannotCreateFile = 240;        // "Cannot create file "%s""
inline constexpr int kStrNotValidInFormat = 260;        // "File "%s" is not a valid file in format "%s". ..."
inline constexpr int kStrFormattingWillBeLost = 300;    // "Document "%s" contains formatting which will be lost ..."
inline constexpr int kStrCannotSaveInFormat = 310;      // "Solvanta currently does not support saving documents in format "%s". ..."
inline constexpr int kStrOpenedWithDataLoss = 320;      // "Document "%s" probably was opened with some data losses ..."
inline constexpr int kStrCannotOverwriteOpen = 340;     // "You cannot overwrite open documents. ..."
inline constexpr int kStrLoadingDocument = 480;         // "Loading Document "%s" ..."
inline constexpr int kStrSavingDocument = 490;          // "Saving Document "%s" ..."
inline constexpr int kStrErrorMakingCopy = 520;         // "Error making a copy of file "%s""
inline constexpr int kStrFileInUse = 540;               // "File "%s" is used by another program"
inline constexpr int kStrEditedElsewhere = 560;         // "Document "%s" has been edited by another application. ..."
inline constexpr int kStrOpenedReadOnly = 600;          // "Document "%s" was opened as read-only"
inline constexpr int kStrAutosavingDocument = 700;      // "Autosaving document "%s" ..."
inline constexpr int kStrSaveDocumentAs = 720;          // "Save Document As..."
inline constexpr int kStrSaveSelectionAs = 740;         // "Save Selection As..."
inline constexpr int kStrErrorCreatingBackup = 800;     // "Error creating backup file (%s) for document "%s". ..."
inline constexpr int kStrNoFormatWriter = 3881;         // "No writer for format "%s" is available"
inline constexpr int kStrNoFormatReader = 3882;         // "No reader for format "%s" is available"
inline constexpr int kStrProtectedDocument = 3897;      // "The document "%s" is encrypted or protected by a password ..."

// Files of formats that cannot be read, refused rather than opened as text.
inline constexpr int kStrRefusedPdf = 7600;             // "%s is a PDF document, which Solvanta cannot open"
inline constexpr int kStrRefusedPostScript = 7601;      // "%s is a PostScript document, ..."
inline constexpr int kStrRefusedZip = 7604;             // "%s is a ZIP archive, ..."
inline constexpr int kStrRefusedWordPerfect = 7605;     // "%s is a WordPerfect document, ..."
inline constexpr int kStrRefusedProgram = 7606;         // "%s is a program, ..."
inline constexpr int kStrRefusedCompoundFile = 7607;    // "%s is a Microsoft Office document (a compound file), ..."
inline constexpr int kStrRefusedWrite = 7608;           // "%s is a Windows Write document, ..."
inline constexpr int kStrBinaryAsText = 7610;           // "%s holds binary data ... Open it as text, read-only?"

// Pictures opened as documents.
inline constexpr int kStrErrorOpeningPicture = 280;     // "Error opening picture "%s". This error might be caused ..."

// Options, the document dispatcher, safe copies and message boxes.
inline constexpr int kStrDocumentAlreadyOpen = 290;     // "Document "%s" is already open"
inline constexpr int kStrTooManyDocuments = 355;        // "Too many open documents. Cannot open new document"
inline constexpr int kStrNormalTemplate = 420;          // "Normal.rtf"
inline constexpr int kStrPlainTemplate = 421;           // "Plain.rtf"
inline constexpr int kStrCaptionCopy = 500;             // "%s (copy)"
inline constexpr int kStrCaptionReadOnly = 580;         // "%s (read-only)"
inline constexpr int kStrSafeCopiesFound = 640;         // "Solvanta has found Safe Copies (%d). Restore documents?"
inline constexpr int kStrCaptionRestored = 660;         // "%s (restored)"
inline constexpr int kStrErrorSavingOptions = 820;      // "Error saving options"
inline constexpr int kStrApplyButton = 960;             // "Apply"
inline constexpr int kStrDocumentOpened = 1260;         // ""%s": %d character(s). Elapsed time: %d sec. %d msec."
inline constexpr int kStrSensitiveOperationFailed = 3780;  // "Exception with message||"%s"||raised while executing sensitive operation. ..."
inline constexpr int kStrOfferEmergencySave = 3800;     // "Document "%s" has been modified. Solvanta could try to save ..."
inline constexpr int kStrEmergencySavingName = 3820;    // "%s_Emergency saving"
inline constexpr int kStrInvalidValue = 6080;           // "%s has invalid value"
inline constexpr int kStrValueOutOfRange = 6100;        // "%s value must be in range [%s, %s]"
inline constexpr int kStrMessageBoxButtons = 47100;     // "&Yes", "&No", "OK", ... in button order
inline constexpr int kStrMessageBoxTitles = 47120;      // "Warning", "Error", "Information", "Confirm"
// Commands, menus and the main window.
inline constexpr int kStrPageOfPages = 1200;            // "Page %d (%d)"
inline constexpr int kStrCaretPosition = 1220;          // "At %f%s  Line %d  Col %d"
inline constexpr int kStrCursorPositionHint = 1240;     // "Cursor position"
inline constexpr int kStrModified = 1320;               // "Modified"
inline constexpr int kStrInsertMode = 1340;             // "Insert"; 1341 "Overwrite"
inline constexpr int kStrInsertModeHint = 1380;         // "Insert/Overwrite mode (double click to toggle value)"
inline constexpr int kStrLanguageHint = 1400;           // "Current Language Coding (double click to change)"
inline constexpr int kStrStatusIconHints = 1420;        // "Newly created document" .. "Encrypted"
inline constexpr int kStrHintWithKey = 2500;            // "%s (%s)"
inline constexpr int kStrUnknownCommand = 2800;         // "Unknown command"
inline constexpr int kStrNoOperationToUndo = 3700;      // "No operation to undo"
inline constexpr int kStrNoOperationToRedo = 3720;      // "No operation to redo"
inline constexpr int kStrVersion = 50000;               // "Version: %s"
