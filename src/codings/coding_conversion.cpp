/*
 * Applies code-page conversions as byte maps and finds the likeliest one by trying every pair of
 * codings, then every pair of pairs. The text is counted once, and each candidate is scored from
 * those counts.
 */
#include "codings/coding_conversion.h"

#include "codings/coding_manager.h"

namespace {

using THistogram = std::array<std::int64_t, 256>;

THistogram HistogramOf(std::string_view text) {
    THistogram histogram{};
    // Without the cast a byte above 127 could be negative where char is signed, and index outside
    // the array.
    for (const char c : text) ++histogram[static_cast<std::uint8_t>(c)];
    return histogram;
}

// Scored from the histogram of the text, not the text itself: every candidate
// costs 256 steps whatever the length of the selection.
std::int64_t Score(const TCodingManager& codings, const THistogram& histogram, const TCodingConversion& conversion) {
    const std::array<std::uint8_t, 256> map = ConversionByteMap(codings, conversion);
    // Coding 0 is the yardstick for all candidates, whatever their destination: a byte found 3
    // times whose image weighs 200 adds 600.
    const TByteTable& weights = codings.GetCodings(0).Weights;
    std::int64_t score = 0;
    for (std::size_t b = 0; b < 256; ++b)
        if (histogram[b] != 0) score += histogram[b] * weights[map[b]];
    return score;
}

}  // namespace

std::array<std::uint8_t, 256> ConversionByteMap(const TCodingManager& codings, const TCodingConversion& conversion) {
    std::array<std::uint8_t, 256> map{};
    for (int b = 0; b < 256; ++b) {
        std::uint8_t byte = codings.ConvertChar(static_cast<std::uint8_t>(b), conversion.Source1, conversion.Destination1);
        // The second pair works on the result of the first, so the order of the pairs matters.
        if (conversion.Complex) byte = codings.ConvertChar(byte, conversion.Source2, conversion.Destination2);
        map[static_cast<std::size_t>(b)] = byte;
    }
    return map;
}

TCodingConversion ProposeConversion(const TCodingManager& codings, std::string_view ansiText) {
    const THistogram histogram = HistogramOf(ansiText);
    const int n = codings.CodingCount();
    TCodingConversion best;
    // Below any possible score, so the first candidate is always accepted. For an empty text all
    // score 0 and the first, 0 to 1, stays; with fewer than two codings nothing is tried and the
    // default is returned.
    std::int64_t bestScore = -1;
    const auto consider = [&](const TCodingConversion& candidate) {
        const std::int64_t score = ansiText.empty() ? 0 : Score(codings, histogram, candidate);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    };
    for (int s1 = 0; s1 < n; ++s1)
        for (int d1 = 0; d1 < n; ++d1)
            if (d1 != s1) consider({s1, d1, false, 0, 1});
    // Runs after the simple pairs because a tie keeps the earlier candidate. The work grows with
    // the fourth power of the number of codings: 4 of them give 12 simple and 144 complex
    // candidates.
    for (int s1 = 0; s1 < n; ++s1)
        for (int d1 = 0; d1 < n; ++d1) {
            if (d1 == s1) continue;
            for (int s2 = 0; s2 < n; ++s2)
                for (int d2 = 0; d2 < n; ++d2)
                    if (d2 != s2) consider({s1, d1, true, s2, d2});
        }
    return best;
}
