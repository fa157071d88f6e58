#pragma once
// The character and paragraph formatting commands of the menus, hot keys and
// toolbars, on the document's selection: each reads the selection's common
// format, builds its change record and runs one edit.
#include <cstdint>

#include "model/char_format.h"
#include "model/tab_table.h"

class TOperationManager;

// The font and paragraph formats copied for pasting elsewhere; they live as long as the program.
struct TFormatClipboards {
    TCharFormatingState Char = TCharFormatingState::Undefined();
    bool CharFilled = false;
    TParFormatingState Par = TParFormatingState::Undefined();
    TTabTable Tabs;
    bool ParFilled = false;
};

enum TFormattingCommandId : int {
    fcCopyAllFormatting = 3510,
    fcPasteAllFormatting = 3511,
    fcCopyParagraphFormat = 9020,
    fcPasteParagraphFormat = 9040,
    fcAlignLeft = 9080,
    fcAlignJustify = 9083,
    fcIncreaseLeftIndent = 9100,
    fcDecreaseLeftIndent = 9120,
    fcIncreaseOutdent = 9140,
    fcDecreaseOutdent = 9160,
    fcSingleSpacing = 9180,
    fcOneAndHalfSpacing = 9200,
    fcDoubleSpacing = 9220,
    fcSpaceBefore = 9240,
    fcSpaceAfter = 9243,
    fcSpaceBeforeAndAfter = 9246,
    fcResetParagraphFormat = 9260,
    fcUpdateStyle = 9310,
    fcBullets = 9320,
    fcCopyFontFormat = 12020,
    fcPasteFontFormat = 12040,
    fcBold = 12120,
    fcItalic = 12140,
    fcUnderline = 12160,
    fcStrikethrough = 12170,
    fcSuperscript = 12180,
    fcSubscript = 12200,
    fcShrinkFont = 12220,
    fcGrowFont = 12240,
    fcPreviousStandardSize = 12260,
    fcNextStandardSize = 12280,
    fcResetFontFormat = 12320,
    fcCompressText = 12340,
    fcExpandText = 12360,
    fcOffsetUp = 12380,
    fcOffsetDown = 12400,
};

struct TFormattingCommandContext {
    TOperationManager& History;
    TFormatClipboards& Clipboards;
    // "Format Without Selection": with the caret inside a word, character commands format the word.
    bool FormatWithoutSelection = false;
};

bool IsFormattingCommand(int id);
// Paste commands need their clipboards filled; the others are always available.
bool IsFormattingCommandEnabled(const TFormattingCommandContext& context, int id);
// Runs command `id`: true when it changed the document or filled a format clipboard.
bool RunFormattingCommand(TFormattingCommandContext& context, int id);

// The dialog commands: the common formats of what a command would format, and
// their records applied with what equals the current values left out.
TCharFormatingState CurrentCharacterFormat(TFormattingCommandContext& context);
TParFormatingState CurrentParagraphFormat(TFormattingCommandContext& context);
bool ApplyCharacterFormat(TFormattingCommandContext& context, const TCharFormatingState& changes);
bool ApplyParagraphFormat(TFormattingCommandContext& context, const TParFormatingState& changes);
// The language coding of the characters the character commands format; undefined when mixed.
std::int32_t CurrentLanguageCoding(TFormattingCommandContext& context);
// Gives those characters the language coding; true when that changed the document.
bool SetLanguageCoding(TFormattingCommandContext& context, std::int32_t language);
