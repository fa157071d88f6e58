/*
 * Checks that resources are found by name and type together, that their bytes come back unchanged,
 * and that they can be saved to a file. A failed lookup gives empty data, and a failed save gives
 * false. AsText copies the bytes into a string so they can be compared with literals and files.
 */
#include "foundation/resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string AsText(std::span<const std::uint8_t> data) {
    // The length is passed explicitly, so a zero byte in the data would not cut the text short.
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}

}  // namespace

TEST(Resources, TemplatesAreStoredByteForByte) {
    // The raw literals keep the RTF backslashes as they are; an edit to a template has to be
    // repeated here.
    EXPECT_EQ(AsText(LoadResourceData("NORMAL", "DOCTEMPLATE")),
              R"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset0\fprq0 Arial;}}{\stylesheet{\s0\snext0\f0\fs22\nowidctlpar\widctlpar Normal;}{\s1\sbasedon0\snext0\fs28\b\kerning28\keepn\sb240\sa60 Heading 1;}{\s2\sbasedon0\snext0\fs24\b\i\keepn\sb240\sa60 Heading 2;}{\s3\sbasedon0\snext0\fs22\b\keepn\sb240\sa60 Heading 3;}}\margl1440\margr1440\widowctrl\plain\pard\f0\fs22\par})");
    EXPECT_EQ(AsText(LoadResourceData("PLAIN", "DOCTEMPLATE")),
              R"({\rtf1\ansi{\fonttbl{\f0 Courier New;}}{\stylesheet{\s0\f0\fs22\nowidctlpar Normal;}}\margl1440\margr1440\nowidowctrl\f0\fs22\par})");
}

TEST(Resources, LookupNeedsNameAndType) {
    EXPECT_FALSE(LoadResourceData("CREDITS", "CREDITS").empty());
    EXPECT_FALSE(LoadResourceData("StrMsg", "ANSISTRINGTABLE").empty());
    // The name exists, but under another type, so nothing is found. Case counts too, as the next
    // line shows.
    EXPECT_TRUE(LoadResourceData("NORMAL", "CREDITS").empty());
    EXPECT_TRUE(LoadResourceData("normal", "DOCTEMPLATE").empty());
    EXPECT_TRUE(LoadResourceData("", "").empty());
}

TEST(Resources, SaveResourceToFileWritesTheBytes) {
    const std::string path = testing::TempDir() + "resources_test_plain.rtf";
    {
        // The inner scope closes the stream, so the old text is in the file before the save
        // begins.
        std::ofstream old(path);
        old << "an older, longer file that must be replaced entirely";
    }
    ASSERT_TRUE(SaveResourceToFile("PLAIN", "DOCTEMPLATE", path));
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, AsText(LoadResourceData("PLAIN", "DOCTEMPLATE")));

    // Folders that do not exist are not created; the save fails.
    EXPECT_FALSE(SaveResourceToFile("PLAIN", "DOCTEMPLATE", testing::TempDir() + "no/such/folder/plain.rtf"));
    EXPECT_FALSE(SaveResourceToFile("NOSUCH", "DOCTEMPLATE", testing::TempDir() + "resources_test_missing.rtf"));
}
