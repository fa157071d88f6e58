/*
 * Checks the style list: deleting with renumbering, bounds checks, copying, lookups and the search
 * for derived styles. Styles refer to each other by index through BaseStyle and NextStyle, with -1
 * for none, and each also holds its own index in its paragraph format. Removing one style
 * therefore means correcting the others, and most of the table rows deal with that. AddStyle gives
 * indexes in call order, and Rows flattens a list for comparison.
 */
#include "model/style_list.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"
#include "style_builder.h"

namespace {

// [Normal, A (base 0), B (base 1), C (base 2, next 2)]
void FillChain(TStyleList& list) {
    AddStyle(list, "Normal", -1, 0);
    AddStyle(list, "A", 0, 0);
    AddStyle(list, "B", 1, 0);
    AddStyle(list, "C", 2, 2);
}

struct DeleteCase {
    const char* what;
    // A plain function pointer, so FillChain and lambdas without captures both fit.
    void (*fill)(TStyleList&);
    std::int32_t deleted;
    std::vector<TStyleRow> after;
};

// Two corrections meet here: references to the deleted index are redirected, those above it drop
// by one. Deleting B (2) gives C B's base 1, and C's next style, which was B's index, falls back
// to 0. Deleting A (1) turns C's base and next from 2 into 1. Deleting 0 leaves A without a base,
// and the next styles of 0 in A and B become their own new indexes 0 and 1.
const DeleteCase kDeletes[] = {
    {"children take the base, next falls back to 0", FillChain, 2,
     {{"Normal", -1, 0}, {"A", 0, 0}, {"C", 1, 0}}},
    {"indexes above move down", FillChain, 1,
     {{"Normal", -1, 0}, {"B", 0, 0}, {"C", 1, 1}}},
    {"a next style of 0 becomes the style itself when 0 goes", FillChain, 0,
     {{"A", -1, 0}, {"B", 0, 1}, {"C", 1, 1}}},
    {"a base above the deleted style moves down for its children too",
     [](TStyleList& l) {
         AddStyle(l, "Normal", -1, 0);
         // Child takes over Parent's base 3, which then has to drop to 2 because Root moves down
         // as well.
         AddStyle(l, "Child", 2, 1);
         AddStyle(l, "Parent", 3, 2);
         AddStyle(l, "Root", -1, 3);
     },
     2, {{"Normal", -1, 0}, {"Child", 2, 1}, {"Root", -1, 2}}},
    {"a style based on itself leaves no base behind",
     [](TStyleList& l) {
         AddStyle(l, "Normal", -1, 0);
         // Child would inherit base 1, the very style being deleted, so it ends with -1.
         AddStyle(l, "Self", 1, 1);
         AddStyle(l, "Child", 1, 2);
     },
     1, {{"Normal", -1, 0}, {"Child", -1, 1}}},
};

}  // namespace

TEST(StyleList, DeleteRenumbers) {
    for (const auto& c : kDeletes) {
        TStyleList list(nullptr, nullptr);
        c.fill(list);
        list.Delete(c.deleted);
        // Rows marks a style whose stored index differs from its position, so the renumbering of
        // paStyle is compared too.
        EXPECT_EQ(Rows(list), c.after) << c.what;
    }
}

TEST(StyleList, CheckedAccess) {
    TStyleList list(nullptr, nullptr);
    FillChain(list);
    for (const std::int32_t i : {-1, 4}) {
        try {
            list.GetStyles(i);
            // Reached when no exception came; without it a missing bounds check would pass
            // unnoticed.
            ADD_FAILURE() << i;
        } catch (const EGeneralError& e) {
            EXPECT_EQ(e.what(), IndexErrorText("Style", i, 4, "TStyleList", "GetStyles"));
        }
    }
    EXPECT_THROW(list.Delete(4), EGeneralError);
    EXPECT_EQ(list.Count(), 4);
}

TEST(StyleList, AddAndAssign) {
    TStyleList list(nullptr, nullptr);
    FillChain(list);
    list.GetStyles(1).EditTag = 7;
    list.GetStyles(1).HotKey = kShortCutCtrl | 'A';
    TStyleList copy(nullptr, nullptr);
    // Must be gone afterwards: Assign replaces the contents and does not append.
    AddStyle(copy, "gone");
    copy.Assign(list);
    EXPECT_EQ(Rows(copy), Rows(list));
    const TStyle& a = copy.GetStyles(1);
    // The copies belong to the new list. The hot key is copied, while the edit tag starts again at
    // -1.
    EXPECT_EQ(a.Owner, &copy);
    EXPECT_EQ(a.EditTag, -1);
    EXPECT_EQ(a.HotKey, kShortCutCtrl | 'A');
    // Counts the fixed size of the styles and the list; text held outside the objects is not
    // included.
    EXPECT_EQ(list.MemorySize(), 4 * sizeof(TStyle) + sizeof(TStyleList));
}

TEST(StyleList, Lookups) {
    TStyleList list(nullptr, nullptr);
    FillChain(list);
    // Same name as style 1 but for case. Names compare without case and the last match wins, so
    // both spellings lead to 4.
    AddStyle(list, "a", 3);
    list.GetStyles(0).HotKey = kShortCutCtrl | kShortCutShift | 'N';
    list.GetStyles(2).HotKey = kShortCutCtrl | kShortCutShift | 'N';
    list.GetStyles(3).InternalName = "internal";
    struct Case { const char* name; std::int32_t byName, byInternal; };
    const Case cases[] = {{"A", 4, 4}, {"normal", 0, 0}, {"C", 3, -1}, {"INTERNAL", -1, 3}, {"", -1, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(list.IndexOfName(c.name), c.byName) << c.name;
        EXPECT_EQ(list.IndexOfInternalName(c.name), c.byInternal) << c.name;
    }
    EXPECT_EQ(list.IndexOfHotKey(kShortCutCtrl | kShortCutShift | 'N'), 2);
    EXPECT_TRUE(list.HotKeyUsed(kShortCutCtrl | kShortCutShift | 'N'));
    EXPECT_EQ(list.IndexOfHotKey(0), 4);  // the last style without one
    // Zero means no hot key. IndexOfHotKey still matches it literally, so ask HotKeyUsed whether a
    // key is taken.
    EXPECT_FALSE(list.HotKeyUsed(0));
    const auto names = list.GetNames();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names[3], (std::pair<std::string, std::int32_t>{"C", 3}));
}

TEST(StyleList, Derived) {
    TStyleList list(nullptr, nullptr);
    FillChain(list);
    AddStyle(list, "D", 1);
    std::vector<std::int32_t> direct, all;
    // B and D name style 1 as their base; C joins in the second call because it is based on B.
    list.Derived(1, direct, false);
    list.Derived(1, all, true);
    EXPECT_EQ(direct, (std::vector<std::int32_t>{2, 4}));
    EXPECT_EQ(all, (std::vector<std::int32_t>{2, 3, 4}));
    // Bases in a circle, as a damaged file may hold them.
    list.GetStyles(1).BaseStyle = 3;
    // The chain now runs 1, 3, 2, 1. The search must stop on coming back to the start, and must
    // not list style 1 as derived from itself.
    std::vector<std::int32_t> circle;
    list.Derived(1, circle, true);
    EXPECT_EQ(circle, (std::vector<std::int32_t>{2, 3, 4}));
}
