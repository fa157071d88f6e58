/*
 * Looks for a calculation at the caret by evaluating substrings around it, each at most 64
 * characters long. Pieces that fail in EvaluateExpression are passed over; the others are trimmed
 * and must start a word, and the longest is kept.
 */
#include "tools/expression_detection.h"

#include <algorithm>

#include "foundation/char_classes.h"
#include "tools/expression_evaluation.h"

namespace {

constexpr std::int32_t kSideReach = 32;
constexpr std::int32_t kTotalReach = 64;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// An expression begins a word: in "the 12*3" the "e" must not be taken as the constant E.
bool StartsWord(std::string_view paragraph, std::int32_t start) {
    return start == 0 || CharClasses().WordSeparators[static_cast<std::uint8_t>(paragraph[start - 1])];
}

}  // namespace

std::optional<TAutodetectedExpression> DetectExpressionAround(std::string_view paragraph, std::int32_t caret) {
    const auto length = static_cast<std::int32_t>(paragraph.size());
    caret = std::clamp(caret, 0, length);
    std::int32_t before = std::min(caret, kSideReach);
    std::int32_t after = std::min(length - caret, kSideReach);
    // Reach unused on one side goes to the other: with the caret at 10 of 100 characters, before
    // is 10 and after grows from 32 to 54.
    before = std::min(caret, kTotalReach - after);
    after = std::min(length - caret, kTotalReach - before);

    std::optional<TAutodetectedExpression> best;
    for (std::int32_t f = before; f >= 0; --f) {
        for (std::int32_t c = 0; c <= after; ++c) {
            if (f + c == 0) continue;
            TAutodetectedExpression candidate{caret - f, caret + c};
            const std::string_view text = paragraph.substr(candidate.Start, candidate.End - candidate.Start);
            if (!EvaluateExpression(text).Success) continue;
            while (IsSpace(paragraph[candidate.Start])) ++candidate.Start;
            while (IsSpace(paragraph[candidate.End - 1])) --candidate.End;
            if (!StartsWord(paragraph, candidate.Start)) continue;
            // Only a longer candidate replaces the best, so among equally long ones the first
            // found stays.
            if (!best || candidate.End - candidate.Start > best->End - best->Start) best = candidate;
        }
    }
    return best;
}
