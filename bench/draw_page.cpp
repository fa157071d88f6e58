// What painting costs while scrolling: one screen's worth of a page of prose
// at 100 %, every line built in the off-screen service bitmap and copied to
// the window's image.
#include <benchmark/benchmark.h>

#include <string>

#include "layout/page_desk.h"
#include "layout/page_painting.h"
#include "layout/pagination.h"
#include "layout/service_bitmap.h"
#include "model/char_format.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "platform/code_pages.h"
#include "platform/image_canvas.h"

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 800;

// The braces make a string of exactly eight bytes, zeros included; built from a C string it would
// end at the first zero. The value has to fit in one byte.
std::string Tag(std::uint8_t kind, std::uint8_t value) { return std::string{'\0', char(kind), '\0', char(value), '\0', '\0', '\0', '\1'}; }

void FillWithProse(TDocument& doc) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog, and then it rests a while. ";
    TParagraph* p = &doc.GetParagraphs(0);
    for (int n = 0; n < 40; ++n) {
        std::string text;
        // One to six sentences: n = 3 gives four, n = 6 starts again at one.
        for (int k = 0; k <= n % 6; ++k) text += sentence;
        if (n % 5 == 2) text += Tag(caBold, 1) + sentence;
        text += Tag(tkSpecialChar, scParagraphEnd);
        p->SetContent(text.data(), static_cast<std::int32_t>(text.size()));
        // The document already has its first paragraph, so 39 are added. Skipping the last
        // addition leaves no paragraph without content.
        if (n + 1 < 40) p = &doc.AddParagraph(*p);
    }
}

void BM_DrawScreenOfPage(benchmark::State& state) {
    SetAnsiCodePage(1252);
    FontManager();
    TDocument doc(TDocumentMode::Hidden);
    FillWithProse(doc);
    PaginateAll(doc);
    // The page count is known only after PaginateAll, so this has to follow it.
    doc.ShownPageCount = doc.PageCount();
    TImageCanvas window(kWindowWidth, kWindowHeight);
    ServiceBitmap().SetMaxSize(kWindowWidth, kWindowHeight);
    TPaintTarget target{&window, window.Bounds(), TRegion(window.Bounds()), nullptr};
    TPage& page = doc.GetPages(0);
    // Setup stays outside the loop; each pass repaints the same first page over the last picture.
    for (auto _ : state) DrawPage(page, target, {0, 0}, -1);
    state.counters["lines"] = page.LineCount();
}
BENCHMARK(BM_DrawScreenOfPage)->Unit(benchmark::kMillisecond);

}  // namespace
