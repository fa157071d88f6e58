// The main window's background work, run in slices when the user pauses: pagination of
// the active document and the re-layout of the paragraphs its edits queued.
#include <algorithm>
#include <chrono>

#include "editing/document_editing.h"
#include "layout/pagination.h"
#include "layout/service_bitmap.h"
#include "model/font_manager.h"
#include "model/kerning_pairs.h"
#include "model/document.h"
#include "shell/document_window_link.h"
#include "shell/main_form.h"

namespace {
constexpr std::uint32_t kPaginationIdleMs = 500;
constexpr std::uint32_t kReformatIdleMs = 300;
// A slice of re-layout never holds up the next keystroke for long.
constexpr auto kReformatBudget = std::chrono::milliseconds(8);
// The caches are sorted and the drawing image trimmed once the user paused this long
// after working, not by a clock that keeps running.
constexpr std::uint32_t kCacheSortIdleMs = 15000;
constexpr std::uint32_t kTrimIdleMs = 60000;
}  // namespace

void TMainForm::AddIdleTasks() {
    Idle.Add({kPaginationIdleMs,
              [this] {
                  TDocumentWindowLink* link = ActiveLink();
                  if (!link || link->Busy()) return false;
                  const TDocument& doc = link->LinkedDocument();
                  return !doc.HasDocState(dsPagesComplete) &&
                         !(doc.HasDocState(dsPaginatedOnce) && doc.PageCount() > kBackgroundPaginationPageLimit);
              },
              [this] {
                  TDocumentWindowLink* link = ActiveLink();
                  SaveStatusBarState();
                  const TBackgroundPaginationStep step = PaginateInBackground(
                      link->LinkedDocument(), {link->Busy(), static_cast<std::int64_t>(Manager->MillisecondsSinceActivity())});
                  RestoreStatusBarState();
                  if (step.Ran) {
                      link->Refresh();
                      RequestUpdate();
                  }
              }});
    Idle.Add({kReformatIdleMs,
              [this] {
                  TDocumentWindowLink* link = ActiveLink();
                  return link && !link->Busy() && link->Editing().Reformat().HasPending();
              },
              [this] {
                  TDocumentWindowLink* link = ActiveLink();
                  link->Editing().ProcessPending([] { return std::chrono::steady_clock::now(); }, kReformatBudget);
                  link->Refresh();
                  RequestUpdate();
              }});
    Idle.Add({kCacheSortIdleMs, [this] { return CachesUsed; },
              [this] {
                  FontManager().SortCacheByUse();
                  KerningPairsManager().SortCacheByUse();
                  CachesUsed = false;
              }});
    Idle.Add({kTrimIdleMs, [this] { return BitmapUsed; },
              [this] {
                  int widest = 0;
                  for (TDocumentWindowLink* link : Links())
                      widest = std::max(widest, link->LinkedDocument().PageParams().ScreenPageWidth);
                  ServiceBitmap().Trim(widest);
                  BitmapUsed = false;
              }});
}
