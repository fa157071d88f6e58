/*
 * Runs FormatResourceText over tables of formats and arguments, once for conversions it must fill
 * and once for those it must refuse with EGeneralError. Each conversion takes one kind of
 * argument: an integer is not accepted for %f.
 */
#include "foundation/text_format.h"

#include "foundation/errors.h"

#include <gtest/gtest.h>

#include <vector>

// In the refusal test text is not a result but the reason for the refusal, shown when a case
// fails.
struct FormatCase { const char* format; std::vector<TFormatArg> args; const char* text; };

TEST(TextFormat, FillsConversionsInOrder) {
    const std::string name = "Report.rtf";
    // %f gives two decimals. -0.125 is exact in binary and so a true tie, which goes to the even
    // digit: -0.12, not -0.13. Inserted text is not scanned again, so an argument "%d" stays as it
    // is.
    const FormatCase cases[] = {
        {"plain", {}, "plain"},
        {"%s", {TFormatArg(name)}, "Report.rtf"},
        {"File %s, page %d", {TFormatArg("a.rtf"), TFormatArg(12)}, "File a.rtf, page 12"},
        {"%d%%", {TFormatArg(-40)}, "-40%"},
        {"%f", {TFormatArg(2.5)}, "2.50"},
        {"%f", {TFormatArg(-0.125)}, "-0.12"},
        {"%f cm", {TFormatArg(1234.5678f)}, "1234.57 cm"},
        {"%d", {TFormatArg(std::int64_t{9000000000})}, "9000000000"},
        {"value: %g", {TFormatArg(2.5)}, "value: 2.5"},
        {"%g", {TFormatArg(1001.0)}, "1001"},
        {"%g", {TFormatArg(-0.1)}, "-0.1"},
        {"%g", {TFormatArg(1e20)}, "1e+20"},
        {"%%s stays", {}, "%s stays"},
        {"%s", {TFormatArg("%d")}, "%d"},
        {"surplus ignored: %d", {TFormatArg(1), TFormatArg(2)}, "surplus ignored: 1"},
        {"||%s||", {TFormatArg(std::string_view("x"))}, "||x||"},
    };
    for (const FormatCase& c : cases) EXPECT_EQ(FormatResourceText(c.format, c.args), c.text) << c.format;
}

TEST(TextFormat, RefusesWhatItCannotFill) {
    const FormatCase cases[] = {
        {"%s", {}, "missing argument"},
        {"%d", {TFormatArg("text")}, "string for %d"},
        {"%s", {TFormatArg(3)}, "integer for %s"},
        {"%f", {TFormatArg(3)}, "integer for %f"},
        {"%g", {TFormatArg("1")}, "string for %g"},
        {"%x", {TFormatArg(3)}, "unknown conversion"},
        {"%5d", {TFormatArg(3)}, "width"},
        {"100 %", {}, "lone percent at the end"},
    };
    for (const FormatCase& c : cases) EXPECT_THROW(FormatResourceText(c.format, c.args), EGeneralError) << c.text;
}
