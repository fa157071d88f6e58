// What layout pays for fonts: registering a name, creating a font at a new
// size, and measuring a paragraph once the font is in the caches.
#include <benchmark/benchmark.h>

#include <string>

#include "model/font_manager.h"
#include "model/kerning_pairs.h"
#include "platform/code_pages.h"

namespace {

constexpr int kMeasuringHeight = -128;

TFontManager& Fonts() {
    static TFontManager* fonts = [] {
        SetAnsiCodePage(1252);
        return &FontManager();
    }();
    return *fonts;
}

TCharFormatingState ArialFormat() {
    TCharFormatingState format = DefaultCharFormat();
    format[caFont] = Fonts().ArialFont();
    return format;
}

std::string Paragraph(std::size_t length) {
    const std::string words = "AVATAR To Type, yes: Wavy LT Fa. The quick brown fox jumps over the lazy dog. ";
    std::string text;
    while (text.size() < length) text += words;
    text.resize(length);
    return text;
}

void BM_StartFontManager(benchmark::State& state) {
    SetAnsiCodePage(1252);
    for (auto _ : state) {
        TFontManager fonts(FontService());
        benchmark::DoNotOptimize(fonts.RegisteredFonts().size());
    }
}
BENCHMARK(BM_StartFontManager)->Unit(benchmark::kMillisecond);

// A document's font table names a few dozen fonts; each is registered
// into a registry that starts as the program starts.
void BM_RegisterDocumentFonts(benchmark::State& state) {
    SetAnsiCodePage(1252);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        TFontManager fonts(FontService());
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(fonts.RegisterFont("Bench Face " + std::to_string(i), 0, true, 0));
            benchmark::DoNotOptimize(fonts.RegisterFont("Arial Cyr", kRussianCharSet, true, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(BM_RegisterDocumentFonts)->Arg(30);

// A size not yet cached: the font is created and its 256 widths worked out.
void BM_FirstUseOfAFont(benchmark::State& state) {
    const TCharFormatingState format = ArialFormat();
    int height = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Fonts().SelectFont(format, -(height++ % 2000 + 1), false).Widths[65]);
    }
}
BENCHMARK(BM_FirstUseOfAFont);

// The kerning pairs of a font at a size not yet cached.
void BM_FirstKerningOfAFont(benchmark::State& state) {
    const TCharFormatingState format = ArialFormat();
    TKerningPairsManager kerning(Fonts());
    int height = 1;
    for (auto _ : state) {
        kerning.SelectKerningPairs(format, -(height++ % 2000 + 1));
        benchmark::DoNotOptimize(kerning.KernAmount('A', 'V'));
    }
}
BENCHMARK(BM_FirstKerningOfAFont);

void BM_MeasureParagraph(benchmark::State& state) {
    const std::string text = Paragraph(static_cast<std::size_t>(state.range(0)));
    const TCharFormatingState format = ArialFormat();
    TKerningPairsManager& kerning = KerningPairsManager();
    Fonts().SelectFont(format, kMeasuringHeight, false);
    kerning.SelectKerningPairs(format, kMeasuringHeight);
    for (auto _ : state) {
        // As layout does it: the font is re-selected from the cache, then
        // every character costs a width and a kerning look-up.
        const TSharedFont& font = Fonts().SelectFont(format, kMeasuringHeight, false);
        kerning.SelectKerningPairs(format, kMeasuringHeight);
        std::int64_t position = 0;
        std::uint8_t previous = 0;
        for (const char c : text) {
            const auto byte = static_cast<std::uint8_t>(c);
            position += font.Widths[byte] + (previous ? kerning.KernAmount(previous, byte) : 0);
            previous = byte;
        }
        benchmark::DoNotOptimize(position);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MeasureParagraph)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
