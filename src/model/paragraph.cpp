/*
 * Keeps a paragraph's encoded content and its plain text in step, and reduces the formatting tags
 * to those that have an effect. AppendContent derives the plain text of new bytes and marks the
 * content as unnormalised, while SetContentAndPlainText takes both ready-made. Normalising waits
 * until a caller asks for it or GetCharFormatAt needs it. It deletes formatting tags but no
 * character, so the plain text stays valid while byte offsets into the content may shift. Position
 * and format queries scan from the start of the content.
 */
#include "model/paragraph.h"

#include <algorithm>
#include <array>

#include "foundation/errors.h"
#include "model/paragraph_tags.h"

namespace {

// Content this short is left with its trailing tags: a paragraph holding only
// its end mark may carry the format of its (empty) text after it.
constexpr std::int32_t kUntrimmedContentLength = 15;

// One pass over the content, deleting redundant tags in place. Committed_ is the format at the
// last character, Current_ the format after the tags read since, and Pending_ the offset of each
// attribute's tag since that character, or -1. With an attribute at 0, the tags 1 and 0 before the
// next character both go: the second replaces the first and then equals Committed_.
class TNormaliser {
public:
    explicit TNormaliser(TFlexibleString& content) : Content_(content) { Pending_.fill(-1); }

    void Run() {
        std::int32_t at = 0;
        while (at < Content_.Length()) {
            if (Content_[at] != 0) {
                Commit();
                while (at < Content_.Length() && Content_[at] != 0) ++at;
            } else if (!TagStartsAt(Content_.Data(), Content_.Length(), at)) {
                break;
            } else {
                at = Tag(at, ReadTag(Content_.Data() + at));
            }
        }
        TrimTrailingFormatting();
    }

private:
    void Commit() {
        Committed_ = Current_;
        Pending_.fill(-1);
    }

    // Returns the offset where the scan continues.
    std::int32_t Tag(std::int32_t at, const TParTag& tag) {
        // Special characters, pictures and objects carry a format as text does, so tags before
        // them must not be merged with tags after them.
        if (IsCharacterTagKind(tag.Kind)) Commit();
        if (!IsFormattingTagKind(tag.Kind)) return at + kTagSize;
        const int k = tag.Kind;
        if (tag.Value == Current_[k]) {
            Content_.Delete(at, kTagSize);
            return at;
        }
        Current_[k] = tag.Value;
        if (Pending_[k] >= 0) {
            DeletePending(k);
            // The deleted tag lay in front of this one, which has moved 8 bytes down.
            at -= kTagSize;
        }
        if (tag.Value == Committed_[k]) {
            Content_.Delete(at, kTagSize);
            return at;
        }
        Pending_[k] = at;
        return at + kTagSize;
    }

    void DeletePending(int k) {
        const std::int32_t gone = Pending_[k];
        Content_.Delete(gone, kTagSize);
        Pending_[k] = -1;
        for (auto& offset : Pending_)
            if (offset > gone) offset -= kTagSize;
    }

    void TrimTrailingFormatting() {
        // Over 15 bytes, the last 8 can be looked at without a negative offset. A tag is
        // recognised by its leading 0, closing 1 and kind.
        while (Content_.Length() > kUntrimmedContentLength) {
            const std::int32_t last = Content_.Length() - kTagSize;
            if (Content_[last] != 0 || Content_[last + 7] != 1 || !IsFormattingTagKind(Content_[last + 1]))
                break;
            Content_.SetLength(last);
        }
    }

    TFlexibleString& Content_;
    TCharFormatingState Committed_ = DefaultCharFormat();
    TCharFormatingState Current_ = DefaultCharFormat();
    std::array<std::int32_t, kCharAttributeCount> Pending_{};
};

}  // namespace

void NormaliseEncodedContent(TFlexibleString& content) { TNormaliser(content).Run(); }

TParagraph::TParagraph(const TParFormatingState& format) : ParFormat(format) {
    AppendTag(tkSpecialChar, scParagraphEnd);
}

TParagraph TParagraph::Empty(const TParFormatingState& format) {
    TParagraph paragraph;
    paragraph.ParFormat = format;
    return paragraph;
}

void TParagraph::ContentChanged() { IsNormalised_ = false; }

void TParagraph::SetContent(const TFlexibleString& content) {
    SetContent(content.Data(), content.Length());
}

void TParagraph::SetContent(const void* bytes, std::int32_t length) {
    Content_.SetLength(0);
    PlainText_.SetLength(0);
    AppendContent(bytes, length);
}

void TParagraph::SetContentAndPlainText(std::span<const std::uint8_t> content, std::span<const std::uint8_t> plain) {
    Content_.SetData(content.data(), static_cast<std::int32_t>(content.size()));
    PlainText_.SetData(plain.data(), static_cast<std::int32_t>(plain.size()));
    ContentChanged();
}

void TParagraph::AppendContent(const void* bytes, std::int32_t length) {
    if (length <= 0) return;
    Content_.AppendData(bytes, length);
    // Only the new bytes are read, so a tag must arrive whole in one call.
    BuildPlainText(static_cast<const std::uint8_t*>(bytes), length, PlainText_);
    ContentChanged();
}

void TParagraph::AppendTag(std::uint8_t kind, std::int32_t value) {
    TFlexibleString tag;
    tag.AppendTag(kind, value);
    AppendContent(tag.Data(), tag.Length());
}

void TParagraph::NormaliseContent() {
    if (IsNormalised_) return;
    NormaliseEncodedContent(Content_);
    IsNormalised_ = true;
}

// For the letter a, one formatting tag and the letter b, character 1 is at offset 9, past the tag;
// index 2 is clamped to 1 and gives 9 too.
std::int32_t TParagraph::CharIndexToByteOffset(std::int32_t i) const {
    const std::int32_t target = std::clamp(i, 0, std::max(0, PlainLength() - 1));
    std::int32_t at = 0, index = 0;
    while (at < Content_.Length()) {
        if (Content_[at] != 0) {
            if (index == target) return at;
            ++index;
            ++at;
        } else if (!TagStartsAt(Content_.Data(), Content_.Length(), at)) {
            break;
        } else {
            if (PlainCodeOfTag(ReadTag(Content_.Data() + at)) != 0) {
                if (index == target) return at;
                ++index;
            }
            at += kTagSize;
        }
    }
    return at;
}

TCharFormatingState TParagraph::GetCharFormatAt(std::int32_t i) {
    // Comes first because it can shift the offsets computed next.
    NormaliseContent();
    const std::int32_t end = CharIndexToByteOffset(i > 0 ? i - 1 : 0);
    TCharFormatingState format = DefaultCharFormat();
    std::int32_t at = 0;
    // The end is an item boundary reached by the same steps, so a 0 in front of it starts a
    // complete tag.
    while (at < end) {
        if (Content_[at] != 0) {
            ++at;
            continue;
        }
        const TParTag tag = ReadTag(Content_.Data() + at);
        if (IsFormattingTagKind(tag.Kind)) format[tag.Kind] = tag.Value;
        at += kTagSize;
    }
    return format;
}

void TParagraph::SetTagAux(std::int32_t offset, std::uint8_t aux) {
    if (!TagStartsAt(Content_.Data(), Content_.Length(), offset))
        throw EGeneralError("No tag at the offset - TParagraph.SetTagAux");
    Content_[offset + 2] = aux;
}

TParLine& TParagraph::GetLines(std::int32_t i) const {
    CheckIndex(i, LineCount(), "Line", "TParagraph", "GetLines");
    return *Lines[static_cast<std::size_t>(i)];
}

void TParagraph::DiscardLayout() {
    Lines.clear();
    LineStates.clear();
    // Clearing keeps the capacity; this asks for the memory back.
    LineStates.shrink_to_fit();
    IsLaidOut = false;
}
