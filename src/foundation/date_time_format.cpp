/*
 * Turns a date and time into text by walking a format string once from left to right. Append
 * copies quoted text, puts in the locale's separators and gathers runs of the same letter, which
 * AppendLetter turns into a number or name. Letters that stand for a whole locale format send that
 * format through Append again, one level deeper. All levels add to the same Result, while the
 * memory of the last letter, which tells minutes from months, belongs to one level.
 */
#include "foundation/date_time_format.h"

#include <cctype>
#include <chrono>
#include <cstring>
#include <strings.h>

namespace {
// The width is a minimum: 7 at width 2 gives "07", and 123 at width 2 stays "123".
std::string Padded(int value, int width) {
    std::string digits = std::to_string(value);
    return digits.size() < static_cast<std::size_t>(width)
               ? std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits
               : digits;
}

bool StartsWithIgnoringCase(const char* at, const char* what) { return strncasecmp(at, what, std::strlen(what)) == 0; }

int DayOfWeek(const TDateTimeValue& v) {
    using namespace std::chrono;
    year_month_day date{year{v.Year}, month{static_cast<unsigned>(v.Month)}, day{static_cast<unsigned>(v.Day)}};
    // Sunday is 0 and Saturday 6, which matches the order of the day name arrays. A day past the
    // end of its month runs on into the next, so February 30, 2023 counts as March 2.
    return static_cast<int>(weekday{sys_days{date}}.c_encoding());
}

class TFormatter {
public:
    // Both arguments are kept by reference and must outlive the formatter.
    TFormatter(const TDateTimeValue& value, const TDateTimeLocale& locale) : Value(value), Locale(locale) {}

    void Append(const char* format, int depth);
    std::string Result;

private:
    // An am/pm marker later in the format, before the next hour, makes the clock 12-hour.
    static bool Uses12HourClock(const char* p);
    int ClockHour(bool twelveHour) const;
    // Handles the am/pm markers at `p`; false when none starts there.
    bool AppendMarker(const char*& p);
    void AppendLetter(char upper, int count, char& lastLetter, const char* rest, int depth);

    const TDateTimeValue& Value;
    const TDateTimeLocale& Locale;
};

bool TFormatter::Uses12HourClock(const char* p) {
    for (; *p; ++p) {
        // A further hour letter ends the search, since a marker after it belongs to that hour.
        if (*p == 'h' || *p == 'H') return false;
        // Quoted text is stepped over, so a marker inside quotes does not change the clock.
        // Without a closing quote the rest is all literal and holds no marker.
        if (*p == '"' || *p == '\'') {
            const char* close = std::strchr(p + 1, *p);
            if (!close) return false;
            p = close;
        } else if (StartsWithIgnoringCase(p, "am/pm") || StartsWithIgnoringCase(p, "a/p") ||
                   StartsWithIgnoringCase(p, "ampm")) {
            return true;
        }
    }
    return false;
}

int TFormatter::ClockHour(bool twelveHour) const {
    if (!twelveHour) return Value.Hour;
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    int hour = Value.Hour % 12;
    return hour == 0 ? 12 : hour;
}

// Moves `p` past the marker only when one was found, so on false the caller can still treat the
// letter as ordinary text.
bool TFormatter::AppendMarker(const char*& p) {
    bool afternoon = Value.Hour >= 12;
    if (StartsWithIgnoringCase(p, "am/pm")) {
        // The text is taken from the format itself, which keeps its case: at 15:00 "am/pm" gives
        // "pm" and "AM/PM" gives "PM".
        Result.append(p + (afternoon ? 3 : 0), 2);
        p += 5;
    } else if (StartsWithIgnoringCase(p, "a/p")) {
        Result += p[afternoon ? 2 : 0];
        p += 3;
    } else if (StartsWithIgnoringCase(p, "ampm")) {
        Result += afternoon ? Locale.TimePMString : Locale.TimeAMString;
        p += 4;
    } else {
        return false;
    }
    return true;
}

void TFormatter::AppendLetter(char upper, int count, char& lastLetter, const char* rest, int depth) {
    const TDateTimeValue& v = Value;
    // In "hh:mm" the colon leaves lastLetter at 'H', so the m run becomes minutes. It is then
    // stored as 'N', so another m run after it means the month again.
    if (upper == 'M' && lastLetter == 'H') upper = 'N';
    lastLetter = upper;
    switch (upper) {
        // The year 2005 gives "05" for one or two letters and "2005" for three or more.
        case 'Y': Result += count <= 2 ? Padded(v.Year % 100, 2) : Padded(v.Year, 4); break;
        case 'M':
            if (count <= 2) Result += Padded(v.Month, count);
            else Result += (count == 3 ? Locale.ShortMonthNames : Locale.LongMonthNames)[static_cast<std::size_t>(v.Month - 1)];
            break;
        case 'D':
            if (count <= 2) Result += Padded(v.Day, count);
            else if (count == 3) Result += Locale.ShortDayNames[static_cast<std::size_t>(DayOfWeek(v))];
            else if (count == 4) Result += Locale.LongDayNames[static_cast<std::size_t>(DayOfWeek(v))];
            else Append((count == 5 ? Locale.ShortDateFormat : Locale.LongDateFormat).c_str(), depth + 1);
            break;
        // Only the format text after this hour is searched. Inside a nested locale format that is
        // the rest of the locale format, so a marker in the outer format has no effect on it.
        case 'H': Result += Padded(ClockHour(Uses12HourClock(rest)), count >= 2 ? 2 : 1); break;
        case 'N': Result += Padded(v.Minute, count >= 2 ? 2 : 1); break;
        case 'S': Result += Padded(v.Second, count >= 2 ? 2 : 1); break;
        // Seven milliseconds give "7" for one letter and "007" for two or more.
        case 'Z': Result += Padded(v.Millisecond, count >= 2 ? 3 : 1); break;
        case 'T': Append((count == 1 ? Locale.ShortTimeFormat : Locale.LongTimeFormat).c_str(), depth + 1); break;
        case 'C':
            Append(Locale.ShortDateFormat.c_str(), depth + 1);
            // A date at exact midnight is shown without its time.
            if (v.Hour != 0 || v.Minute != 0 || v.Second != 0) {
                Result += ' ';
                Append(Locale.LongTimeFormat.c_str(), depth + 1);
            }
            break;
        default: Result.append(static_cast<std::size_t>(count), static_cast<char>(std::tolower(upper))); break;
    }
}

void TFormatter::Append(const char* format, int depth) {
    // Locale formats may name each other; a loop among them must not recurse forever.
    if (depth > 2) return;
    char lastLetter = ' ';
    for (const char* p = format; *p;) {
        char c = *p;
        if (c == '"' || c == '\'') {
            const char* close = std::strchr(p + 1, c);
            // An opening quote without a partner takes everything up to the end of the format.
            const char* end = close ? close : p + std::strlen(p);
            Result.append(p + 1, end);
            p = close ? close + 1 : end;
        } else if (c == '/') {
            Result += Locale.DateSeparator;
            ++p;
        } else if (c == ':') {
            Result += Locale.TimeSeparator;
            ++p;
        } else if ((c == 'a' || c == 'A') && AppendMarker(p)) {
            lastLetter = 'A';
        } else if (std::strchr("yYmMdDhHnNsSzZtTcC", c) != nullptr) {
            int count = 1;
            while (std::tolower(static_cast<unsigned char>(p[count])) == std::tolower(static_cast<unsigned char>(c))) ++count;
            // Undoes the run count, so "cc" writes the date and time twice instead of swallowing a
            // letter.
            if (c == 'c' || c == 'C') count = 1;
            p += count;
            AppendLetter(static_cast<char>(std::toupper(static_cast<unsigned char>(c))), count, lastLetter, p, depth);
        } else {
            // A plain letter between an hour and an m breaks the link, and the m then means the
            // month. Spaces and punctuation do not.
            if (std::isalpha(static_cast<unsigned char>(c))) lastLetter = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            Result += c;
            ++p;
        }
    }
}
}  // namespace

const TDateTimeLocale& EnglishDateTimeLocale() {
    static const TDateTimeLocale locale{
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
        {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
         "November", "December"},
        {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
        {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
        "m/d/yyyy",
        "dddd, mmmm d, yyyy",
        "h:mm AMPM",
        "h:mm:ss AMPM",
        "/",
        ":",
        "AM",
        "PM",
    };
    return locale;
}

std::string FormatDateTime(const std::string& format, const TDateTimeValue& value, const TDateTimeLocale& locale) {
    TFormatter formatter(value, locale);
    // An empty format means "c", the short date with the long time.
    formatter.Append(format.empty() ? "c" : format.c_str(), 0);
    return formatter.Result;
}
