#include "formats/import_text.h"

#include <array>
#include <limits>

#include "formats/text_special_chars.h"
#include "formats/utf8_text_decoder.h"
#include "foundation/errors.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "platform/code_pages.h"

namespace {


constexpr std::size_t kMaxParagraphBytes = std::numeric_limits<std::int32_t>::max() - 2 * kTagSize;

// The byte of `ch` and the font of `base` whose character set holds it; false when no set does.
bool EncodeInFontCharSet(char32_t ch, int ansiCharSet, std::int32_t base, std::uint8_t& byte, std::int32_t& font) {
    font = base;
    if (EncodeChar(ch, ansiCharSet, byte) && byte >= 32) return true;
    for (const int charSet : kFallbackCharSets) {
        if (EncodeChar(ch, charSet, byte) && byte >= 32) {
            font = FontManager().CharSetVariant(base, charSet);
            return true;
        }
    }
    return false;
}

}  // namespace

TImportText::TImportText(TDocument& doc)
    : Doc_(doc), Wanted_(DefaultCharFormat()), Written_(DefaultCharFormat()),
      AnsiCharSet_(TFontManager::SystemDefaultCharSet()) {}

void TImportText::AppendText(std::string_view utf8) {
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto b = static_cast<std::uint8_t>(utf8[at]);
        if (b >= 32 && b < 0x80) {
            std::size_t run = at + 1;
            while (run < utf8.size() && static_cast<std::uint8_t>(utf8[run]) >= 32 &&
                   static_cast<std::uint8_t>(utf8[run]) < 0x80)
                ++run;
            SyncFormat(Wanted_[caFont]);
            if (run - at > kMaxParagraphBytes - Bytes_.size()) throw EOutOfMemory();
            Bytes_.insert(Bytes_.end(), utf8.begin() + std::ptrdiff_t(at), utf8.begin() + std::ptrdiff_t(run));
            Plain_.insert(Plain_.end(), utf8.begin() + std::ptrdiff_t(at), utf8.begin() + std::ptrdiff_t(run));
            at = run;
            continue;
        }
        if (b < 0x80) {
            ++at;  // control characters have no place in the text
            continue;
        }
        char32_t ch = 0;
        const std::size_t length = DecodeUtf8Sequence(
            {reinterpret_cast<const std::uint8_t*>(utf8.data()) + at, utf8.size() - at}, ch);
        if (length == 0) {
            LostData_ = true;
            PutByte('?', Wanted_[caFont]);
            ++at;
            continue;
        }
        AppendChar(ch);
        at += length;
    }
}

void TImportText::AppendChar(char32_t ch) {
    if (ch < 32) return;
    if (ch == 0xA0) return AppendSpecial(scNonbreakingSpace);
    if (ch == 0x2011) return AppendSpecial(scNonbreakingHyphen);
    if (ch == 0xAD) return AppendSpecial(scOptionalHyphen);
    std::uint8_t byte = 0;
    std::int32_t font = 0;
    if (!EncodeInFontCharSet(ch, AnsiCharSet_, Wanted_[caFont], byte, font)) {
        LostData_ = true;
        return PutByte('?', Wanted_[caFont]);
    }
    const std::uint8_t special = font == Wanted_[caFont] ? SpecialCharOfByte(byte) : 0;
    if (special != 0) return AppendSpecial(special);
    PutByte(byte, font);
}

void TImportText::AppendFontByte(std::uint8_t byte, std::int32_t font) {
    if (byte >= 32) PutByte(byte, font);
}

void TImportText::AppendSpecial(std::uint8_t code) {
    SyncFormat(Wanted_[caFont]);
    AppendTag(tkSpecialChar, code);
}

void TImportText::AppendPicture(std::int32_t objectId) {
    SyncFormat(Wanted_[caFont]);
    AppendTag(tkPicture, objectId);
}

void TImportText::PutByte(std::uint8_t byte, std::int32_t font) {
    SyncFormat(font);
    if (Bytes_.size() >= kMaxParagraphBytes) throw EOutOfMemory();
    Bytes_.push_back(byte);
    Plain_.push_back(byte);
}

// Tags for every attribute that differs from what the text so far was written in.
void TImportText::SyncFormat(std::int32_t font) {
    TCharFormatingState wanted = Wanted_;
    wanted[caFont] = font;
    if (wanted == Written_) return;
    for (int i = 0; i < kCharAttributeCount; ++i)
        if (wanted[i] != Written_[i]) AppendTag(static_cast<std::uint8_t>(i), wanted[i]);
    Written_ = wanted;
}

void TImportText::AppendTag(std::uint8_t kind, std::int32_t value) {
    if (Bytes_.size() >= kMaxParagraphBytes) throw EOutOfMemory();
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint8_t tag[kTagSize] = {0, kind, 0, std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                        std::uint8_t(v >> 24), 1};
    Bytes_.insert(Bytes_.end(), tag, tag + kTagSize);
    if (const std::uint8_t code = PlainCodeOfTag(TParTag{kind, 0, value})) Plain_.push_back(code);
}

void TImportText::EndParagraph(const TParFormatingState& format) { Flush(format, true); }

void TImportText::Finish(const TParFormatingState& format) {
    if (Last_ == nullptr || !Plain_.empty()) Flush(format, false);
}

void TImportText::Flush(const TParFormatingState& format, bool withEnd) {
    if (withEnd) AppendTag(tkSpecialChar, scParagraphEnd);
    TParagraph& paragraph = Last_ == nullptr ? Doc_.GetParagraphs(0) : Doc_.AddParagraph(*Last_);
    paragraph.ParFormat = format;
    paragraph.SetContentAndPlainText(Bytes_, Plain_);
    CharCount_ += paragraph.PlainLength() - (withEnd ? 1 : 0);
    Bytes_.clear();
    Plain_.clear();
    Last_ = &paragraph;
    // Each paragraph opens with tags for what differs from the default format.
    Written_ = DefaultCharFormat();
}
