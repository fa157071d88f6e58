/*
 * Checks the shared language list: its primary language range, its case-insensitive order by name,
 * and lookup by identifier, which gives an index into that list or -1.
 */
#include "codings/language_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string s) {
    // Taking the character as unsigned char matters, since tolower has undefined behaviour for
    // negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

TEST(LanguageManager, ListsTheNamedSublanguagesOfPrimaries2To54SortedByName) {
    const std::vector<TLanguageEntry>& languages = GetLanguageManager().Languages();
    ASSERT_GT(languages.size(), 50u);
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // The low ten bits hold the primary language: 1033 gives 9, while 1031 and 3079 both give
        // 7.
        const std::int32_t primary = languages[i].Language & 1023;
        EXPECT_GE(primary, 2) << languages[i].Name;  // Arabic (primary 1) is never listed
        EXPECT_LE(primary, 54) << languages[i].Name;
        EXPECT_FALSE(languages[i].Name.empty());
        if (i > 0) {
            EXPECT_LE(Lower(languages[i - 1].Name), Lower(languages[i].Name));
        }
    }
    const TLanguageManager& manager = GetLanguageManager();
    for (const std::int32_t id : {1033, 2057, 1049, 1031, 3079})
        ASSERT_GE(manager.IndexOf(id), 0) << id;
    EXPECT_EQ(languages[manager.IndexOf(1049)].Name, "Russian (Russia)");
    // 1025 & 1023 is 1, below the listed range, so the lookup finds nothing.
    EXPECT_EQ(manager.IndexOf(1025), -1);
    EXPECT_EQ(manager.IndexOf(kNoLanguageEntry), -1);
}

}  // namespace
