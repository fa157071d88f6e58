#pragma once
// The state of one RTF read, shared by the files that each handle one concern:
// groups and destinations, text, attributes, document settings, the font and
// colour tables, the style sheet, pictures and objects, and the info group.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/flexible_string.h"
#include "formats/control_word_token.h"
#include "formats/rtf_fonts.h"
#include "formats/rtf_input.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_pictures.h"
#include "formats/rtf_styles.h"
#include "model/char_format.h"
#include "model/page_params.h"
#include "model/paragraph_tags.h"

class TParagraph;

// Thrown to abandon a paste quietly when a picture or an object in it cannot be read.
struct TRtfAbandoned {};

void AppendNameByte(std::string& name, std::uint8_t byte);      // capped at the longest name kept
void AppendPropertyByte(std::string& text, std::uint8_t byte);  // capped at the longest text kept

// Deeper groups are skipped whole, so hostile nesting cannot exhaust the stack.
inline constexpr int kMaxRtfGroupDepth = 200;

struct TRtfSavedState {
    TCharFormatingState Char;
    TParFormatingState Par;
    std::int32_t Fallback = 1;
    std::int32_t FontCharSet = 1;
};

// The paragraph being read, its encoded content and its plain text built side
// by side. Both grow geometrically (the model's buffers grow to their exact
// size), so appending a run or a tag costs no allocation.
class TRtfContent {
public:
    void AppendText(const std::uint8_t* bytes, std::size_t count) {
        Bytes_.insert(Bytes_.end(), bytes, bytes + count);
        Plain_.insert(Plain_.end(), bytes, bytes + count);
    }
    void AppendTag(std::uint8_t kind, std::int32_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        const std::uint8_t tag[8] = {0, kind, 0, std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                     std::uint8_t(v >> 24), 1};
        Bytes_.insert(Bytes_.end(), tag, tag + sizeof tag);
        if (const std::uint8_t code = PlainCodeOfTag(TParTag{kind, 0, value})) Plain_.push_back(code);
    }
    std::span<const std::uint8_t> Bytes() const { return Bytes_; }
    std::span<const std::uint8_t> Plain() const { return Plain_; }
    // Drops the text and special characters, keeping formatting, pictures and objects.
    void RemoveText();
    void Clear() {
        Bytes_.clear();
        Plain_.clear();
    }

private:
    std::vector<std::uint8_t> Bytes_;
    std::vector<std::uint8_t> Plain_;
};

class TRtfReader {
public:
    explicit TRtfReader(TRtfOpenContext& context);
    void Read();

private:
    // Groups and destinations (rtf_groups.cpp).
    void ReadGroup();
    void ReadGroupContent();
    void ReadBackslash();
    void ReadStarredGroup();
    void ReadDestination(int word, bool starred);
    void ReadOrdinaryGroup();
    void ReadNestedDestination(bool descend);
    void ReadUnicodeDestination();
    void ReadUnicodePair();
    void ReadResult();
    void SkipDataLossGroup();
    bool Enter();
    void Leave() { --Depth_; }
    void PushFormatingStates();
    void PopFormatingStates();
    void ReportProgress();

    // Text (rtf_text.cpp).
    void ReadTextRun();
    void ReadHexRun();
    void AppendText(const std::uint8_t* bytes, std::size_t count);
    void AppendSpaces(std::uint64_t count);
    void BeforeContent();
    void PayNestedTabs();
    void RestoreTextFont();
    void AppendSpecial(std::uint8_t code);
    void AppendObjectTag(std::uint8_t kind, std::int32_t id);
    void ReadUnicode(std::int32_t value);
    std::uint8_t SkipFallback();
    std::uint8_t UnicodeByte(std::int32_t value) const;
    void RemoveTextForBullet();

    // Attributes and paragraphs (rtf_attributes.cpp).
    void ApplyTextWord(const TControlWordToken& token);
    bool ApplyCharWord(int word, const TControlWordToken& token);
    bool ApplyParWord(int word, const TControlWordToken& token);
    bool ApplySpecialWord(int word, const TControlWordToken& token);
    bool ApplyTableWord(int word);
    void EndNestedRow();
    void SetChar(int attribute, std::int32_t value);
    void SetPar(int attribute, std::int32_t value);
    void SelectFont(std::int32_t rtfNumber);
    void ResetCharFormat();
    void EndParagraph();
    void FlushParagraph(bool withEnd);
    void FinishInput();
    void AddPendingTab(std::int32_t position, std::int32_t kind, std::int32_t leader);
    void RegisterPendingTabs(TParFormatingState& format);

    // Document and view settings (rtf_document_settings.cpp).
    bool ApplyDocumentWord(int word, const TControlWordToken& token);
    void ApplyDocumentSettings();
    std::int32_t RegisterTabTable(const std::vector<std::uint32_t>& stops);

    // Font and colour tables (rtf_font_table.cpp, rtf_color_table.cpp).
    void ReadFontTable();
    void ReadFontEntry(bool braced);
    void FinishFontTable();
    void ReadColorTable();
    const TRtfFontEntry& FontByNumber(std::int32_t rtfNumber) const;

    // Style sheet (rtf_style_sheet.cpp).
    void ReadStyleSheet();
    void ReadStyleEntry();
    void ReadStyleHotKey(TRtfStyleEntry& entry);
    void FinishStyleSheet();

    // Pictures and objects (rtf_pictures.cpp).
    void ReadPicture();
    void ReadPictureData(TRtfPicture& picture);
    void ReadBinaryData(TRtfPicture& picture, std::int32_t count);
    void AcceptPicture(TRtfPicture& picture);
    void RejectObject();
    void ReadObject();
    void ReadObjectData();

    // The info group and the document's text properties (rtf_info.cpp).
    void ReadInfo();
    void ReadCreationTime();
    void ReadTextProperty(int word);
    void ReadGroupText(std::string& text);
    void ApplyGroupTextWord(const TControlWordToken& token, std::string& text);

    // Where text and attributes go.
    TRtfOpenContext& Context_;
    TDocument& Doc_;
    TRtfInput In_;
    TRtfContent Content_;               // the current paragraph's encoded content
    TParFormatingState ParFormat_;      // the current paragraph's format
    TCharFormatingState Char_;
    std::int32_t Fallback_ = 1;
    std::int32_t FontCharSet_ = 1;
    std::int32_t CodePageCharSet_ = 1;  // the character set of \ansicpg
    std::vector<TRtfSavedState> Stack_;
    int Depth_ = 0;
    bool Finished_ = false;
    static constexpr std::uint64_t kProgressStep = 65536;
    std::uint64_t ReportedPosition_ = 0;
    TParagraph* LastParagraph_ = nullptr;  // the last paragraph written to the document

    std::vector<TRtfFontEntry> Fonts_;
    std::vector<std::int32_t> ColorIndexes_;  // palette index of each colour table entry
    std::vector<std::uint32_t> PendingTabs_;
    std::int32_t PendingTabKind_ = 0, PendingTabLeader_ = 0;
    std::int32_t CellBoundaries_ = 0, Cells_ = 0;
    std::int32_t NestedCells_ = 0, NestedTabsOwed_ = 0;
    bool NestedRowEnded_ = false;  // the paragraph was opened by the end of a nested row
    // The font of the last \u character when it is not the text's own; -1 otherwise.
    std::int32_t PlacedFont_ = -1;
    TPageParams PageParams_;
    std::int32_t Zoom_ = 0;  // 0 until \viewscale gives one

    // Style sheet mode: words go into the entry being read instead of the text.
    TRtfStyleEntry* Style_ = nullptr;
    TRtfStyleSheet Styles_;

    TRtfObject* Object_ = nullptr;      // the object being read, when inside one
    TRtfPicture* ResultPicture_ = nullptr;
};
