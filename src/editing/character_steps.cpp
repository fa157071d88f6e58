/*
 * Computes stepped values for a character attribute and applies them over a range. The range is
 * split by paragraph and then into runs of equal value, so that mixed sizes each step from their
 * own value; every run is then formatted through FormatCharacterRange. An empty range steps the
 * caret's format instead.
 */
#include "editing/character_steps.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "editing/format_characters.h"
#include "model/char_format_walk.h"
#include "editing/change_applier.h"
#include "model/document.h"

namespace {

// Points.
constexpr std::array<std::int32_t, 18> kStandardSizes{6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// Sizes are in half points and `step` carries three meanings: the two standard-size codes, a plain
// addition strictly between -2000 and 2000, or a percentage. Step 2150 scales 24 to 36.
std::int32_t SteppedSize(std::int32_t halfPoints, std::int32_t step) {
    std::int32_t size = halfPoints;
    if (step == kStepToSmallerStandardSize) {
        // Searched from the largest down, so the first hit is the nearest smaller size: 21 (10.5
        // points) gives 20. At 6 points or less nothing matches and the size stays.
        for (auto it = kStandardSizes.rbegin(); it != kStandardSizes.rend(); ++it)
            if (*it * 2 < halfPoints) {
                size = *it * 2;
                break;
            }
    } else if (step == kStepToLargerStandardSize) {
        // The first larger size wins, so 21 gives 22; from 72 points up the size stays.
        for (const std::int32_t points : kStandardSizes)
            if (points * 2 > halfPoints) {
                size = points * 2;
                break;
            }
    } else if (step > -kScaleStepBase && step < kScaleStepBase) {
        size = halfPoints + step;
    } else {
        size = static_cast<std::int32_t>(std::lround(halfPoints * static_cast<double>(step - kScaleStepBase) / 100));
    }
    return std::clamp(size, 2, 2000);
}

// A point is 20 twips, so 47 becomes 40.
std::int32_t RoundToPoint(std::int32_t twips) {
    return static_cast<std::int32_t>(std::lround(twips / 20.0)) * 20;
}

struct TValueRun {
    std::int32_t From = 0;
    std::int32_t To = 0;
    std::int32_t Value = 0;
};

// The runs of constant `attribute` in characters [from, to) of a paragraph.
std::vector<TValueRun> ValueRuns(TParagraph& paragraph, std::int32_t from, std::int32_t to, int attribute) {
    std::vector<TValueRun> runs;
    ForEachCharFormat(paragraph, from, to, [&](std::int32_t at, const TCharFormatingState& format) {
        // A run grows only while the value is equal and the positions adjoin.
        if (!runs.empty() && runs.back().Value == format[attribute] && runs.back().To == at) {
            runs.back().To = at + 1;
            return;
        }
        runs.push_back({at, at + 1, format[attribute]});
    });
    return runs;
}

}  // namespace

std::int32_t SteppedCharValue(int attribute, std::int32_t current, std::int32_t step) {
    switch (attribute) {
        case caSize: return SteppedSize(current, step);
        // Rounded before stepping, so 47 with a step of 20 gives 60, not 67.
        case caExpansion: return std::clamp(RoundToPoint(current) + step, -20000, 20000);
        default: return std::clamp(current + step, -1000, 1000);
    }
}

void StepCharAttribute(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                       TEditPosition to, int attribute, std::int32_t step) {
    TDocument& doc = context.Doc;
    // All other attributes stay undefined, so only the stepped one is changed.
    TCharFormatingState changes = TCharFormatingState::Undefined();
    if (from == to) {
        const std::int32_t current = doc.CaretFormat.Char[attribute];
        changes[attribute] = SteppedCharValue(attribute, current, step);
        FormatCharacterRange(context, operation, summary, from, to, changes);
        return;
    }
    for (std::int32_t par = from.Par; par <= to.Par; ++par) {
        TParagraph& paragraph = doc.GetParagraphs(par);
        const std::int32_t start = par == from.Par ? from.Offset : 0;
        const std::int32_t end = par == to.Par ? to.Offset : paragraph.PlainLength();
        // The runs are collected in full before the first one is formatted, so the walk does not
        // read content that is being changed.
        for (const TValueRun& run : ValueRuns(paragraph, start, end, attribute)) {
            changes[attribute] = SteppedCharValue(attribute, run.Value, step);
            FormatCharacterRange(context, operation, summary, {par, run.From}, {par, run.To}, changes);
        }
    }
}
