// Random steps on a small document, then undo back to the start and redo to
// the end: both must give the documents byte for byte. The seed and the
// number of scripts come from SOLVANTA_PROPERTY_SEED and SOLVANTA_PROPERTY_SCRIPTS.
#include <gtest/gtest.h>

#include <random>

#include "editing/editing_fixture.h"
#include "editing/format_paragraphs_operation.h"
#include "editing/format_text_operation.h"
#include "editing/fragment_stream.h"
#include "editing/insert_delete_operation.h"
#include "editing/move_text_operation.h"
#include "editing/sort_pars_operation.h"
#include "editing_property/property_env.h"

namespace {

// Every position is drawn from the document as it stands, so a point holds only until the next
// step changes the text. The order of the draws is part of what a seed means: adding, dropping or
// swapping one gives all later steps new values.
class RandomSteps : public EditingTest {
protected:
    // Gives 0 to n - 1, so n must be at least 1; an empty range is undefined for the distribution.
    std::int32_t Pick(std::int32_t n) { return std::uniform_int_distribution<std::int32_t>(0, n - 1)(Random); }
    // The offset stops at PlainLength() - 1, so a point is never behind the paragraph's last
    // position.
    TTextPoint Point() {
        const std::int32_t par = Pick(Doc.ParagraphCount());
        return {par, Pick(Doc.GetParagraphs(par).PlainLength())};
    }
    static bool Before(const TTextPoint& a, const TTextPoint& b) {
        return a.Par != b.Par ? a.Par < b.Par : a.Offset < b.Offset;
    }
    void Order(TTextPoint& a, TTextPoint& b) {
        if (Before(b, a)) std::swap(a, b);
    }
    // Returns the step for the caller to perform, or null when the draw gives none or the sort has
    // been handed the operation itself.
    std::unique_ptr<TSubOperation> RandomStep(TOperation& operation, TChangeSummary& summary) {
        TTextPoint a = Point(), b = Point();
        Order(a, b);
        switch (Pick(6)) {
        case 0: {
            // Half of the inserts carry a paragraph end, so the stream is either "w" or "w", a
            // break and "v", which also splits the paragraph it lands in.
            TFlexibleString stream = TextBytes("w");
            stream.AppendTag(caBold, Pick(2));
            if (Pick(2) == 0) {
                stream.AppendTag(tkSpecialChar, scParagraphEnd);
                TFragmentWriter(stream).EndParagraph(DefaultParFormat(), Pick(2) == 0);
                stream.AppendData("v", 1);
            }
            return TInsertDeleteOperation::Insert(Context(), a.Par, a.Offset, stream, true);
        }
        case 1:
            // Only the very last position of the document, taken alone, is turned away: with a
            // last paragraph of plain length 4, both points at offset 3.
            if (b.Offset == Doc.GetParagraphs(b.Par).PlainLength() - 1 && b.Par + 1 == Doc.ParagraphCount() && a == b)
                return nullptr;
            return TInsertDeleteOperation::Remove(Context(), a.Par, a.Offset, b.Par, b.Offset, true);
        case 2: {
            TCharFormatingState format = TCharFormatingState::Undefined();
            // The right side is evaluated first, so the value is drawn before the attribute's
            // index. All other attributes stay undefined.
            format[Pick(kCharAttributeCount)] = Pick(40);
            return std::make_unique<TFormatTextOperation>(Context(), a.Par, a.Offset, b.Par, b.Offset, format);
        }
        case 3: {
            TParFormatingState format = TParFormatingState::Undefined();
            format[Pick(kParAttributeCount)] = Pick(3000) - 1500;
            return std::make_unique<TFormatParagraphsOperation>(Context(), a.Par, b.Par, format);
        }
        case 4: {
            const TTextPoint d = Point();
            // A target strictly inside the moved range gives no step; one equal to a or b is still
            // tried.
            if (!Before(d, a) && Before(a, d) && Before(d, b)) return nullptr;
            return std::make_unique<TMoveTextOperation>(Context(), a, b, d);
        }
        default:
            SortParagraphs(&operation, Context(), a.Par, b.Par, Pick(2) == 0, summary);
            return nullptr;
        }
    }

    std::mt19937 Random;
};

TEST_F(RandomSteps, UndoAllAndRedoAllRestoreTheDocuments) {
    const unsigned seed = EnvOr("SOLVANTA_PROPERTY_SEED", 20240611);
    const unsigned scripts = EnvOr("SOLVANTA_PROPERTY_SCRIPTS", 40);
    for (unsigned script = 0; script < scripts; ++script) {
        // Seeding anew for each script lets one be repeated alone: script 7 of seed 20240611 draws
        // the same numbers as script 0 of seed 20240618.
        Random.seed(seed + script);
        SCOPED_TRACE("seed " + std::to_string(seed + script));
        TFlexibleString tagged = TextBytes("ab");
        tagged.AppendTag(caSize, 0x1D1E);
        tagged.AppendData("cd", 2);
        SetTexts({"one two", "three", "four five six"});
        Doc.GetParagraphs(1).SetContent(tagged);
        Doc.GetParagraphs(1).AppendTag(tkSpecialChar, scParagraphEnd);
        // The history must be empty before the image is taken, or the later UndoAll would go back
        // past it.
        History.UndoAll();
        History.ClearRedo();
        const TDocumentImage original = ImageOf(Doc);
        for (int n = 0; n < 12; ++n) {
            auto operation = History.NewOperation(0);
            TChangeSummary summary;
            if (auto step = RandomStep(*operation, summary)) PerformStep(operation.get(), std::move(step), summary);
            // The operation is added even when no step was made, so undo and redo also pass over
            // empty ones.
            History.AddOperation(std::move(operation));
        }
        const TDocumentImage edited = ImageOf(Doc);
        History.UndoAll();
        ASSERT_EQ(ImageOf(Doc), original);
        History.RedoAll();
        ASSERT_EQ(ImageOf(Doc), edited);
        History.UndoAll();
        History.ClearRedo();
    }
}

}  // namespace
