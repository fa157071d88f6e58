/*
 * Reads a Windows Write file, which is laid out in 128-byte pages, into the document through a
 * paragraph builder. The header yields the page ranges, the font table fills the list of
 * registered fonts, and the property pages become two lists of runs, one for characters and one
 * for paragraphs. The text is then walked from start to end, while an index into each list follows
 * the position and supplies the formats. The header must come first, since the other steps take
 * their bounds from it, and the fonts and runs must be ready before the text.
 */
#include "formats/write_reader.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "formats/binary_import.h"
#include "formats/paragraph_builder.h"
#include "foundation/errors.h"
#include "model/doc_state.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"
#include "model/tab_manager.h"
#include "model/tab_table.h"
#include "platform/byte_reader.h"

namespace {

constexpr std::uint32_t kPage = 128;
constexpr std::uint32_t kTextStart = 128;
constexpr std::size_t kPropertySize = 128;  // longer than any record the format defines
constexpr std::uint16_t kDefaultProperties = 0xFFFF;
// Masks for byte 16 of a paragraph's properties, as is the picture mask below.
constexpr std::uint8_t kRunningHead = 0x06;
constexpr std::uint8_t kPictureParagraph = 0x10;
constexpr std::size_t kPictureHeaderSize = 40;
constexpr int kMaxWriteTabs = 14;

[[noreturn]] void Fail(const std::string& what) { throw EGeneralError("Windows Write file: " + what); }

// A property record: the defaults overridden by the bytes a page gives.
using TProperties = std::array<std::uint8_t, kPropertySize>;

// A run stores only its end; it starts where the run before it ended.
struct TRun {
    std::uint32_t Limit = 0;  // file position after the run's last character
    TProperties Props{};
};

TProperties DefaultCharProperties() {
    TProperties p{};
    p[0] = 1;
    p[2] = 24;
    return p;
}

TProperties DefaultParProperties() {
    TProperties p{};
    p[0] = 61;
    // Single spacing: a record of zeros would mean no spacing at all.
    p[10] = 240 & 0xFF;
    p[11] = 240 >> 8;
    return p;
}

// Joins two bytes, low one first, and keeps the sign, which indents need: 0x30, 0xFD gives 0xFD30,
// or -720.
std::int16_t Signed16(const TProperties& p, std::size_t at) { return std::int16_t(p[at] | p[at + 1] << 8); }

// Reads one file. It holds references to the context and its document and a view of the input, so
// all of these must outlive it. The run indexes only move forward, so an object serves for a
// single pass.
class TWriteReader {
public:
    TWriteReader(TOpenContext& context, std::span<const std::uint8_t> file)
        : Context_(context), Doc_(context.Document), File_(file), Builder_(context.Document) {}

    void Read() {
        ReadHeader();
        ReadFontTable();
        // Character pages end where the paragraph pages begin, so one header field bounds both
        // ranges.
        CharRuns_ = ReadRuns(CharPage_, ParPage_, DefaultCharProperties());
        ParRuns_ = ReadRuns(ParPage_, ParEnd_, DefaultParProperties());
        ReadText();
        Builder_.Finish(ParFormat(CurrentPar()), Doc_.HasDocState(dsWholeDocument));
        Context_.Options.CharCount += Builder_.CharCount();
    }

private:
    void ReadHeader() {
        if (File_.size() < kPage || File_.size() % kPage != 0) Fail("its size is not a multiple of 128");
        TextEnd_ = PeekDWord(File_, 0x0E);
        ParPage_ = PeekWord(File_, 0x12);
        // The footnote table's page follows the paragraph pages, whether or not it holds anything.
        ParEnd_ = PeekWord(File_, 0x14);
        FontPage_ = PeekWord(File_, 0x1C);
        // Capped by the real size of the file, so that page ranges held below this count stay
        // inside it.
        PageCount_ = std::min<std::uint32_t>(PeekWord(File_, 0x60), std::uint32_t(File_.size() / kPage));
        if (PageCount_ == 0) Fail("it has no pages");
        // ReadText indexes the file directly and relies on this bound.
        if (TextEnd_ < kTextStart || TextEnd_ > File_.size()) Fail("the text ends outside the file");
        // The first whole page after the text: text ending at 300 gives (300 + 127) / 128 = 3.
        CharPage_ = (TextEnd_ + kPage - 1) / kPage;
        if (ParPage_ < CharPage_ || ParPage_ > PageCount_) Fail("the paragraph pages lie outside the file");
        // The check above ensures ParPage_ <= PageCount_, which std::clamp requires of its bounds.
        // An end before the first paragraph page becomes an empty range.
        ParEnd_ = std::clamp(ParEnd_, ParPage_, PageCount_);
    }

    std::span<const std::uint8_t> Page(std::uint32_t page) const {
        if (page >= File_.size() / kPage) Fail("page " + std::to_string(page) + " lies outside the file");
        return File_.subspan(std::size_t(page) * kPage, kPage);
    }

    // The font table may continue over several pages; an entry of length 0xFFFF moves to the next.
    void ReadFontTable() {
        // Without a font table the list stays empty, and CharFormat leaves the default font in
        // place.
        if (FontPage_ == 0 || FontPage_ >= PageCount_) return;
        std::uint32_t page = FontPage_;
        std::span<const std::uint8_t> bytes = Page(page);
        const std::uint16_t count = PeekWord(bytes, 0);
        std::size_t at = 2;
        while (Fonts_.size() < count) {
            if (at + 2 > kPage) Fail("the font table runs past its page");
            const std::uint16_t length = PeekWord(bytes, at);
            if (length == 0) break;
            // A continuation page has no count of its own, so its entries start at offset 0 and
            // not at 2.
            if (length == 0xFFFF) {
                if (++page >= PageCount_) break;
                bytes = Page(page);
                at = 0;
                continue;
            }
            // The length covers the family byte and the name. For "Arial" with its closing zero it
            // is 7: the family is at at + 2, the name starts at at + 3 and the next entry at at +
            // 9.
            if (at + 2 + length > kPage || length < 1) Fail("a font entry runs past its page");
            const std::uint8_t family = bytes[at + 2];
            std::string name;
            for (std::size_t i = at + 3; i < at + 2 + length && bytes[i] != 0 && name.size() < 32; ++i)
                name.push_back(char(bytes[i]));
            // A font's place in this list is the number by which character properties refer to it,
            // so every entry read must add one element.
            Fonts_.push_back(FontManager().RegisterFont(name, kUndefinedAttribute, false, family));
            at += 2 + length;
        }
    }

    // The runs of the property pages [first, end), in file order.
    std::vector<TRun> ReadRuns(std::uint32_t first, std::uint32_t end, const TProperties& defaults) const {
        std::vector<TRun> runs;
        for (std::uint32_t page = first; page < end; ++page) {
            const auto bytes = Page(page);
            const std::uint8_t count = bytes[kPage - 1];
            // The last byte of the page is the count, which leaves 127 bytes: 20 entries fit (124
            // bytes), 21 do not.
            if (4 + std::size_t(count) * 6 > kPage - 1) Fail("a property page holds more entries than fit");
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t entry = 4 + i * 6;
                TRun run;
                run.Limit = PeekDWord(bytes, entry);
                run.Props = defaults;
                const std::uint16_t offset = PeekWord(bytes, entry + 4);
                // Offsets are counted from byte 4 of the page, where the entries start.
                if (offset != kDefaultProperties) ApplyProperties(bytes, 4 + std::size_t(offset), run.Props);
                // Equal limits pass and give an empty run, which SeekRuns steps over.
                if (!runs.empty() && run.Limit < runs.back().Limit) Fail("property runs out of order");
                runs.push_back(run);
            }
        }
        return runs;
    }

    // Lays a length-prefixed record over the defaults from byte 0 on. A shorter record leaves the
    // remaining defaults standing: two bytes of character properties keep the size of 24 in byte
    // 2.
    static void ApplyProperties(std::span<const std::uint8_t> page, std::size_t at, TProperties& props) {
        if (at >= kPage - 1) Fail("property bytes lie outside their page");
        const std::size_t length = page[at];
        if (at + 1 + length > kPage - 1) Fail("property bytes run past their page");
        std::copy_n(page.begin() + std::ptrdiff_t(at + 1), std::min(length, kPropertySize), props.begin());
    }

    const TProperties& CurrentPar() const {
        // Static, because the function returns a reference that must stay valid after the call.
        static const TProperties defaults = DefaultParProperties();
        return ParIndex_ < ParRuns_.size() ? ParRuns_[ParIndex_].Props : defaults;
    }
    // Past the last run the limit is the end of the text, so the rest is read as one run with the
    // defaults.
    std::uint32_t ParLimit() const { return ParIndex_ < ParRuns_.size() ? ParRuns_[ParIndex_].Limit : TextEnd_; }
    std::uint32_t CharLimit() const { return CharIndex_ < CharRuns_.size() ? CharRuns_[CharIndex_].Limit : TextEnd_; }

    // Moves both indexes to the runs holding `position` and hands the builder the character format
    // there. A limit is the position after a run, so a run whose limit equals `position` is
    // already over. Positions must not decrease between calls, as the indexes never go back.
    void SeekRuns(std::uint32_t position) {
        while (ParIndex_ < ParRuns_.size() && ParRuns_[ParIndex_].Limit <= position) ++ParIndex_;
        while (CharIndex_ < CharRuns_.size() && CharRuns_[CharIndex_].Limit <= position) ++CharIndex_;
        static const TProperties defaults = DefaultCharProperties();
        Builder_.SetCharFormat(CharFormat(CharIndex_ < CharRuns_.size() ? CharRuns_[CharIndex_].Props : defaults));
    }

    TCharFormatingState CharFormat(const TProperties& p) const {
        TCharFormatingState format = DefaultCharFormat();
        // The font number is split: its low six bits sit above the bold and italic bits in byte 1,
        // its high three in byte 4. With 0x05 and 0x01 it is 1 + 64 = 65, and the text is bold.
        const std::size_t font = (p[1] >> 2) | std::size_t(p[4] & 0x07) << 6;
        if (font < Fonts_.size()) format[caFont] = Fonts_[font];
        format[caSize] = std::max<std::int32_t>(p[2], 1);
        format[caBold] = p[1] & 1;
        format[caItalic] = p[1] >> 1 & 1;
        format[caUnderline] = p[3] & 1;
        // Read as a signed byte, of which only the sign counts: 0xFA is -6 and gives 2.
        const auto position = std::int8_t(p[5]);
        format[caScript] = position > 0 ? 1 : position < 0 ? 2 : 0;
        return format;
    }

    TParFormatingState ParFormat(const TProperties& p) {
        TParFormatingState format = DefaultParFormat();
        format[paAlignment] = p[1] & 3;
        format[paRightIndent] = Signed16(p, 4);
        format[paLeftIndent] = Signed16(p, 6);
        format[paFirstIndent] = Signed16(p, 8);
        format[paLineSpacing] = Signed16(p, 10);
        format[paSpacingMultiple] = 1;
        TTabTable tabs;
        for (int i = 0; i < kMaxWriteTabs; ++i) {
            const std::size_t at = 22 + std::size_t(i) * 4;
            const std::int16_t position = Signed16(p, at);
            // A position of zero ends the list, so fewer than 14 stops need no count.
            if (position == 0) break;
            tabs.Add(TTabStop::Make(position, (p[at + 2] & 0x07) != 0 ? tkDecimal : tkLeft));
        }
        if (tabs.Count() > 0) {
            // Sorted before the lookup, so the order of the stops in the file does not matter.
            tabs.Sort();
            format[paTabTable] = Doc_.TabTables().FindOrAdd(tabs);
        }
        return format;
    }

    void ReadText() {
        std::uint32_t at = kTextStart;
        SeekRuns(at);
        while (at < TextEnd_) {
            // At least one byte ahead even if the run's limit is not, so that the loop always
            // advances, and never past the text.
            const std::uint32_t parEnd = std::min(std::max(ParLimit(), at + 1), TextEnd_);
            const std::uint8_t kind = CurrentPar()[16];
            // Running heads are skipped whole and do not reach the document. Both special kinds
            // are recognised only while the paragraph is empty; otherwise the bytes are read as
            // text.
            if (Builder_.ParagraphEmpty() && (kind & kRunningHead) != 0) {
                at = parEnd;
            } else if (Builder_.ParagraphEmpty() && (kind & kPictureParagraph) != 0) {
                ReadPicture(at, parEnd);
                // Also reached when ReadPicture adds nothing, so a picture that is left out still
                // leaves its paragraph.
                Builder_.EndParagraph(ParFormat(CurrentPar()));
                at = parEnd;
            } else {
                at = ReadTextRun(at, parEnd);
            }
            // Needed after each step, as the next one takes its limits and formats from the runs
            // found here.
            SeekRuns(at);
        }
    }

    // Text up to the end of the paragraph run or of the character run, whichever comes first.
    std::uint32_t ReadTextRun(std::uint32_t at, std::uint32_t parEnd) {
        const std::uint32_t end = std::min(parEnd, std::max(CharLimit(), at + 1));
        while (at < end) {
            const std::uint8_t b = File_[at];
            // Printable bytes are gathered and appended in one call. Of the control bytes only
            // tab, page break and carriage return have an effect; the others are dropped.
            if (b >= 32) {
                std::uint32_t run = at + 1;
                while (run < end && File_[run] >= 32) ++run;
                Builder_.AppendText(File_.subspan(at, run - at));
                at = run;
                continue;
            }
            ++at;
            if (b == '\t') Builder_.AppendSpecial(scTab);
            if (b == 12) Builder_.AppendSpecial(scPageBreak);
            if (b == '\r') {
                // The line feed may belong to the next run, so it is looked for up to the end of
                // the text and not just up to `end`.
                if (at < TextEnd_ && File_[at] == '\n') ++at;
                // The run indexes have not moved yet, so this is still the format of the paragraph
                // being closed. Returning right after lets ReadText seek before the next paragraph
                // starts.
                Builder_.EndParagraph(ParFormat(CurrentPar()));
                Context_.Window.ReportProgressOf(at, TextEnd_);
                return at;
            }
        }
        return at;
    }

    void ReadPicture(std::uint32_t at, std::uint32_t end) {
        TByteReader header(File_.subspan(at, end - at), "Windows Write picture");
        const std::uint16_t mappingMode = header.Word();
        const std::int16_t xExt = std::int16_t(header.Word()), yExt = std::int16_t(header.Word());
        header.Seek(10);
        const std::int16_t width = std::int16_t(header.Word()), height = std::int16_t(header.Word());
        header.Seek(32);
        const std::uint32_t size = header.DWord();
        const std::uint16_t scaleX = header.Word(), scaleY = header.Word();
        // Bitmaps and OLE objects have no place in the model.
        if (mappingMode == 227 || mappingMode == 228) {
            Doc_.DocState.Include(dsDataLost);
            return;
        }
        // The two scales end at byte 40 (32 + 4 + 2 + 2), where the picture's data begins.
        header.Seek(kPictureHeaderSize);
        const auto data = header.Bytes(size);
        auto picture = std::make_unique<TDocPicture>();
        picture->Width = std::max<std::int32_t>(width, 0);
        picture->Height = std::max<std::int32_t>(height, 0);
        // The file's scale is divided by ten, so 1000 becomes 100 and 755 becomes 75. Values under
        // 10 would come out as zero and count as full size.
        picture->ScaleX = scaleX >= 10 ? scaleX / 10 : 100;
        picture->ScaleY = scaleY >= 10 ? scaleY / 10 : 100;
        picture->Image.SetMetafileBytes(std::vector<std::uint8_t>(data.begin(), data.end()), true,
                                        TMetafilePict{mappingMode & 0x0F, xExt, yExt});
        Builder_.AppendObject(tkPicture, Doc_.Objects().AddObject(std::move(picture)));
    }

    TOpenContext& Context_;
    TDocument& Doc_;
    std::span<const std::uint8_t> File_;
    TParagraphBuilder Builder_;
    std::uint32_t TextEnd_ = 0, CharPage_ = 0, ParPage_ = 0, ParEnd_ = 0, FontPage_ = 0, PageCount_ = 0;
    std::vector<std::int32_t> Fonts_;
    std::vector<TRun> CharRuns_, ParRuns_;
    std::size_t CharIndex_ = 0, ParIndex_ = 0;
};

}  // namespace

bool OpenWrite(TOpenContext& context) {
    return RunBinaryImport(context, [&context] { TWriteReader(context, context.Window.WholeInput()).Read(); });
}
