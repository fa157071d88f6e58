#pragma once
// The state of laying out one paragraph: the current format and font, and
// the line being broken. Used by the layout operations only.
#include <cstdint>
#include <vector>

#include "model/char_format.h"

class TDocument;
class TParagraph;
class TParLine;
class TTabTable;
struct TSharedFont;

class TLineBreaker {
public:
    TLineBreaker(TDocument& doc, TParagraph& paragraph, const TTabTable& tabs);

    // Size in eighths of half-points.
    void SetFormat(const TCharFormatingState& format);
    const TCharFormatingState& Format() const { return Format_; }

    // Breaks one line from byte `start` of the content, reading no further than
    // `end`, and stores its boundaries and metrics (in eighths) in `line`.
    // True when the bytes ran out: nothing remains for another line.
    bool Break(TParLine& line, std::int32_t start, std::int32_t end);

private:
    enum class TAdd { Added, EndBefore, EndAtOpportunity };
    struct TBackup {
        std::int32_t Ascent, Descent, TextAscent;
        std::int32_t MaxRaise, MaxLower;
        TCharFormatingState Format;
    };
    struct TPendingTab {
        bool Active = false;
        std::uint8_t Kind = 0;
        std::int32_t Index = 0;     // the tab's character index on the line
        std::int32_t Distance = 0;  // from the tab's boundary to the stop
    };

    void StartLine(const TParLine& line);
    void SelectFont();
    void SelectIfDirty() {
        if (FontDirty_) SelectFont();
    }
    void ApplyFormatting(std::uint8_t kind, std::int32_t value);
    void WidenOffsets(std::int32_t offset);
    void SaveBackup();
    void RestoreBackup();
    void BulletRule();
    std::int32_t Width(std::uint8_t c) const;
    TAdd AddChar(std::uint8_t code, std::int32_t width, std::int32_t kern, std::int32_t heightCandidate,
                 std::int32_t itemEnd);
    void AddBreakChar(std::int32_t width);
    std::int32_t TabWidth(std::int32_t at);
    void SettlePendingTab();
    std::int32_t DecimalShift(std::int32_t from, std::int32_t distance) const;
    void OptionalHyphenRule();
    void ShiftFrom(std::int32_t first, std::int32_t delta);
    void Store(TParLine& line, std::int32_t byteLength);

    TDocument& Doc_;
    TParagraph& Paragraph_;
    const TTabTable& Tabs_;
    const std::uint8_t* Content_;
    const std::uint8_t* Plain_;

    TCharFormatingState Format_;
    bool FontDirty_ = true;
    const TSharedFont* Font_ = nullptr;
    std::int32_t FontAscent_ = 0, FontDescent_ = 0;
    bool Italic_ = false;
    bool Kerning_ = false;
    std::int32_t Expansion_ = 0;

    // The line being broken.
    std::int32_t LineStart_ = 0;      // byte offset
    std::int32_t CharStart_ = 0;
    bool FirstLine_ = false;
    std::vector<std::int32_t> Bounds_;
    std::vector<std::uint8_t> Italics_;
    std::int32_t Count_ = 0;
    std::int32_t Ascent_ = 0, Descent_ = 0, TextAscent_ = 0;
    std::int32_t MaxRaise_ = 0, MaxLower_ = 0;
    bool HaveOpportunity_ = false;
    std::int32_t OpportunityCount_ = 0, OpportunityBytes_ = 0;
    bool HaveBackup_ = false;
    TBackup Backup_{};
    TPendingTab Pending_;
    std::int32_t Overflow_ = 0;
    bool Forced_ = false;
    bool BulletDone_ = false;
};
