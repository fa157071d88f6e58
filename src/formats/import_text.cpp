/*
 * Turns UTF-8 text into the single bytes and fonts the document stores and passes them to the
 * builder. Runs of plain ASCII go straight through, while each other character is looked up as a
 * special character, then as a byte in a suitable font, and becomes a question mark with LostData_
 * set when neither exists. Each paragraph's text comes before its EndParagraph call, and Finish
 * closes the import.
 */
#include "formats/import_text.h"

#include "formats/text_special_chars.h"
#include "formats/unicode_placement.h"
#include "formats/utf8_text_decoder.h"
#include "foundation/errors.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph_tags.h"

TImportText::TImportText(TDocument& doc, std::int32_t maxParagraphs)
    : Doc_(doc), Builder_(doc), AnsiCharSet_(TFontManager::SystemDefaultCharSet()), ParagraphsLeft_(maxParagraphs) {}

void TImportText::EndParagraph(const TParFormatingState& format) {
    // Counts down before the builder is touched: with a maximum of 2, two calls pass and the third
    // throws without adding its paragraph.
    if (--ParagraphsLeft_ < 0) throw EGeneralError("the document holds more paragraphs than can be opened");
    Builder_.EndParagraph(format);
}

void TImportText::AppendText(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (bytes[at] >= 32 && bytes[at] < 0x80) {
            std::size_t run = at + 1;
            while (run < utf8.size() && bytes[run] >= 32 && bytes[run] < 0x80) ++run;
            Builder_.AppendText({bytes + at, run - at});
            at = run;
            continue;
        }
        if (bytes[at] < 0x80) {
            ++at;  // control characters have no place in the text
            continue;
        }
        char32_t ch = 0;
        // Only the remaining bytes are handed over, so a sequence cut off at the end of the text
        // cannot be read past it.
        const std::size_t length = DecodeUtf8Sequence({bytes + at, utf8.size() - at}, ch);
        if (length == 0) {
            LostData_ = true;
            PutByte('?');
            // Skips a single byte, so decoding resumes at the next possible start; each
            // undecodable byte gives its own question mark.
            ++at;
            continue;
        }
        AppendChar(ch);
        at += length;
    }
}

void TImportText::AppendChar(char32_t ch) {
    if (ch < 32) return;
    if (const std::uint8_t special = SpecialCharOfUnicode(ch)) return AppendSpecial(special);
    const std::int32_t font = CharFormat()[caFont];
    const auto placed = PlaceUnicodeChar(ch, font, AnsiCharSet_);
    if (!placed) {
        LostData_ = true;
        return PutByte('?');
    }
    // The byte is tested as a special character only when the font stays the same; in another font
    // it stands for a character of that font's own set.
    const std::uint8_t special = placed->Font == font ? SpecialCharOfByte(placed->Byte) : 0;
    if (special != 0) return AppendSpecial(special);
    AppendFontByte(placed->Byte, placed->Font);
}

void TImportText::AppendFontByte(std::uint8_t byte, std::int32_t font) {
    if (byte < 32) return;
    // The font change covers this one byte. The caller's format is restored afterwards, otherwise
    // the following text would stay in the substitute font and later look-ups would start from it.
    const TCharFormatingState wanted = CharFormat();
    TCharFormatingState in = wanted;
    in[caFont] = font;
    Builder_.SetCharFormat(in);
    PutByte(byte);
    Builder_.SetCharFormat(wanted);
}

void TImportText::AppendPicture(std::int32_t objectId) { Builder_.AppendObject(tkPicture, objectId); }

void TImportText::PutByte(std::uint8_t byte) { Builder_.AppendText({&byte, 1}); }

void TImportText::Finish(const TParFormatingState& format) {
    Builder_.Finish(format, Doc_.HasDocState(dsWholeDocument));
}
