#pragma once
// The three attribute sets of an insertion (before the point, of the inserted
// text, after the point), kept in the document's edit state, and the font and
// language the inserted text takes from the input locale.
#include <cstdint>
#include <functional>
#include <optional>

#include "model/char_format.h"

class TDocument;
struct TEditContext;

struct TInputLocale {
    std::uint32_t Lcid = 0;
    std::int32_t AnsiCodePage = 1252;
};

// Where the locales come from; the platform layer installs its own.
struct TInputLocaleSources {
    std::function<std::optional<TInputLocale>()> Clipboard;  // the pasted text's locale, if it carries one
    std::function<TInputLocale()> System;
    std::function<TInputLocale()> Keyboard;
    // The registered font of the same family as `font` with `charSet`.
    std::function<std::int32_t(std::int32_t font, std::int32_t charSet)> FontWithCharSet;
};
void SetInputLocaleSources(TInputLocaleSources sources);
const TInputLocaleSources& InputLocaleSources();

// Gives `format` the language and font character set of the current input
// locale, unless the document keeps the insert font.
void ApplyInputLocale(const TDocument& doc, TCharFormatingState& format);

// Fills the document's Before, Inserted and After for an insertion at the
// position, of the selection when `selectionMeant`, else of the caret.
void PrepareInsertionAttributes(TEditContext& context, std::int32_t par, std::int32_t offset, bool selectionMeant);
