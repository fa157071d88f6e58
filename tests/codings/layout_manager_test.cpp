/*
 * Exercises keyboard layouts from configuration to use. Configured names become a list of layouts,
 * characters are mapped from one layout to another, and the text of a keyboard configuration file
 * is parsed into the names such a list is built from.
 */
#include "codings/layout_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/errors.h"

namespace {

std::u32string Converted(const std::u32string& text, const TLayout& source, const TLayout& destination) {
    std::u32string out;
    for (const char32_t c : text) out += ConvertLayoutChar(c, source, destination);
    return out;
}

TEST(LayoutManager, TextTypedInTheWrongLayoutIsRetyped) {
    const TLayoutManager layouts(std::vector<TConfiguredLayout>{{"ru", ""}});
    // Only "ru" is configured, yet there are two layouts: the US one is added and comes first.
    ASSERT_EQ(layouts.Count(), 2);
    const TLayout& us = layouts.GetLayouts(0);
    const TLayout& ru = layouts.GetLayouts(1);
    EXPECT_EQ(us.Language, 1033);
    EXPECT_EQ(ru.Language, 1049);
    EXPECT_EQ(Converted(U"ghbdtn", us, ru), U"привет");
    EXPECT_EQ(Converted(U"Ghbdtn", us, ru), U"Привет");
    EXPECT_EQ(Converted(U"руддщ", ru, us), U"hello");
    // A character the source layout has no key for stays.
    EXPECT_EQ(ConvertLayoutChar(U'€', us, ru), U'€');
}

TEST(LayoutManager, ListOrderPreviousAndLanguages) {
    TLayoutManager layouts(std::vector<TConfiguredLayout>{{"de", ""}, {"us", ""}, {"nosuchlayout", ""}});
    // The unknown name is dropped without an error, leaving "de" at 0 and "us" at 1.
    ASSERT_EQ(layouts.Count(), 2);
    EXPECT_EQ(layouts.GetLayouts(0).Layout, "de");
    EXPECT_EQ(layouts.PreviousOf(0), 1);
    EXPECT_EQ(layouts.IndexOfLanguage(1031), 0);
    layouts.Activate(1);
    // Neither layout is Russian (1049), so the answer is 1, the layout just activated.
    EXPECT_EQ(layouts.IndexOfLanguage(1049), 1);
    EXPECT_THROW(layouts.GetLayouts(2), EGeneralError);
}

TEST(LayoutManager, KeyboardConfigurationFile) {
    const std::string text = "XKBMODEL=\"pc105\"\nXKBLAYOUT=\"us,ru\"\nXKBVARIANT=\",phonetic\"\nXKBOPTIONS=\"\"\n";
    const std::vector<TConfiguredLayout> layouts = ParseKeyboardConfiguration(text);
    ASSERT_EQ(layouts.size(), 2u);
    // Variants pair with layouts by position; the empty entry before the comma belongs to "us".
    EXPECT_EQ(layouts[1], (TConfiguredLayout{"ru", "phonetic"}));
    EXPECT_TRUE(ParseKeyboardConfiguration("").empty());
}

}  // namespace
