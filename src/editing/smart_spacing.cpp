/*
 * Repairs the spaces around one position. SmartSpacing classes the characters on either side, then
 * inserts a missing space or deletes the surplus ones in the run around the position. The result
 * tells the caller how many spaces went on each side or whether one came in.
 */
#include "editing/smart_spacing.h"

#include "editing/change_summary.h"
#include "editing/insert_delete_operation.h"
#include "editing/operation.h"
#include "foundation/char_classes.h"
#include "model/document.h"

namespace {

// Classes of the characters around a position: 0 space, 1 wants no space
// after it (opening brackets, operators), 2 wants no space before it
// (closing brackets, punctuation), 3 a word character.
enum TSpacingClass : int { scSpace = 0, scOpening = 1, scClosing = 2, scWord = 3 };

int ClassBefore(const TFlexibleString& plain, std::int32_t at) {
    // The paragraph's start counts as an opening character, so spaces right after it are surplus.
    if (at <= 0) return scOpening;
    const std::uint8_t c = plain[at - 1];
    if (c == ' ') return scSpace;
    // The two tables are asked in the opposite order in ClassAfter. A character in both counts as
    // opening here and as closing there, and so wants no space on either side.
    if (CharClasses().NoSpaceAfter[c]) return scOpening;
    if (CharClasses().NoSpaceBefore[c]) return scClosing;
    return scWord;
}

int ClassAfter(const TFlexibleString& plain, std::int32_t at) {
    if (at >= plain.Length() - 1) return scClosing;  // the paragraph end mark
    const std::uint8_t c = plain[at];
    if (c == ' ') return scSpace;
    if (CharClasses().NoSpaceBefore[c]) return scClosing;
    if (CharClasses().NoSpaceAfter[c]) return scOpening;
    return scWord;
}

bool WouldTouch(int before, int after) {
    return (before == scClosing || before == scWord) && (after == scOpening || after == scWord);
}

}  // namespace

TSpacingResult SmartSpacing(TEditContext& context, TOperation* operation, TChangeSummary& summary, TEditPosition at) {
    TSpacingResult result;
    TDocument& doc = context.Doc;
    if (at.Par >= doc.ParagraphCount()) return result;
    const TFlexibleString plain = doc.GetParagraphs(at.Par).PlainText();
    if (WouldTouch(ClassBefore(plain, at.Offset), ClassAfter(plain, at.Offset))) {
        TFlexibleString space;
        space.AppendByte(' ');
        PerformStep(operation, TInsertDeleteOperation::Insert(context, at.Par, at.Offset, std::move(space), true),
                    summary);
        result.Inserted = 1;
        return result;
    }
    // Neither class function answers scSpace at the paragraph's edges, so both loops end there.
    std::int32_t before = 0, after = 0;
    while (ClassBefore(plain, at.Offset - before) == scSpace) ++before;
    while (ClassAfter(plain, at.Offset + after) == scSpace) ++after;
    // One space is kept where the text beyond the run would touch. For two words with two spaces
    // between them and the position in the middle, before and after are 1; before drops to 0 and
    // one space is deleted.
    if (WouldTouch(ClassBefore(plain, at.Offset - before), ClassAfter(plain, at.Offset + after))) {
        if (before >= 1)
            --before;
        else
            --after;
    }
    if (before + after < 1) return result;
    DeleteRange(context, operation, summary, {at.Par, at.Offset - before}, {at.Par, at.Offset + after}, 0);
    result.RemovedBefore = before;
    result.RemovedAfter = after;
    return result;
}
