/*
 * Checks FormatDateTime against literal results for constant date and time values, so the current
 * time plays no part. One table runs through kDateTimeFormats with a single value, and a second
 * tries format letters, quotes and twelve-hour markers in small formats. The last two tests change
 * a copy of the English locale to show which parts of the output it decides.
 */
#include "foundation/date_time_format.h"

#include <gtest/gtest.h>

namespace {
// An hour of 14 tells 14:07 from 02:07 PM, and the single-digit day, month, minute and second show
// whether a zero is put in front.
const TDateTimeValue kAfternoon{2024, 3, 5, 14, 7, 9, 45};  // a Tuesday

// The 28 formats, in their order, for kAfternoon in the English locale.
const char* const kFormatted[28] = {
    "05/03/24",
    "05/03/2024",
    "Tue, 05 March 2024",
    "Tuesday, 05 March 2024",
    "Tuesday, March 5, 2024",
    "05 March, 2024",
    "March 05, 2024",
    "05-Mar-24",
    "March, 24",
    "Mar-24",
    "3/5/2024 2:07 PM",
    "3/5/2024 2:07:09 PM",
    "Tuesday, March 5, 2024 2:07 PM",
    "Tuesday, March 5, 2024 2:07:09 PM",
    "05-Mar-24 2:07 PM",
    "05-Mar-24 2:07:09 PM",
    "Tuesday, March 5, 2024 02:07 PM",
    "Tuesday, March 5, 2024 02:07:09 PM",
    "05-Mar-24 02:07 PM",
    "05-Mar-24 02:07:09 PM",
    "Tuesday, 05 March 2024 14:07",
    "Tuesday, 05 March 2024 02:07 PM",
    "Tuesday, 05 March 2024 14:07:09",
    "Tuesday, 05 March 2024 02:07:09 PM",
    "02:07 PM",
    "02:07:09 PM",
    "2:07 PM",
    "2:07:09 PM",
};
}  // namespace

TEST(DateTimeFormat, TheOfferedFormats) {
    // The loop is bounded by kDateTimeFormats, so kFormatted must keep one entry per format in the
    // same order; a longer format list would read past its end.
    for (std::size_t i = 0; i < kDateTimeFormats.size(); ++i)
        EXPECT_EQ(FormatDateTime(kDateTimeFormats[i], kAfternoon, EnglishDateTimeLocale()), kFormatted[i])
            << i << " " << kDateTimeFormats[i];
}

TEST(DateTimeFormat, LettersAndMarkers) {
    struct Case { const char* format; TDateTimeValue value; const char* text; };
    // Hours 0 and 12 are the edges of the twelve-hour clock: both print as 12, with am for
    // midnight and pm for noon.
    const TDateTimeValue midnight{1999, 12, 31, 0, 0, 0, 0};
    const TDateTimeValue noon{2000, 1, 2, 12, 30, 5, 7};
    // An empty format acts as c, and at midnight both leave the time out. An unclosed quote runs
    // to the end of the format, and letters without a meaning, such as x and q, are copied.
    const Case cases[] = {
        {"c", midnight, "12/31/1999"},
        {"", midnight, "12/31/1999"},
        {"h:nn am/pm", midnight, "12:00 am"},
        {"h:nn AM/PM", noon, "12:30 PM"},
        {"h a/p", noon, "12 p"},
        {"h A/P", midnight, "12 A"},
        {"h ampm", noon, "12 PM"},
        {"hh 'h' nn", noon, "12 h 30"},
        {"\"dd mm\" d m", noon, "dd mm 2 1"},
        {"hh:mm", noon, "12:30"},        // m after h is the minute
        {"hh mm", noon, "12 30"},
        {"mm hh", noon, "01 12"},
        {"s.zzz z", noon, "5.007 7"},
        {"yy yyyy y", TDateTimeValue{2005, 6, 7}, "05 2005 05"},
        {"h:nn am/pm h:nn", TDateTimeValue{2005, 6, 7, 15, 4}, "3:04 pm 15:04"},  // only the h before the marker
        {"'open quote", noon, "open quote"},
        {"x q", noon, "x q"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatDateTime(c.format, c.value, EnglishDateTimeLocale()), c.text) << c.format;
}

TEST(DateTimeFormat, SeparatorsComeFromTheLocale) {
    TDateTimeLocale german = EnglishDateTimeLocale();
    german.DateSeparator = ".";
    german.TimeSeparator = ".";
    // The slashes here are placeholders too: ddddd expands to this format, and each slash then
    // becomes the date separator, giving 05.03.2024.
    german.ShortDateFormat = "dd/mm/yyyy";
    EXPECT_EQ(FormatDateTime("dd/mm/yy hh:nn", kAfternoon, german), "05.03.24 14.07");
    EXPECT_EQ(FormatDateTime("ddddd", kAfternoon, german), "05.03.2024");
}

TEST(DateTimeFormat, SelfNamingLocaleFormatsEnd) {
    TDateTimeLocale looping = EnglishDateTimeLocale();
    // ddddd stands for ShortDateFormat, so this format names itself without end; expansion must
    // stop and give empty text instead of recursing until the stack runs out.
    looping.ShortDateFormat = "ddddd";
    EXPECT_EQ(FormatDateTime("ddddd", kAfternoon, looping), "");
}
