/*
 * Packs a character format as its differences from the layout default and rebuilds it from them. A
 * record is a run of five-byte entries, an attribute index and a 32-bit value with the low byte
 * first, closed by kLineStateEnd. Both directions start from the same default, so changing it
 * alters what existing records mean.
 */
#include "layout/line_states.h"

#include "foundation/errors.h"
#include "model/units.h"

TCharFormatingState DefaultLayoutFormat() {
    TCharFormatingState format = DefaultCharFormat();
    format[caSize] = ToEighths(format[caSize]);
    return format;
}

std::int32_t RecordLineState(std::vector<std::uint8_t>& states, const TCharFormatingState& format) {
    const TCharFormatingState base = DefaultLayoutFormat();
    if (format == base) return -1;
    const auto offset = static_cast<std::int32_t>(states.size());
    for (int a = 0; a < kCharAttributeCount; ++a) {
        if (format[a] == base[a]) continue;
        const auto value = static_cast<std::uint32_t>(format[a]);
        // A value of 300 is stored as 44, 1, 0, 0. The index shares its place with the end mark,
        // so no attribute may have the number kLineStateEnd.
        states.insert(states.end(), {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(value),
                                     static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value >> 16),
                                     static_cast<std::uint8_t>(value >> 24)});
    }
    states.push_back(kLineStateEnd);
    return offset;
}

TCharFormatingState LoadLineState(const std::vector<std::uint8_t>& states, std::int32_t offset) {
    TCharFormatingState format = DefaultLayoutFormat();
    if (offset >= 0) {
        auto at = static_cast<std::size_t>(offset);
        while (at < states.size() && states[at] != kLineStateEnd) {
            // Checked before the value is read, so a cut-off entry or unknown attribute throws
            // instead of indexing out of range.
            if (at + 5 > states.size() || states[at] >= kCharAttributeCount)
                throw EGeneralError("Damaged line state - TParLine.LoadLineState");
            const std::uint32_t value = std::uint32_t{states[at + 1]} | std::uint32_t{states[at + 2]} << 8 |
                                        std::uint32_t{states[at + 3]} << 16 | std::uint32_t{states[at + 4]} << 24;
            format[states[at]] = static_cast<std::int32_t>(value);
            at += 5;
        }
    }
    // Recording expects eighths but loading returns half-points, so a loaded format needs its size
    // converted before it is recorded again.
    format[caSize] = FromEighths(format[caSize]);
    return format;
}
