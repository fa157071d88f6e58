/*
 * Exercises a set of state flags with an undo stack. Set, Clear and SetMany push the earlier value
 * of a flag before changing it, and Pop puts values back, newest first. Include changes a flag
 * without pushing, so it needs no matching Pop.
 */
#include "model/doc_state.h"

#include <gtest/gtest.h>

#include "foundation/errors.h"

TEST(DocState, SetAndClearRestoreThePreviousValue) {
    TDocStateFlags flags;
    flags.Include(dsCaretActive);
    // Still pushes an entry, so callers can pair Set with Pop without first asking whether the
    // flag was on.
    flags.Set(dsCaretActive);     // already set
    flags.Pop(1);
    EXPECT_TRUE(flags.Has(dsCaretActive));
    flags.Clear(dsCaretActive);
    EXPECT_FALSE(flags.Has(dsCaretActive));
    flags.Pop(1);
    EXPECT_TRUE(flags.Has(dsCaretActive));
    EXPECT_EQ(flags.StackSize(), 0u);
}

TEST(DocState, PopRestoresNewestFirst) {
    TDocStateFlags flags;
    flags.Set(dsNoRepaint);
    flags.Clear(dsNoRepaint);
    flags.Set(dsNoRepaint);
    // The three calls saved off, on, off. Two pops restore off and then on.
    flags.Pop(2);  // back to after the first Set
    EXPECT_TRUE(flags.Has(dsNoRepaint));
    flags.Pop(1);
    EXPECT_FALSE(flags.Has(dsNoRepaint));
}

TEST(DocState, SetManyPushesEachMemberInOrder) {
    TDocStateFlags flags;
    flags.Include(dsTyping);
    flags.SetMany(DocStates({dsFreeWindow, dsCreating, dsTyping}));
    EXPECT_EQ(flags.StackSize(), 3u);
    EXPECT_TRUE(flags.Has(dsCreating) && flags.Has(dsTyping) && flags.Has(dsFreeWindow));
    flags.Pop(3);
    EXPECT_EQ(flags.All(), DocStates({dsTyping}));
}

TEST(DocState, PoppingMoreThanPushedChangesNothing) {
    TDocStateFlags flags;
    flags.Set(dsPrinting);
    try {
        // The count is checked before anything is restored, so the one pushed entry survives the
        // error.
        flags.Pop(2);
        FAIL() << "no error";
    } catch (const EGeneralError& e) {
        EXPECT_STREQ(e.what(),
                     "Attempt to pop DocState flag from empty DocStateFlagStack - TDocument.PopDocStateFlags");
    }
    EXPECT_TRUE(flags.Has(dsPrinting));
    EXPECT_EQ(flags.StackSize(), 1u);
    flags.Pop(1);
    EXPECT_THROW(flags.Pop(1), EGeneralError);
    // Popping nothing is allowed even on an empty stack.
    flags.Pop(0);
}

TEST(DocState, NumbersBeyondTheSetAreStoredButRestoreNothing) {
    TDocStateFlags flags;
    flags.Set(60);
    flags.Clear(127);
    EXPECT_EQ(flags.StackSize(), 2u);
    EXPECT_EQ(flags.All(), 0u);
    flags.Pop(2);
    EXPECT_EQ(flags.All(), 0u);
    // Beyond the stored 7 bits a number would come back as another flag.
    EXPECT_THROW(flags.Set(128 + dsCreating), EGeneralError);
    EXPECT_THROW(flags.Set(-1), EGeneralError);
    EXPECT_EQ(flags.StackSize(), 0u);
}
