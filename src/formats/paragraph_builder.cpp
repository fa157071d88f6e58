/*
 * Builds each paragraph as two byte strings side by side: Content_ holds text mixed with tags,
 * Plain_ holds the characters alone. Setting a format writes nothing; the next append calls Sync,
 * which writes tags for the difference between Wanted_ and Written_. Store hands both strings to
 * the document and starts afresh. An importer calls EndParagraph for each paragraph and Finish
 * once at the end.
 */
#include "formats/paragraph_builder.h"

#include <limits>

#include "foundation/errors.h"
#include "formats/unicode_placement.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"

namespace {

constexpr std::size_t kMaxParagraphBytes = std::numeric_limits<std::int32_t>::max() - 2 * kTagSize;

}  // namespace

TParagraphBuilder::TParagraphBuilder(TDocument& doc)
    : Doc_(doc), Wanted_(DefaultCharFormat()), Written_(DefaultCharFormat()) {}

void TParagraphBuilder::Reserve(std::size_t more) const {
    // Each append is checked before it is made, so Content_ stays within the limit and this
    // subtraction cannot wrap.
    if (more > kMaxParagraphBytes - Content_.size()) throw EOutOfMemory();
}

void TParagraphBuilder::AppendTag(std::uint8_t kind, std::int32_t value) {
    Reserve(kTagSize);
    const auto v = static_cast<std::uint32_t>(value);
    // The value is stored low byte first: 300 becomes 44, 1, 0, 0.
    const std::uint8_t tag[kTagSize] = {0, kind, 0, std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                        std::uint8_t(v >> 24), 1};
    Content_.insert(Content_.end(), tag, tag + kTagSize);
    // Only tags that stand for a character add to Plain_; a tag with plain code 0 leaves it
    // unchanged.
    if (const std::uint8_t code = PlainCodeOfTag(TParTag{kind, 0, value})) Plain_.push_back(code);
}

void TParagraphBuilder::Sync() {
    if (Wanted_ == Written_) return;
    for (int i = 0; i < kCharAttributeCount; ++i)
        if (Wanted_[i] != Written_[i] && Wanted_.IsDefined(i)) AppendTag(std::uint8_t(i), Wanted_[i]);
    Written_ = Wanted_;
}

void TParagraphBuilder::AppendText(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return;
    Sync();
    Reserve(bytes.size());
    Content_.insert(Content_.end(), bytes.begin(), bytes.end());
    Plain_.insert(Plain_.end(), bytes.begin(), bytes.end());
}

void TParagraphBuilder::AppendUnicode(char32_t ch, int charSet) {
    const auto placed = PlaceUnicodeChar(ch, Wanted_[caFont], charSet);
    if (!placed) {
        Doc_.DocState.Include(dsDataLost);
        const std::uint8_t replacement = '?';
        return AppendText(std::span(&replacement, 1));
    }
    const std::int32_t font = Wanted_[caFont];
    // The font is borrowed for this one character. Restoring it writes nothing by itself, so a
    // following character placed in the same font needs no new tag.
    Wanted_[caFont] = placed->Font;
    AppendText(std::span(&placed->Byte, 1));
    Wanted_[caFont] = font;
}

void TParagraphBuilder::AppendSpecial(std::uint8_t code) {
    Sync();
    AppendTag(tkSpecialChar, code);
}

void TParagraphBuilder::AppendObject(std::uint8_t tagKind, std::int32_t id) {
    Sync();
    AppendTag(tagKind, id);
}

void TParagraphBuilder::Store(const TParFormatingState& format) {
    // The first paragraph stored fills the one the document already has; later ones are added
    // after Last_.
    TParagraph& paragraph = Last_ == nullptr ? Doc_.GetParagraphs(0) : Doc_.AddParagraph(*Last_);
    paragraph.ParFormat = format;
    paragraph.SetContentAndPlainText(Content_, Plain_);
    Content_.clear();
    Plain_.clear();
    Written_ = DefaultCharFormat();
    Last_ = &paragraph;
}

void TParagraphBuilder::EndParagraph(const TParFormatingState& format) {
    AppendSpecial(scParagraphEnd);
    // Leaves out the end mark just appended. The sum is tested before it is made, so the count
    // stops at the maximum instead of overflowing.
    const std::int32_t chars = std::int32_t(Plain_.size()) - 1;
    CharCount_ = chars > std::numeric_limits<std::int32_t>::max() - CharCount_ ? std::numeric_limits<std::int32_t>::max()
                                                                              : CharCount_ + chars;
    Store(format);
}

void TParagraphBuilder::Finish(const TParFormatingState& format, bool wholeDocument) {
    if (Last_ == nullptr || !Plain_.empty()) {
        CharCount_ += std::int32_t(Plain_.size());
        Store(format);
        return;
    }
    const std::int32_t last = Doc_.ParagraphCount() - 1;
    // A plain length of 1 means the paragraph holds just its end mark; the test on last keeps a
    // document's only paragraph.
    if (wholeDocument && last >= 1 && Doc_.GetParagraphs(last).PlainLength() == 1) Doc_.RemoveParagraph(last);
}
