/*
 * Turns a Word compound file into the model's document. The steps depend on each other: the
 * streams come first, then the fonts and document settings, then the styles, which need the fonts,
 * then the text, which needs the styles, and at the end the page settings. Text is walked piece by
 * piece and, within a piece, by runs of one character format. Plain characters gather as bytes in
 * a pending buffer, which goes to the paragraph builder before a format change, a special code, an
 * object or a paragraph end, so the output keeps its order.
 */
#include "formats/word_reader.h"

#include <optional>

#include "formats/binary_import.h"
#include "formats/paragraph_builder.h"
#include "formats/word_document_tables.h"
#include "formats/word_pictures.h"
#include "formats/word_properties.h"
#include "formats/word_styles.h"
#include "formats/word_text_tables.h"
#include "foundation/errors.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/object_manager.h"
#include "model/page_params.h"
#include "model/paragraph_tags.h"
#include "model/tab_manager.h"
#include "platform/byte_reader.h"
#include "platform/code_pages.h"
#include "platform/compound_file.h"

namespace {

constexpr std::uint32_t kNoSectionProperties = 0xFFFFFFFF;
constexpr std::size_t kSectionDescriptorSize = 12;
// Word stores the characters of a symbol font at U+F000 and up, by their codes in the font.
constexpr char32_t kSymbolPrivateUse = 0xF000;

[[noreturn]] void Fail(const std::string& what) { throw EGeneralError(what); }

// The bytes are moved out to the caller, so they outlive the storage object. A missing stream ends
// the import.
std::vector<std::uint8_t> RequiredStream(const TCompoundFile& storage, std::string_view name, const char* what) {
    auto stream = storage.ReadStream(name);
    if (!stream) Fail(std::string("Error reading the ") + what + " stream");
    return std::move(*stream);
}

class TWordReader {
public:
    explicit TWordReader(TOpenContext& context)
        : Context_(context), Doc_(context.Document), Builder_(context.Document) {}

    void Read() {
        ReadStreams();
        ReadDocumentTables();
        ReadStyles();
        ReadText();
        ReadLastSection();
        // Finish gets the format of the last paragraph end that was read, or the default format
        // when the text had none.
        Builder_.Finish(ParFormat_, Doc_.HasDocState(dsWholeDocument));
        Context_.Options.CharCount += Builder_.CharCount();
    }

private:
    std::span<const std::uint8_t> Table(const TWordTablePlace& place, const char* what) const {
        return TableBytes(Table_, place, what);
    }

    // Fills the stream buffers and the two views on them. Table_ and Pictures_ are spans into
    // these vectors, so the vectors must not be resized or replaced afterwards.
    void ReadStreams() {
        const TCompoundFile storage(Context_.Window.WholeInput());
        Main_ = RequiredStream(storage, "WordDocument", "main");
        Fib_ = ReadWordFib(Main_);
        if (Fib_.Encrypted || Fib_.Obfuscated) throw EProtectedDocument{};
        Version_ = Fib_.Version;
        Context_.FormatVersion = WordVersionName(Version_);
        if (Version_ == TWordVersion::Word97) {
            TableStream_ = RequiredStream(storage, Fib_.TableStream1 ? "1Table" : "0Table", "table");
            Table_ = TableStream_;
            // The Data stream may be absent. Pictures_ is then empty and the import goes on.
            if (auto data = storage.ReadStream("Data")) DataStream_ = std::move(*data);
            Pictures_ = DataStream_;
        } else {
            // Before Word 97 the tables and pictures lie in the main stream itself, so both views
            // share its bytes.
            Table_ = Main_;
            Pictures_ = Main_;
        }
    }

    void ReadDocumentTables() {
        if (const auto dop = ReadWordDop(Table(Fib_.Dop, "the document properties"))) {
            if (dop->TabInterval > 0) Doc_.TabTables().SetDefaultTabInterval(dop->TabInterval);
            Doc_.ApplyZoomScales(dop->Zoom);
            Doc_.ViewKind = std::uint8_t(dop->ZoomKind);
        }
        Fonts_.Default = DefaultCharFormat()[caFont];
        for (const TWordFontEntry& font : ReadWordFontTable(Version_, Table(Fib_.Fonts, "the font table"))) {
            const bool useAlt = !font.AltName.empty() && FontManager().FindFamily(font.Name) < 0;
            const int charSet = font.CharSet == kAnsiCharSet ? TFontManager::SystemDefaultCharSet() : font.CharSet;
            // One font is pushed per table entry, in table order, so a position in Registered
            // matches the position in the file's table. Skipping an entry would shift the fonts
            // after it.
            Fonts_.Registered.push_back(
                FontManager().RegisterFont(useAlt ? font.AltName : font.Name, charSet, false, font.PitchAndFamily));
        }
        ReadWordAssocStrings(Version_, Table(Fib_.AssocStrings, "the associated strings"), Doc_.Info);
    }

    // Paragraph styles become the document's; the definitions of all are kept for the text.
    void ReadStyles() { Styles_.emplace(Version_, Table(Fib_.StyleSheet, "the style sheet"), Fonts_, Doc_); }

    // A single-sprm modifier is held in the Word 6 encoding even in a Word 97 file, hence the
    // choice of version. Callers visit it after the run's own list, so it has the last word.
    void ApplyModifier(const TWordPiece& piece, const std::function<void(const TWordProperty&)>& visit) const {
        if (piece.Modifier.empty()) return;
        ForEachSprm(piece.SingleSprm ? TWordVersion::Word6 : Version_, piece.Modifier, visit);
    }

    // Builds the format in layers: the paragraph style's character format, then the run's sprms in
    // file order, then the piece's modifier. `reference` holds the format from the styles alone,
    // without direct changes, for ApplyCharSprm. A null run leaves the style and the modifier.
    TWordCharState CharStateFor(const TWordPropertyRun* run, std::int32_t style, const TWordPiece& piece) const {
        TWordCharState chars{Styles_->CharFormat(style)};
        TCharFormatingState reference = chars.Format;
        const auto visit = [&](const TWordProperty& sprm) {
            if (sprm.Sprm != TWordSprm::CharStyle) return ApplyCharSprm(sprm, chars, reference, Fonts_);
            // A character style starts again from the paragraph style with its own format merged
            // in, so formatting from earlier sprms in the list is dropped. Just Format is
            // replaced; other state, such as PictureLocation, stays.
            reference = Styles_->CharFormat(style);
            MergeCharFormat(reference, Styles_->CharStyleFormat(std::size_t(sprm.Signed16() & 0xFFFF)));
            chars.Format = reference;
        };
        if (run != nullptr) ForEachSprm(Version_, run->Grpprl, visit);
        ApplyModifier(piece, visit);
        return chars;
    }

    // Called with the position of the mark that ends the paragraph or cell. A position outside the
    // known paragraph runs takes style 0, changed by the piece's modifier alone.
    TWordParState ParStateAt(std::uint32_t fc, const TWordPiece& piece) const {
        const TWordPropertyRun* run = ParRuns_.Find(fc);
        TWordParState par = Styles_->ParState(Styles_->ListStyleOf(run != nullptr ? run->Style : 0));
        const auto visit = [&](const TWordProperty& sprm) { ApplyParSprm(sprm, par); };
        if (run != nullptr) ForEachSprm(Version_, run->Grpprl, visit);
        ApplyModifier(piece, visit);
        return par;
    }

    // Works on a copy, because the tab stops have to become the number of a tab table in the
    // document before the format can be stored.
    TParFormatingState Registered(TWordParState par) {
        par.Format[paTabTable] = Doc_.TabTables().FindOrAdd(par.Tabs);
        return par.Format;
    }

    void ReadText() {
        CharRuns_ = ReadCharRuns(Version_, Table(Fib_.CharBins, "the character bin table"), Fib_.CharPages, Main_);
        ParRuns_ = ReadParRuns(Version_, Table(Fib_.ParBins, "the paragraph bin table"), Fib_.ParPages, Main_);
        const TWordPieceTable pieces = Version_ == TWordVersion::Word97 || Fib_.Complex
                                           ? ReadPieceTable(Version_, Table(Fib_.Clx, "the piece table"), Main_.size())
                                           : SinglePiece(Fib_.FcMin, Fib_.MainTextLength, Main_.size());
        ParFormat_ = DefaultParFormat();
        for (const TWordPiece& piece : pieces.Pieces) {
            // The piece's end is exclusive. With a main text of 100 characters, a piece from 80 to
            // 130 gives 20 characters, and one that starts at 100 ends the loop.
            if (piece.CpStart >= Fib_.MainTextLength) break;
            ReadPiece(piece, std::min(piece.CpEnd, Fib_.MainTextLength) - piece.CpStart);
        }
        // Text after the last paragraph end is still pending here and has to reach the builder
        // before Finish.
        FlushText();
    }

    // Characters of one piece, in runs of one character format; a format is
    // worked out again after each paragraph end, since it starts from the
    // paragraph's style.
    void ReadPiece(const TWordPiece& piece, std::uint32_t count) {
        const std::uint32_t unit = piece.EightBit ? 1 : 2;
        for (std::uint32_t i = 0; i < count;) {
            const std::uint32_t fc = piece.Fc + i * unit;
            // The style is looked up once, at the paragraph's first character, and kept across
            // runs and pieces until EndParagraph sets the flag again.
            if (ParagraphStart_) {
                const TWordPropertyRun* par = ParRuns_.Find(fc);
                ParagraphStyle_ = Styles_->ListStyleOf(par != nullptr ? par->Style : 0);
                ParagraphStart_ = false;
            }
            const TWordPropertyRun* run = CharRuns_.Find(fc);
            const std::uint32_t runEnd = run != nullptr ? run->End : CharRuns_.NextStart(fc);
            // Characters left in the run, rounded up so that one cut by the run's end still
            // counts: from 100 to 105 with two-byte characters gives (5 + 1) / 2 = 3. The 64-bit
            // type keeps the rounding from wrapping when the run's end is near the 32-bit limit.
            const std::uint64_t runChars = (std::uint64_t(runEnd) - fc + unit - 1) / unit;
            const std::uint32_t end = std::uint32_t(std::min<std::uint64_t>(count, i + runChars));
            SetCharState(CharStateFor(run, ParagraphStyle_, piece));
            // The upper bound is at least i + 1, so a run of no length cannot stall the loop.
            i = ReadChars(piece, i, std::max(end, i + 1));
        }
    }

    void SetCharState(const TWordCharState& state) {
        if (state == Chars_) return;
        // The pending bytes belong to the old format and character set, so they go out before
        // either changes.
        FlushText();
        Chars_ = state;
        Builder_.SetCharFormat(state.Format);
        const std::int32_t font = state.Format[caFont];
        CharSet_ = font >= 0 && font < std::int32_t(FontManager().RegisteredFonts().size())
                       ? FontManager().GetRegisteredFonts(font).CharSet
                       : kDefaultCharSet;
    }

    // Reads [from, to) of the piece; returns early after a paragraph end.
    std::uint32_t ReadChars(const TWordPiece& piece, std::uint32_t from, std::uint32_t to) {
        const std::uint8_t* bytes = Main_.data() + piece.Fc;
        const bool eightBit = piece.EightBit;
        for (std::uint32_t i = from; i < to; ++i) {
            const char32_t ch = eightBit ? EightBitChar(bytes[i]) : char32_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
            // Printable ASCII outside field instructions goes straight to the buffer. Other
            // characters, and hidden text, take the longer way through Character.
            if (ch >= 32 && ch < 127 && Hidden_ == 0) {
                Text(std::uint8_t(ch));
                continue;
            }
            if (Character(ch, piece.Fc + i * (eightBit ? 1 : 2), piece)) {
                Context_.Window.ReportProgressOf(piece.CpStart + i, Fib_.MainTextLength);
                return i + 1;
            }
        }
        return to;
    }

    // Word 97 keeps 8-bit text in the ANSI code page, but a symbol font's as its
    // own codes; Word 6 keeps it in the font's code page.
    char32_t EightBitChar(std::uint8_t b) const {
        if (b < 0x80 || Version_ != TWordVersion::Word97) return b;
        // The shift keeps a symbol's code from being taken for a character with a meaning: 0xA0
        // becomes U+F0A0 and not a nonbreaking space. Unicode takes the offset off again.
        if (CharSet_ == kSymbolCharSet) return kSymbolPrivateUse + b;
        return DecodeByte(b, kAnsiCharSet);
    }

    void Text(std::uint8_t b) {
        if (PendingCellTab_) FlushCellTab();
        Pending_.push_back(b);
    }

    void FlushText() {
        if (Pending_.empty()) return;
        Builder_.AppendText(Pending_);
        Pending_.clear();
    }

    void FlushCellTab() {
        FlushText();
        PendingCellTab_ = false;
        Builder_.AppendSpecial(scTab);
    }

    // The order matters: first the tab owed by a finished cell, then the gathered text, then the
    // code itself.
    void Special(std::uint8_t code) {
        if (PendingCellTab_) FlushCellTab();
        FlushText();
        Builder_.AppendSpecial(code);
    }

    // True when the character ended a paragraph.
    bool Character(char32_t ch, std::uint32_t fc, const TWordPiece& piece) {
        // Field marks come before the hidden test, because the marks of nested fields must be
        // tracked inside skipped instructions too.
        if (ch == 19 || ch == 20 || ch == 21) {
            Field(ch);
            return false;
        }
        if (Hidden_ > 0) return false;
        switch (ch) {
            case 13:
            case 14: return EndParagraph(ParStateAt(fc, piece));
            case 7: return TableMark(ParStateAt(fc, piece));
            case 9: Special(scTab); return false;
            case 11: Special(scLineBreak); return false;
            case 12: Special(scPageBreak); return false;
            case 30: Special(scNonbreakingHyphen); return false;
            case 31: Special(scOptionalHyphen); return false;
            case 0xA0: Special(scNonbreakingSpace); return false;
            case 1:
                if (Chars_.Special) Picture();
                return false;
            default: break;
        }
        if (ch < 32) return false;
        Unicode(ch);
        return false;
    }

    // Tries three ways in turn. A symbol font's private code becomes its byte (U+F0B7 gives 0xB7),
    // a character the current character set can hold becomes one byte, and what is left goes to
    // the builder as Unicode, after the pending output.
    void Unicode(char32_t ch) {
        std::uint8_t byte = 0;
        if (CharSet_ == kSymbolCharSet && ch >= kSymbolPrivateUse + 0x20 && ch <= kSymbolPrivateUse + 0xFF)
            return Text(std::uint8_t(ch - kSymbolPrivateUse));
        if (ch < 0x80 || (EncodeChar(ch, CharSet_, byte) && byte >= 32))
            return Text(ch < 0x80 ? std::uint8_t(ch) : byte);
        if (PendingCellTab_) FlushCellTab();
        FlushText();
        Builder_.AppendUnicode(ch, CharSet_);
    }

    // Instructions up to a field's separator are skipped, fields nested in them
    // included; the result stays.
    void Field(char32_t mark) {
        // The stack has one entry per open field, true while its instructions are read, and
        // Hidden_ counts the true entries. For the marks 19, 19, 20, 21, 20, 21 the count goes 1,
        // 2, 1, 1, 0, 0, so the inner field's result stays hidden and the outer one's is kept. A
        // field that ends without a separator gives its count back at mark 21. A 20 or 21 outside
        // a field is ignored.
        if (mark == 19) {
            FieldInInstructions_.push_back(true);
            ++Hidden_;
        } else if (!FieldInInstructions_.empty()) {
            if (FieldInInstructions_.back()) --Hidden_;
            if (mark == 20) {
                FieldInInstructions_.back() = false;
            } else {
                FieldInInstructions_.pop_back();
            }
        }
    }

    bool EndParagraph(const TWordParState& par) {
        FlushText();
        ParFormat_ = Registered(par);
        Builder_.EndParagraph(ParFormat_);
        ParagraphStart_ = true;
        return true;
    }

    // In a table a cell's end gives a tab, but the row's last cell none: the
    // tab waits for what follows in the row. A row's end ends the paragraph.
    bool TableMark(const TWordParState& par) {
        if (!par.InTable) return false;
        if (par.RowEnd) {
            // The tab owed by the last cell is dropped: a, 7, b, 7 and the row-end 7 give a, a
            // tab, b and a paragraph end.
            PendingCellTab_ = false;
            return EndParagraph(par);
        }
        FlushText();
        PendingCellTab_ = true;
        return false;
    }

    void Picture() {
        std::unique_ptr<TDocPicture> picture;
        // A picture that cannot be read costs just itself: the document is marked as having lost
        // data and the text goes on. Exceptions of other types pass through.
        try {
            picture = ReadWordPicture(Version_, Pictures_, Chars_.PictureLocation);
        } catch (const EGeneralError&) {
            picture = nullptr;
        }
        if (!picture) {
            Doc_.DocState.Include(dsDataLost);
            return;
        }
        if (PendingCellTab_) FlushCellTab();
        FlushText();
        Builder_.AppendObject(tkPicture, Doc_.Objects().AddObject(std::move(picture)));
    }

    // Takes the page settings from the last section alone. The table holds count + 1 positions of
    // 4 bytes, then count descriptors of 12 bytes, with the offset of the properties 2 bytes into
    // a descriptor. A size of 36 gives (36 - 4) / 16 = 2 sections, and the last offset lies at 3 *
    // 4 + 12 + 2 = 26.
    void ReadLastSection() {
        const auto plc = Table(Fib_.Sections, "the section table");
        // With no room for one section the document's page settings stay as they are. The test
        // also keeps count - 1 below from wrapping.
        if (plc.size() < 4 + 4 + kSectionDescriptorSize) return;
        const std::size_t count = (plc.size() - 4) / (4 + kSectionDescriptorSize);
        const std::uint32_t fc = PeekDWord(plc, (count + 1) * 4 + (count - 1) * kSectionDescriptorSize + 2);
        TPageParams page;
        if (fc != kNoSectionProperties) {
            // The two length bytes must lie inside the stream before they are read; the list they
            // announce is then checked in the same way.
            if (std::uint64_t(fc) + 2 > Main_.size()) Fail("Error reading the main stream");
            const std::size_t length = PeekWord(Main_, fc);
            if (fc + 2 + length > Main_.size()) Fail("Error reading the main stream");
            ForEachSprm(Version_, std::span(Main_).subspan(fc + 2, length),
                        [&](const TWordProperty& sprm) { ApplySectionSprm(sprm, page); });
        }
        ValidatePageParams(page);
        Doc_.SetPageParams(page, false);
    }

    TOpenContext& Context_;
    TDocument& Doc_;
    TParagraphBuilder Builder_;
    std::vector<std::uint8_t> Main_, TableStream_, DataStream_;
    std::span<const std::uint8_t> Table_, Pictures_;
    TWordFib Fib_;
    TWordVersion Version_ = TWordVersion::None;
    TWordFonts Fonts_;
    // Empty until ReadStyles, since the constructor needs the fonts read before it.
    std::optional<TWordStyles> Styles_;
    TWordPropertyRuns CharRuns_, ParRuns_;

    TWordCharState Chars_{DefaultCharFormat()};
    int CharSet_ = kDefaultCharSet;
    TParFormatingState ParFormat_;
    bool ParagraphStart_ = true;
    std::int32_t ParagraphStyle_ = 0;
    bool PendingCellTab_ = false;
    // Bytes in the character set CharSet_, waiting to go out together in the current format.
    std::vector<std::uint8_t> Pending_;
    std::vector<bool> FieldInInstructions_;
    std::size_t Hidden_ = 0;
};

}  // namespace

bool OpenWord(TOpenContext& context) {
    return RunBinaryImport(context, [&context] { TWordReader(context).Read(); });
}
