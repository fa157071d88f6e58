#pragma once
// One paragraph: its format, its encoded content and the plain text derived
// from it, one byte per character position.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/flexible_string.h"
#include "layout/par_line.h"
#include "model/char_format.h"

class TParagraph {
public:
    // A new paragraph holds only the paragraph end mark.
    explicit TParagraph(const TParFormatingState& format);
    // An empty paragraph, for readers that fill and terminate it themselves.
    static TParagraph Empty(const TParFormatingState& format);

    TParFormatingState ParFormat;

    const TFlexibleString& Content() const { return Content_; }
    const TFlexibleString& PlainText() const { return PlainText_; }
    std::int32_t PlainLength() const { return PlainText_.Length(); }

    // Replaces the content and rebuilds the plain text; the content is no longer normalised.
    void SetContent(const TFlexibleString& content);
    void SetContent(const void* bytes, std::int32_t length);
    // For readers that build the plain text as they go: `plain` must be what
    // the content gives, which saves deriving it a second time.
    void SetContentAndPlainText(std::span<const std::uint8_t> content, std::span<const std::uint8_t> plain);
    // Appends encoded bytes and their plain text.
    void AppendContent(const void* bytes, std::int32_t length);
    void AppendTag(std::uint8_t kind, std::int32_t value);

    bool IsNormalised() const { return IsNormalised_; }
    // Applies the normalisation once; later calls do nothing until the content changes.
    void NormaliseContent();

    // Byte offset of the item producing character i (clamped to the plain text),
    // after the formatting tags directly in front of it.
    std::int32_t CharIndexToByteOffset(std::int32_t i) const;
    // The format of the character before position i (of character 0 at i = 0):
    // the format that text typed at i receives.
    TCharFormatingState GetCharFormatAt(std::int32_t i);

    // Rewrites the auxiliary byte of the tag at `offset` (layout notes there
    // how a tab was placed); the content keeps its meaning, so nothing is discarded.
    void SetTagAux(std::int32_t offset, std::uint8_t aux);

    // Layout: the lines, owned here (pages only refer to them), and the
    // formats at their starts.
    std::vector<std::unique_ptr<TParLine>> Lines;
    std::vector<std::uint8_t> LineStates;
    std::int32_t TextWidth = 0;  // eighths of a layout pixel
    bool IsLaidOut = false;
    std::int32_t ParIndex = -1;  // index in the document, recorded by pagination
    std::int32_t LineCount() const { return static_cast<std::int32_t>(Lines.size()); }
    TParLine& GetLines(std::int32_t i) const;
    // Frees the lines (taking them off their pages) and their states.
    void DiscardLayout();

private:
    TParagraph() = default;
    void ContentChanged();

    TFlexibleString Content_;
    TFlexibleString PlainText_;
    bool IsNormalised_ = false;
};

// Normalisation on a bare byte string: between two character-producing items at
// most one tag per attribute remains, and only if it changes the attribute;
// trailing formatting tags go when the content is longer than 15 bytes.
void NormaliseEncodedContent(TFlexibleString& content);
