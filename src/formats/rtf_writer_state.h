#pragma once
// The state of one RTF write, shared by the files that each write one part:
// the header and tables, the info group and settings, the body, pictures.
#include <cstdint>
#include <string_view>
#include <vector>

#include "formats/rtf_emitter.h"
#include "formats/rtf_writer.h"
#include "model/char_format.h"

class TDocObject;
class TDocOLEObject;
class TParagraph;
class TStyle;

class TRtfWriter {
public:
    TRtfWriter(TSaveContext& context, const TRtfSaveOptions& options);
    void Write();

private:
    // Header, font and colour tables, style sheet (rtf_writer_tables.cpp).
    void MarkFonts();
    void MarkFontsOfContent(const TParagraph& paragraph);
    void WriteHeader();
    void WriteFontTable();
    void WriteColorTable();
    void WriteStyleSheet();
    void WriteStyle(const TStyle& style);
    void WriteHotKey(std::uint16_t hotKey);

    // Information group and document settings (rtf_writer_info.cpp).
    void WriteInfo();
    void WriteTextGroup(std::string_view word, const std::string& text, bool starred);
    void WriteCreationTime();
    void WriteCaretPosition();
    void WriteDocumentSettings();

    // Body (rtf_writer_body.cpp, rtf_writer_content.cpp).
    void WriteBody();
    void WriteParagraph(const TParagraph& paragraph, std::int32_t from, std::int32_t to);
    void WriteParagraphFormat(const TParFormatingState& format);
    void WriteParDifferences(const TParFormatingState& format, const TParFormatingState& reference);
    void WriteTabTable(std::int32_t table);
    void WriteBullet();
    void WriteCharAttribute(int kind, std::int32_t value);
    void WriteStartingCharState(const TParagraph& paragraph, std::int32_t start);
    void WriteText(const std::uint8_t* bytes, std::size_t count);
    void WriteContent(const std::uint8_t* content, std::int32_t length, std::int32_t at, std::int32_t end);
    std::int32_t WriteFormattingRun(const std::uint8_t* content, std::int32_t at, std::int32_t runEnd,
                                    std::int32_t end);
    bool GroupTest(const std::uint8_t* content, std::int32_t at, std::int32_t runEnd, std::int32_t end) const;
    void WriteSpecialChar(std::uint8_t code);

    // Pictures and objects (rtf_writer_pictures.cpp).
    void WriteEmbedded(std::uint8_t kind, std::int32_t id);
    void WritePicture(TDocObject& picture);
    void WriteObject(TDocOLEObject& object);

    TSaveContext& Context_;
    const TRtfSaveOptions& Options_;
    TDocument& Doc_;
    TRtfEmitter Out_;
    bool Compact_ = false;
    bool NoColors_ = false;
    std::vector<bool> FontMarks_;  // by registered-font index
    TParFormatingState WrittenPar_;
    TCharFormatingState WrittenChar_;
    bool GroupOpen_ = false;
    TCharFormatingState GroupSavedChar_;
};
