/*
 * Takes a snapshot of a document for the status panels. StatusFactsOf copies the page, state and
 * icon flags itself and leaves what depends on the caret's line to ReadCaretLine, which needs the
 * caret's indices to be in range.
 */
#include "shell/status_facts.h"

#include "foundation/locale_info.h"
#include "layout/par_line.h"
#include "model/document.h"
#include "model/measurements.h"

namespace {
void ReadCaretLine(TDocument& doc, TStatusFacts& facts) {
    // A caret outside the paragraphs, or below outside the paragraph's lines, leaves position,
    // unit and language at their defaults.
    if (doc.Caret.ParIndex < 0 || doc.Caret.ParIndex >= doc.ParagraphCount()) return;
    TParagraph& paragraph = doc.GetParagraphs(doc.Caret.ParIndex);
    if (doc.Caret.LineIndex < 0 || doc.Caret.LineIndex >= paragraph.LineCount()) return;
    const TParLine& line = paragraph.GetLines(doc.Caret.LineIndex);
    const TMeasurementsManager& units = MeasurementsManager();
    facts.LineTop = static_cast<double>(units.TwipsToHundredths(doc.LayoutToTwips(line.Top))) / 100.0;
    facts.UnitSuffix = TMeasurementsManager::Suffix(units.Unit());
    // A line that has no page yet reports 0.
    facts.LineOnPage = line.Page ? line.GetLineNrOnPage() : 0;
    // Counted from the line's first character: caret 57 in a line starting at 50 gives 7.
    facts.Column = doc.Caret.CharIndex - line.CharStart;
    const std::int32_t language = paragraph.GetCharFormatAt(doc.Caret.CharIndex)[caLanguage];
    // Language stays unset for text in the system's own language.
    if (language > 0 && static_cast<TLocaleId>(language) != SystemLocaleId())
        facts.Language = LanguageName(static_cast<TLocaleId>(language));
}
}  // namespace

TStatusFacts StatusFactsOf(TDocument& doc, const TStatusInputs& inputs) {
    TStatusFacts facts;
    facts.Document = &doc;
    facts.CaretPage = doc.Caret.PageIndex;
    facts.PageCount = doc.PageCount();
    facts.LayoutInvalid = doc.HasDocState(dsLayoutInvalid);
    facts.Preview = doc.Preview;
    facts.Modified = doc.Modified();
    facts.Overwrite = inputs.Overwrite;
    ReadCaretLine(doc, facts);
    facts.Icons[0] = doc.HasDocState(dsUntitled);
    facts.Icons[1] = inputs.IsTemplate;
    facts.Icons[2] = doc.HasDocState(dsHoldsSafeCopy) && !doc.HasDocState(dsSafeCopyOutdated);
    facts.Icons[3] = doc.HasDocState(dsRestored);
    facts.Icons[4] = doc.Preview;
    return facts;
}
