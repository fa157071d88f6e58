#pragma once
// One open document: the root of its paragraphs, pages, page parameters, view
// scales and state flags. A windowed document has a view; a hidden one (for
// conversions, stores, printing and every test) needs no window at all.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "layout/page.h"
#include "model/caret_state.h"
#include "model/char_format.h"
#include "model/doc_selection.h"
#include "model/doc_state.h"
#include "model/document_info.h"
#include "model/document_view.h"
#include "model/edit_state.h"
#include "model/page_params.h"
#include "model/paragraph.h"

class TObjectManager;
class TStyleList;
class TTabManager;

enum class TDocumentMode { Windowed, Hidden };

inline constexpr std::int32_t kDefaultLayoutRes = 96;

struct TSavedViewSettings {
    bool ShowSpecialSymbols = false;
    std::int32_t Zoom = 100;
    std::uint8_t ViewKind = 0;
};

// How the pages stand on the desk the window scrolls over (zoomed pixels).
struct TDeskLayout {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::int32_t PagesPerRow = 1;
    std::int32_t Rows = 0;
};

struct TDocumentDefaults {
    std::uint8_t WidowControl = 1;
    TCharFormatingState DefaultCharFormat;  // attribute 11 is the document's default language
    std::int32_t DefaultLanguageCoding = 0;
};

class TDocument {
public:
    // A windowed document needs `views` to create its window.
    explicit TDocument(TDocumentMode mode, TDocumentViewFactory* views = nullptr,
                       std::int32_t layoutRes = kDefaultLayoutRes);
    ~TDocument();
    TDocument(const TDocument&) = delete;
    TDocument& operator=(const TDocument&) = delete;

    // Paragraphs: never empty.
    TParagraph& GetParagraphs(std::int32_t i);
    const TParagraph& GetParagraphs(std::int32_t i) const;
    std::int32_t ParagraphCount() const { return static_cast<std::int32_t>(Paragraphs_.size()); }
    // Inserts a new empty paragraph after `previous`, first giving a multiple
    // line spacing of 0 or less in `previous` the single spacing 240.
    TParagraph& AddParagraph(TParagraph& previous);
    // Index of `paragraph` in this document, or -1.
    std::int32_t IndexOfParagraph(const TParagraph& paragraph) const;
    // For the editing steps, which move whole paragraphs in and out; the
    // caller keeps the list from becoming empty.
    void InsertParagraph(std::int32_t at, std::unique_ptr<TParagraph> paragraph);
    std::unique_ptr<TParagraph> RemoveParagraph(std::int32_t at);
    void SwapParagraphs(std::int32_t a, std::int32_t b);

    // Embedded objects; tags of kind 13 and 14 hold their ids.
    TObjectManager& Objects() const { return *Objects_; }

    TPage& GetPages(std::int32_t i);
    std::int32_t PageCount() const { return static_cast<std::int32_t>(Pages_.size()); }
    TPage& AddPage();
    void FreePages();
    // Frees the pages from `index` to the end (pagination starting again there).
    void FreePagesFrom(std::int32_t index);

    // State.
    bool Modified() const { return Modified_; }
    void SetModified(bool modified);
    bool HasDocState(int n) const { return DocState.Has(n); }
    void SetDocStateFlag(int n) { DocState.Set(n); }
    void ClearDocStateFlag(int n) { DocState.Clear(n); }
    void SetDocStateFlags(TDocStates flags) { DocState.SetMany(flags); }
    void PopDocStateFlags(int count) { DocState.Pop(count); }
    bool IsHidden() const { return DocState.Has(dsHidden); }
    TDocumentView* View() const { return View_; }

    // Page parameters.
    const TPageParams& PageParams() const { return PageParams_; }
    // Copies `p`; with relayout, a changed text width discards every paragraph's layout.
    // All pages are freed and pagination is incomplete afterwards.
    void SetPageParams(const TPageParams& p, bool relayout);
    void UpdatePageMetrics();
    // Sets Zoom, MarginZoom and the screen resolutions that follow from them.
    void ApplyZoomScales(std::int32_t zoom);

    // Unit conversions at this document's resolutions.
    std::int32_t TwipsToLayout(std::int32_t t) const;
    std::int32_t TwipsToScreenY(std::int32_t t) const;
    std::int32_t TwipsToScreenX(std::int32_t t) const;
    std::int32_t ScaledTwipsToLayout(std::int32_t t, std::int32_t pct) const;
    std::int32_t ScaledTwipsToScreenY(std::int32_t t, std::int32_t pct) const;
    std::int32_t ScaledTwipsToScreenX(std::int32_t t, std::int32_t pct) const;
    std::int32_t LayoutToTwips(std::int32_t v) const;
    std::int32_t LayoutToScreen(std::int32_t v) const;
    std::int32_t LayoutToScreenMargin(std::int32_t v) const;
    // Negative heights select the font by character height.
    std::int32_t HalfPointsToFontHeight(std::int32_t hp) const;
    std::int32_t HalfPointsToScreenFontHeight(std::int32_t hp) const;

    // Fields read and written by the other subsystems.
    TDocStateFlags DocState;
    std::int32_t Zoom = 100;
    std::int32_t MarginZoom = 100;
    std::int32_t LayoutRes;
    std::int32_t ScreenResX = 0, ScreenResY = 0;
    std::int32_t ShownPageCount = 0;
    TDeskLayout Desk;
    bool Preview = false;
    TSavedViewSettings SavedViewSettings;
    std::uint8_t ViewKind = 0;
    std::string FileName;
    int FileHandle = -1;       // descriptor of the open file, -1 = none
    std::string SafeCopyFileName;
    int SafeCopyHandle = -1;
    std::int32_t Format = 0;   // 0 RTF, 1 Word, 2 Write, 3 ANSI text, 4 and up text codings
    TDocumentInfo Info;
    TDocumentDefaults Defaults;

    // Caret and selection; Anchor is the end that stays put while a selection is extended.
    TDocPosition Caret;
    TDocPosition Anchor;
    TDocSelection Selection;
    TCaretFormat CaretFormat;
    TCaretShape CaretShape;
    TEditState EditState;
    std::int32_t CaretX = 0, CaretY = 0;  // desk coordinates, zoomed pixels

    TStyleList& Styles() { return *Styles_; }
    const TStyleList& Styles() const { return *Styles_; }
    // Puts `list` in place of the style list and hands back the previous one.
    std::unique_ptr<TStyleList> SwapStyles(std::unique_ptr<TStyleList> list);
    TTabManager& TabTables() { return *TabTables_; }
    const TTabManager& TabTables() const { return *TabTables_; }

private:
    void CreateView(TDocumentViewFactory* views);
    void ReleaseFiles() noexcept;

    std::vector<std::unique_ptr<TParagraph>> Paragraphs_;
    std::vector<std::unique_ptr<TPage>> Pages_;
    std::unique_ptr<TObjectManager> Objects_;
    TPageParams PageParams_;
    bool Modified_ = false;
    TDocumentView* View_ = nullptr;  // frees itself when released
    // The style list refers to the tab manager, so it is declared after it and freed first.
    std::unique_ptr<TTabManager> TabTables_;
    std::unique_ptr<TStyleList> Styles_;
};
