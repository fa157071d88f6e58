#pragma once
// Paragraphs built from Unicode text with formatting, as the readers of
// Unicode formats (office packages) hand it over: each character goes into a
// run of a font character set that holds it, formatting becomes tags where it
// changes, and paragraphs reach the document as they end.
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/char_format.h"

class TDocument;
class TParagraph;

class TImportText {
public:
    explicit TImportText(TDocument& doc);

    // The format of the text that follows; tags are written only once text comes.
    void SetCharFormat(const TCharFormatingState& format) { Wanted_ = format; }
    const TCharFormatingState& CharFormat() const { return Wanted_; }
    // UTF-8 text; control characters are dropped, invalid sequences become "?".
    void AppendText(std::string_view utf8);
    void AppendChar(char32_t ch);
    // A byte of the current font's own character set, as symbol fonts are addressed.
    void AppendFontByte(std::uint8_t byte, std::int32_t font);
    void AppendSpecial(std::uint8_t code);
    void AppendPicture(std::int32_t objectId);
    // Whether the paragraph being built holds anything that takes a position.
    bool ParagraphEmpty() const { return Plain_.empty(); }

    void EndParagraph(const TParFormatingState& format);
    // The input ended: a paragraph left open reaches the document without an end,
    // and a document without any keeps its one empty paragraph.
    void Finish(const TParFormatingState& format);

    std::int32_t CharCount() const { return CharCount_; }
    // Some character had no single-byte character set and became "?".
    bool LostData() const { return LostData_; }

private:
    void PutByte(std::uint8_t byte, std::int32_t font);
    void SyncFormat(std::int32_t font);
    void AppendTag(std::uint8_t kind, std::int32_t value);
    void Flush(const TParFormatingState& format, bool withEnd);

    TDocument& Doc_;
    TCharFormatingState Wanted_;
    TCharFormatingState Written_;  // what the tags so far have set
    std::vector<std::uint8_t> Bytes_;
    std::vector<std::uint8_t> Plain_;
    TParagraph* Last_ = nullptr;
    int AnsiCharSet_;
    std::int32_t CharCount_ = 0;
    bool LostData_ = false;
};
