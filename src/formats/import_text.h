#pragma once
// Paragraphs built from Unicode text with formatting, as the readers of
// Unicode formats (office packages) hand it over: each character goes into a
// run of a font character set that holds it, over the paragraph builder the
// binary importers share.
#include <cstdint>
#include <string_view>

#include "formats/paragraph_builder.h"
#include "model/char_format.h"

class TDocument;

// Markup that packs at a thousand to one could otherwise make hundreds of
// millions of empty paragraphs from a small file.
inline constexpr std::int32_t kMaxImportedParagraphs = 2'000'000;

class TImportText {
public:
    explicit TImportText(TDocument& doc, std::int32_t maxParagraphs = kMaxImportedParagraphs);

    // The format of the text that follows; tags are written only once text comes.
    void SetCharFormat(const TCharFormatingState& format) { Builder_.SetCharFormat(format); }
    const TCharFormatingState& CharFormat() const { return Builder_.CharFormat(); }
    // UTF-8 text; control characters are dropped, invalid sequences become "?".
    void AppendText(std::string_view utf8);
    void AppendChar(char32_t ch);
    // A byte of `font`'s own character set, as symbol fonts are addressed.
    void AppendFontByte(std::uint8_t byte, std::int32_t font);
    void AppendSpecial(std::uint8_t code) { Builder_.AppendSpecial(code); }
    void AppendPicture(std::int32_t objectId);

    // Beyond the most paragraphs a document may have, an EGeneralError.
    void EndParagraph(const TParFormatingState& format);
    // The input ended: a paragraph left open reaches the document without an
    // end, and a document without any keeps its one empty paragraph; for a
    // whole document an empty last paragraph after others goes.
    void Finish(const TParFormatingState& format);

    std::int32_t CharCount() const { return Builder_.CharCount(); }
    // Some character had no single-byte character set and became "?".
    bool LostData() const { return LostData_; }

private:
    void PutByte(std::uint8_t byte);

    TDocument& Doc_;
    TParagraphBuilder Builder_;
    int AnsiCharSet_;
    std::int32_t ParagraphsLeft_;
    bool LostData_ = false;
};
