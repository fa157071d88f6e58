// Drawing a page of the photo report (photo_report.h) at 100 %, every line
// built in the off-screen service bitmap and copied to the window's image, as
// scrolling does. "Warm" redraws from the pictures kept at their drawn size;
// "cold" packs them first, so each draw decodes its photo again. "metafile"
// has the photos as metafiles holding their pixels, as normal-mode RTF saves them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "formats/byte_source.h"
#include "formats/rtf_reader.h"
#include "layout/page_painting.h"
#include "layout/pagination.h"
#include "layout/service_bitmap.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/object_manager.h"
#include "photo_report.h"
#include "platform/code_pages.h"
#include "platform/image_canvas.h"

namespace {

// A letter page at 96 pixels an inch.
constexpr int kPageWidth = 816;
constexpr int kPageHeight = 1056;

std::unique_ptr<TDocument> ReadPhotoReport(bool asMetafiles) {
    SetAnsiCodePage(1252);
    FontManager();
    // Two pages of metafiles suffice for drawing the first.
    const std::string rtf = asMetafiles ? MakePhotoReportRtf(2, true) : MakePhotoReportRtf();
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    TMemoryByteSource source({reinterpret_cast<const std::uint8_t*>(rtf.data()), rtf.size()});
    TRtfOpenContext context{*doc, source};
    if (!OpenRTF(context)) return nullptr;
    PaginateAll(*doc);
    doc->ShownPageCount = doc->PageCount();
    return doc;
}

void PackAll(TDocument& doc) {
    for (std::int32_t i = 0; i < doc.Objects().ObjectCount(); ++i) doc.Objects().GetObjects(i).Image.SetPacked(true);
}

void DrawPhotoPage(benchmark::State& state) {
    const bool warm = state.range(0) != 0;
    const auto doc = ReadPhotoReport(state.range(1) != 0);
    if (!doc) return state.SkipWithError("the report did not read");
    TImageCanvas window(kPageWidth, kPageHeight);
    ServiceBitmap().SetMaxSize(kPageWidth, kPageHeight);
    TPaintTarget target{&window, window.Bounds(), TRegion(window.Bounds()), nullptr};
    TPage& page = doc->GetPages(0);
    DrawPage(page, target, {0, 0}, -1);
    for (auto _ : state) {
        if (!warm) {
            state.PauseTiming();
            PackAll(*doc);
            state.ResumeTiming();
        }
        DrawPage(page, target, {0, 0}, -1);
    }
    state.counters["pictures"] = doc->Objects().ObjectCount();
}
BENCHMARK(DrawPhotoPage)->ArgNames({"warm", "metafile"})->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
