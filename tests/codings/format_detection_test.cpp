/*
 * Runs format detection over short byte samples and compares the description the catalog gives for
 * the detected format. For each case, a coding manager is built for the code page, the catalog is
 * built on that manager, and the same catalog both guides the detection and names its result.
 */
#include "formats/format_detection.h"

#include <gtest/gtest.h>

#include <string>

#include "codings/coding_format_catalog.h"

namespace {

TEST(FormatDetection, CodingsOfTheCodePage) {
    // The first input is two adjacent literals because a hex escape takes in all hex digits after
    // it: \x87 followed directly by "a" would be read as one escape.
    struct Case {
        int codePage;
        std::string input;
        std::string format;
    } cases[] = {
        {1252, "Le caf\x82 est tr\x8As bon, \x85 la fran\x87" "aise.", "DOS Latin 1 (850)"},
        {1251, "\xD0\xD2\xC9\xD7\xC5\xD4 \xCD\xC9\xD2", "KOI8-R"},
        {1252, "caf\xC3\xA9", "UTF-8 Text"},
        {1252, "plain", "ANSI Plain Text"},
        {1252, "{\\rtf1 x}", "Rich Text Format"},
        {1252, "{\\rtf", "ANSI Plain Text"},
    };
    for (const Case& c : cases) {
        TCodingManager manager(LoadCodingsDescription(c.codePage), c.codePage);
        TCodingFormatCatalog catalog(manager);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.input.data());
        // The sample length is also passed as the total size, so the bytes stand for a complete
        // file.
        const int format = DetectFormat(catalog, {bytes, c.input.size()}, std::int64_t(c.input.size()));
        EXPECT_EQ(catalog.Description(format), c.format) << c.input;
    }
}

}  // namespace
