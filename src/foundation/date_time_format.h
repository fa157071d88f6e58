#pragma once
// Date and time formatting with the usual format letters:
//   d dd ddd dddd ddddd (short date) dddddd (long date); m mm mmm mmmm;
//   yy yyyy; h hh; n nn; s ss; z zzz; t (short time) tt (long time);
//   c (short date and long time); am/pm a/p (12-hour clock, the case kept);
//   ampm (the locale's morning/afternoon text); '/' and ':' the locale's
//   separators; text in single or double quotes is copied as it stands.
// An m right after an h means minutes.
#include <array>
#include <string>

struct TDateTimeLocale {
    std::array<std::string, 12> ShortMonthNames;
    std::array<std::string, 12> LongMonthNames;
    std::array<std::string, 7> ShortDayNames;  // Sunday first
    std::array<std::string, 7> LongDayNames;
    std::string ShortDateFormat;
    std::string LongDateFormat;
    std::string ShortTimeFormat;
    std::string LongTimeFormat;
    std::string DateSeparator;
    std::string TimeSeparator;
    std::string TimeAMString;
    std::string TimePMString;
};

// United States English, independent of the machine's settings.
const TDateTimeLocale& EnglishDateTimeLocale();

struct TDateTimeValue {
    int Year = 1900;
    int Month = 1;   // 1..12
    int Day = 1;     // 1..31
    int Hour = 0;    // 0..23
    int Minute = 0;
    int Second = 0;
    int Millisecond = 0;
};

std::string FormatDateTime(const std::string& format, const TDateTimeValue& value, const TDateTimeLocale& locale);

// The formats offered for inserting the date and time, indexes 0..27.
inline constexpr std::array<const char*, 28> kDateTimeFormats = {
    "dd/mm/yy", "dd/mm/yyyy", "ddd, dd mmmm yyyy", "dddd, dd mmmm yyyy", "dddddd", "dd mmmm, yyyy",
    "mmmm dd, yyyy", "dd-mmm-yy", "mmmm, yy", "mmm-yy", "ddddd t", "c", "dddddd t", "dddddd tt",
    "dd-mmm-yy t", "dd-mmm-yy tt", "dddddd hh:mm AM/PM", "dddddd hh:mm:ss AM/PM", "dd-mmm-yy hh:mm AM/PM",
    "dd-mmm-yy hh:mm:ss AM/PM", "dddd, dd mmmm yyyy hh:mm", "dddd, dd mmmm yyyy hh:mm AM/PM",
    "dddd, dd mmmm yyyy hh:mm:ss", "dddd, dd mmmm yyyy hh:mm:ss AM/PM", "hh:mm AM/PM", "hh:mm:ss AM/PM",
    "t", "tt",
};
