/*
 * Builds and tears down a document, keeps its list of paragraphs and pages, and converts between
 * twips, layout pixels and zoomed screen pixels. The page metrics are derived from the page
 * parameters, LayoutRes and the zoom, so a change to one of these needs UpdatePageMetrics, which
 * SetPageParams and ApplyZoomScales call themselves. Pages depend on the parameters too and are
 * dropped when these are set. State flags steer the steps in between, such as what the view is
 * told and which files are released.
 */
#include "model/document.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "foundation/errors.h"
#include "model/font_manager.h"
#include "model/image_budget.h"
#include "model/model_messages.h"
#include "model/object_manager.h"
#include "model/style_list.h"
#include "model/tab_manager.h"
#include "model/units.h"

TDocument::TDocument(TDocumentMode mode, TDocumentViewFactory* views, std::int32_t layoutRes)
    : LayoutRes(layoutRes),
      Objects_(std::make_unique<TObjectManager>(*this, SharedImageBudget())),
      TabTables_(std::make_unique<TTabManager>(this)),
      Styles_(std::make_unique<TStyleList>(this, TabTables_.get())) {
    DocState.Assign(DocStates({dsCreating}));
    Defaults.DefaultCharFormat = DocumentDefaultCharFormat();
    TParFormatingState first = DefaultParFormat();
    first[paWidowControl] = Defaults.WidowControl;
    Paragraphs_.push_back(std::make_unique<TParagraph>(first));
    // Must come before SetPageParams: the screen resolutions start at 0, and the screen sizes of
    // the page are computed from them.
    ApplyZoomScales(100);
    SetPageParams(TPageParams{}, false);
    if (mode == TDocumentMode::Hidden) {
        DocState.Include(dsHidden);
    } else {
        CreateView(views);
    }
    DocState.Exclude(dsCreating);
}

void TDocument::CreateView(TDocumentViewFactory* views) {
    if (views == nullptr) throw EGeneralError("No window for a windowed document - TDocument.Create");
    DocState.Include(dsNoWindowUpdate);
    ViewKind = 0;
    View_ = views->CreateView(*this);
    DocState.Exclude(dsNoWindowUpdate);
    ShownPageCount = 100;
    DocState.Include(dsWholeDocument);
    // Modified_ is already false here, yet the new view is told, because dsCreating stays set
    // until the constructor ends.
    SetModified(false);
}

TDocument::~TDocument() {
    ReleaseFiles();
    // Members are destroyed in reverse order of declaration, which would free Objects_ before
    // Pages_ and Paragraphs_. Clearing by hand keeps the object manager alive until the
    // paragraphs, the view and the pages are gone.
    Paragraphs_.clear();
    if (View_ != nullptr) View_->ReleaseView(DocState.Has(dsFreeWindow));
    Pages_.clear();
    Objects_.reset();
    // An entry left over means that a stacked flag change was never popped.
    if (DocState.StackSize() != 0) ReportModelError("DocStateFlagStack is not empty - TDocument.Destroy");
}

void TDocument::ReleaseFiles() noexcept {
    // 0 is a valid descriptor, so the test is >= 0. Resetting the field to -1 keeps a second call
    // from closing a number the system may have given to another file.
    if (FileHandle >= 0) ::close(FileHandle);
    FileHandle = -1;
    if (DocState.Has(dsHoldsSafeCopy)) {
        if (SafeCopyHandle >= 0) ::close(SafeCopyHandle);
        SafeCopyHandle = -1;
        std::error_code ignored;  // a safe copy that is already gone needs no deleting
        std::filesystem::remove(SafeCopyFileName, ignored);
    }
}

TParagraph& TDocument::GetParagraphs(std::int32_t i) {
    CheckIndex(i, ParagraphCount(), "Paragraph", "TDocument", "GetParagraphs");
    return *Paragraphs_[static_cast<std::size_t>(i)];
}

const TParagraph& TDocument::GetParagraphs(std::int32_t i) const {
    CheckIndex(i, ParagraphCount(), "Paragraph", "TDocument", "GetParagraphs");
    return *Paragraphs_[static_cast<std::size_t>(i)];
}

std::int32_t TDocument::IndexOfParagraph(const TParagraph& paragraph) const {
    // Readers append at the end, so the search runs backwards.
    for (std::int32_t i = ParagraphCount() - 1; i >= 0; --i)
        if (Paragraphs_[static_cast<std::size_t>(i)].get() == &paragraph) return i;
    return -1;
}

TParagraph& TDocument::AddParagraph(TParagraph& previous) {
    const std::int32_t at = IndexOfParagraph(previous);
    if (at < 0) throw EGeneralError("Paragraph does not belong to the document - TDocument.AddParagraph");
    // A reference, so the correction below changes the previous paragraph itself and is also what
    // the new paragraph starts from.
    TParFormatingState& format = previous.ParFormat;
    if (format[paSpacingMultiple] == 1 && format[paLineSpacing] <= 0 && format.IsDefined(paLineSpacing))
        format[paLineSpacing] = 240;
    auto paragraph = std::make_unique<TParagraph>(TParagraph::Empty(format));
    // Taken before the pointer is moved away. It stays valid afterwards, because the vector moves
    // only the pointers and not the paragraphs.
    TParagraph& added = *paragraph;
    Paragraphs_.insert(Paragraphs_.begin() + at + 1, std::move(paragraph));
    return added;
}

void TDocument::InsertParagraph(std::int32_t at, std::unique_ptr<TParagraph> paragraph) {
    // An index equal to the count is allowed here and appends the paragraph.
    if (at < 0 || at > ParagraphCount()) RaiseIndexError("Paragraph", at, ParagraphCount(), "TDocument", "InsertParagraph");
    Paragraphs_.insert(Paragraphs_.begin() + at, std::move(paragraph));
}

std::unique_ptr<TParagraph> TDocument::RemoveParagraph(std::int32_t at) {
    CheckIndex(at, ParagraphCount(), "Paragraph", "TDocument", "RemoveParagraph");
    // Ownership passes to the caller. The move leaves a null slot behind, which the erase must
    // take out at once, since other methods dereference each slot unchecked.
    auto removed = std::move(Paragraphs_[static_cast<std::size_t>(at)]);
    Paragraphs_.erase(Paragraphs_.begin() + at);
    return removed;
}

void TDocument::SwapParagraphs(std::int32_t a, std::int32_t b) {
    CheckIndex(a, ParagraphCount(), "Paragraph", "TDocument", "SwapParagraphs");
    CheckIndex(b, ParagraphCount(), "Paragraph", "TDocument", "SwapParagraphs");
    std::swap(Paragraphs_[static_cast<std::size_t>(a)], Paragraphs_[static_cast<std::size_t>(b)]);
}

std::unique_ptr<TStyleList> TDocument::SwapStyles(std::unique_ptr<TStyleList> list) {
    std::swap(list, Styles_);
    return list;
}

TPage& TDocument::GetPages(std::int32_t i) {
    CheckIndex(i, PageCount(), "Page", "TDocument", "GetPages");
    return *Pages_[static_cast<std::size_t>(i)];
}

TPage& TDocument::AddPage() {
    // The count is read before the page is added, so it is the new page's own index: 0 for the
    // first page.
    Pages_.push_back(std::make_unique<TPage>(*this, PageCount()));
    return *Pages_.back();
}

void TDocument::FreePages() { Pages_.clear(); }

void TDocument::FreePagesFrom(std::int32_t index) {
    // The test keeps resize from growing the list with null pages when the index lies past the
    // end; a negative index frees all pages.
    if (index < PageCount()) Pages_.resize(static_cast<std::size_t>(std::max(0, index)));
}

void TDocument::SetModified(bool modified) {
    // Decided before Modified_ is overwritten, as the old value would be lost for the comparison.
    const bool show = modified != Modified_ || DocState.Has(dsCreating);
    Modified_ = modified;
    if (show && View_ != nullptr) View_->ShowModifiedState(modified);
}

void TDocument::SetPageParams(const TPageParams& p, bool relayout) {
    const std::int32_t oldTextWidth = PageParams_.TextWidth;
    PageParams_ = p;
    // Must run before the widths are compared: TextWidth is derived here from the page width and
    // the side margins, whatever value the caller passed in it. A change of height alone keeps the
    // paragraph layouts.
    UpdatePageMetrics();
    if (relayout && PageParams_.TextWidth != oldTextWidth)
        for (auto& paragraph : Paragraphs_) paragraph->DiscardLayout();
    FreePages();
    DocState.Exclude(dsPagesComplete);
}

void TDocument::UpdatePageMetrics() {
    TPageParams& p = PageParams_;
    p.TextHeight = TwipsToLayout(p.PageHeight - p.TopMargin - p.BottomMargin);
    // Stays in twips, unlike TextHeight above, which is in layout pixels.
    p.TextWidth = p.PageWidth - p.LeftMargin - p.RightMargin;
    p.PageWidthPx = TwipsToLayout(p.PageWidth);
    p.PageHeightPx = TwipsToLayout(p.PageHeight);
    p.LeftMarginPx = TwipsToLayout(p.LeftMargin);
    p.RightMarginPx = TwipsToLayout(p.RightMargin);
    p.TopMarginPx = TwipsToLayout(p.TopMargin);
    p.BottomMarginPx = TwipsToLayout(p.BottomMargin);
    p.ScreenPageWidth = TwipsToScreenX(p.PageWidth);
    p.ScreenPageHeight = TwipsToScreenY(p.PageHeight);
    p.ScreenPageHeightPlus = p.ScreenPageHeight + 15;
    // Margins are scaled from the rounded layout pixels, whereas the page sizes above come
    // straight from twips. The side margins follow MarginZoom, the top and bottom ones Zoom.
    p.ScreenLeftMargin = LayoutToScreenMargin(p.LeftMarginPx);
    p.ScreenRightMargin = LayoutToScreenMargin(p.RightMarginPx);
    p.ScreenTopMargin = LayoutToScreen(p.TopMarginPx);
    p.ScreenBottomMargin = LayoutToScreen(p.BottomMarginPx);
}

void TDocument::ApplyZoomScales(std::int32_t zoom) {
    Zoom = zoom;
    MarginZoom = zoom;
    // A LayoutRes of 96 at zoom 150 gives a screen resolution of 144.
    ScreenResX = ScreenResY = MulDiv(LayoutRes, zoom, 100);
    UpdatePageMetrics();
}

std::int32_t TDocument::TwipsToLayout(std::int32_t t) const { return ConvertUnits(t, LayoutRes, kTwipsPerInch); }
std::int32_t TDocument::TwipsToScreenY(std::int32_t t) const { return ConvertUnits(t, ScreenResY, kTwipsPerInch); }
std::int32_t TDocument::TwipsToScreenX(std::int32_t t) const { return ConvertUnits(t, ScreenResX, kTwipsPerInch); }

namespace {

std::int32_t ScaledTwips(std::int32_t t, std::int32_t resolution, std::int32_t pct) {
    // Resolution and percentage are applied in one conversion, so the result is rounded once, and
    // the 64-bit product cannot overflow. 1440 twips at resolution 96 and 50 percent: 138240 * 50
    // / 144000 = 48.
    return ConvertUnits(std::int64_t{t} * resolution, pct, std::int64_t{kTwipsPerInch} * 100);
}

}  // namespace

std::int32_t TDocument::ScaledTwipsToLayout(std::int32_t t, std::int32_t pct) const {
    return ScaledTwips(t, LayoutRes, pct);
}
std::int32_t TDocument::ScaledTwipsToScreenY(std::int32_t t, std::int32_t pct) const {
    return ScaledTwips(t, ScreenResY, pct);
}
std::int32_t TDocument::ScaledTwipsToScreenX(std::int32_t t, std::int32_t pct) const {
    return ScaledTwips(t, ScreenResX, pct);
}

std::int32_t TDocument::LayoutToTwips(std::int32_t v) const { return MulDiv(v, kTwipsPerInch, LayoutRes); }

std::int32_t TDocument::LayoutToScreen(std::int32_t v) const {
    return Zoom == 100 ? v : ConvertUnits(v, Zoom, 100);
}

std::int32_t TDocument::LayoutToScreenMargin(std::int32_t v) const {
    return MarginZoom == 100 ? v : ConvertUnits(v, MarginZoom, 100);
}

namespace {

// Font heights are negative character heights; the magnitude is rounded like every conversion.
std::int32_t FontHeight(std::int32_t hp, std::int32_t resolution, std::int32_t minimum) {
    // There are 144 half points to an inch, so 24 of them at resolution 96 give 24 * 96 / 144 =
    // 16, returned as -16. The minimum is applied before the sign is turned.
    return ConvertUnits(-std::max(minimum, ConvertUnits(hp, resolution, 144)), 1, 1);
}

}  // namespace

std::int32_t TDocument::HalfPointsToFontHeight(std::int32_t hp) const {
    // In effect no minimum; the + 1 matters because the lowest 32-bit value has no positive
    // counterpart and could not be negated.
    return FontHeight(hp, LayoutRes, std::numeric_limits<std::int32_t>::min() + 1);
}

std::int32_t TDocument::HalfPointsToScreenFontHeight(std::int32_t hp) const {
    // Keeps text at least 3 pixels high when zoomed far out: 12 half points at resolution 24 would
    // be 2 and become -3.
    return FontHeight(hp, ScreenResY, 3);
}
