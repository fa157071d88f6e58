#pragma once
// The paragraphs an importer of a binary format reads, built into a document:
// text, special characters and objects are appended in a character format,
// and before the first character of a run whose format changed, tags are
// written for each attribute that differs from the run before (at the start
// of a paragraph, from the default format).
#include <cstdint>
#include <span>
#include <vector>

#include "model/char_format.h"

class TDocument;
class TParagraph;

class TParagraphBuilder {
public:
    explicit TParagraphBuilder(TDocument& doc);

    // The format of what is appended from now on.
    void SetCharFormat(const TCharFormatingState& format) { Wanted_ = format; }
    const TCharFormatingState& CharFormat() const { return Wanted_; }

    // Text bytes of 32 and above in the code page of the current font.
    void AppendText(std::span<const std::uint8_t> bytes);
    // One character given in Unicode: in the current font when its character set
    // holds it, else where PlaceUnicodeChar puts it; a character no font can hold
    // becomes "?" and marks the document as having lost data.
    void AppendUnicode(char32_t ch, int charSet);
    void AppendSpecial(std::uint8_t code);
    void AppendObject(std::uint8_t tagKind, std::int32_t id);

    // Ends the paragraph with its end mark and gives it `format`.
    void EndParagraph(const TParFormatingState& format);
    // Stores what follows the last paragraph end, when it holds anything or
    // no paragraph was stored yet; for a whole document an empty last paragraph
    // after others is removed.
    void Finish(const TParFormatingState& format, bool wholeDocument);

    // Characters of the ended paragraphs, their ends excluded.
    std::int32_t CharCount() const { return CharCount_; }
    bool ParagraphEmpty() const { return Plain_.empty(); }

private:
    void Sync();
    void AppendTag(std::uint8_t kind, std::int32_t value);
    void Reserve(std::size_t more) const;
    void Store(const TParFormatingState& format);

    TDocument& Doc_;
    TCharFormatingState Wanted_;
    TCharFormatingState Written_;  // what the content says at its end
    std::vector<std::uint8_t> Content_;
    std::vector<std::uint8_t> Plain_;
    TParagraph* Last_ = nullptr;
    std::int32_t CharCount_ = 0;
};
