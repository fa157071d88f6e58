/*
 * Reads the system clock as local calendar fields and formats them, with English names, in one of
 * the insertion formats.
 */
#include "shell/date_time_text.h"

#include <algorithm>
#include <chrono>
#include <ctime>

TDateTimeValue LocalDateTime() {
    // One reading serves both the seconds and the milliseconds, so they belong to the same
    // instant.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     static_cast<int>(milliseconds)};
}

std::string DateTimeText(std::int32_t formatIndex) {
    // Out-of-range indexes take the nearest format: -1 becomes 0.
    const auto index = static_cast<std::size_t>(std::clamp<std::int32_t>(formatIndex, 0, kDateTimeFormats.size() - 1));
    return FormatDateTime(kDateTimeFormats[index], LocalDateTime(), EnglishDateTimeLocale());
}
