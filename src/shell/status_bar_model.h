#pragma once
// What the main window's status bar shows, without the widgets: the panel texts of
// the active document, the modes with their save and restore stack, and the
// progress bar's steps.
#include <array>
#include <cstdint>
#include <map>
#include <string>

class TDocument;

inline constexpr int kStatusPanelCount = 6;
inline constexpr int kStatusIconCount = 6;

// Status modes: the panels, one text with the progress bar, one text alone.
inline constexpr int kStatusPanels = 0;
inline constexpr int kStatusProgress = 1;
inline constexpr int kStatusText = 2;

// What the panels say of the active document.
struct TStatusFacts {
    const TDocument* Document = nullptr;  // nullptr: no active document
    std::int32_t CaretPage = 0;           // 0-based
    std::int32_t PageCount = 0;
    bool LayoutInvalid = false;           // a re-pagination is running
    bool Preview = false;
    double LineTop = 0;                   // the caret line's top on its page, in the current unit
    std::string UnitSuffix;               // " cm", "\""...
    std::int32_t LineOnPage = 0;          // 0-based
    std::int32_t Column = 0;              // 0-based
    bool Modified = false;
    bool Overwrite = false;
    std::string Language;                 // empty for the user default or mixed
    std::array<bool, kStatusIconCount> Icons{};
};

class TStatusPanels {
public:
    // Panels 0..5; panel 4 is the icon string, "1" for each icon shown.
    std::array<std::string, kStatusPanelCount> Texts(const TStatusFacts& facts);
    // The document is gone: its remembered page count with it.
    void Forget(const TDocument* doc) { ShownPageCount_.erase(doc); }

private:
    // Per document, so that switching documents never shows another one's count.
    std::map<const TDocument*, std::int32_t> ShownPageCount_;
};

class TStatusBarModel {
public:
    int Mode() const { return Mode_; }
    const std::string& SimpleText() const { return SimpleText_; }
    void SetSimpleText(std::string text) { SimpleText_ = std::move(text); }
    void SetMode(int mode) { Mode_ = mode; }

    // The progress bar runs 0..24 whatever the total.
    static constexpr int kProgressMax = 24;
    void StartProgress(std::int64_t total, std::string text);
    // True when the bar's position changed.
    bool StepProgress(std::int64_t done);
    void EndProgress(bool complete);
    int ProgressPosition() const { return Position_; }

    void SaveState();
    // Raises EGeneralError when nothing was saved.
    void RestoreState();
    int SavedDepth() const { return Depth_; }

private:
    int Mode_ = kStatusPanels;
    std::string SimpleText_;
    std::int64_t Step_ = 1;
    std::int64_t Done_ = 0;
    int Position_ = 0;
    int Depth_ = 0;
    int SavedMode_ = kStatusPanels;
    std::string SavedText_;
};
