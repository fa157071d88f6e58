/*
 * Collects the text, runs, styles and other parts through chainable calls and assembles them in
 * Build. The main stream starts with zeros where the FIB goes, then come the text, the property
 * pages and, for Word 6, the tables; Word 97 tables get a stream of their own. Offsets are known
 * only once the parts are placed, so the FIB is patched last, and TCompoundFileBuilder then wraps
 * the streams. Runs must be added in ascending order, since each begins where the one before
 * ended.
 */
#pragma once
// Building small Word 6/95 and Word 97-2003 files for reader tests, laid out as
// the format describes them: the FIB, the text (one piece), one property page
// per character and paragraph run, the style sheet, font table, DOP,
// associated strings and one section, in a compound file. Runs are given in
// character positions; sprms as raw bytes in the version's encoding.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/byte_builder.h"
#include "support/compound_file_builder.h"

class TWordFileBuilder {
public:
    static constexpr std::uint32_t kTextStart = 0x600;
    // All 12 bits set: in the style sheet a style number shares a 16-bit word with a 4-bit field.
    static constexpr std::uint16_t kNoStyle = 4095;
    static constexpr std::uint32_t kWord6Pictures = 0x200;

    explicit TWordFileBuilder(bool word97) : Word97_(word97) {}

    // Word 97 text is stored as UTF-16 unless `eightBit`; Word 6 text is always 8-bit.
    TWordFileBuilder& Text(std::u16string text, bool eightBit = false) {
        Text_ = std::move(text);
        EightBit_ = eightBit || !Word97_;
        return *this;
    }
    TWordFileBuilder& CharRun(std::uint32_t cpEnd, std::vector<std::uint8_t> sprms = {}) {
        CharRuns_.push_back({cpEnd, 0, std::move(sprms)});
        return *this;
    }
    TWordFileBuilder& ParRun(std::uint32_t cpEnd, std::uint16_t istd = 0, std::vector<std::uint8_t> sprms = {}) {
        ParRuns_.push_back({cpEnd, istd, std::move(sprms)});
        return *this;
    }
    // Styles take the indexes 0, 1, ... in the order given.
    TWordFileBuilder& Style(std::uint16_t builtIn, std::uint8_t kind, std::string name, std::uint16_t base = kNoStyle,
                            std::vector<std::uint8_t> parSprms = {}, std::vector<std::uint8_t> charSprms = {}) {
        Styles_.push_back({builtIn, kind, base, std::move(name), std::move(parSprms), std::move(charSprms)});
        return *this;
    }
    TWordFileBuilder& Font(std::string name, std::uint8_t charSet = 0, std::uint8_t family = 0x12) {
        Fonts_.push_back({std::move(name), charSet, family});
        return *this;
    }
    // Title, subject, keywords, comment, author, last revised by.
    TWordFileBuilder& Assoc(std::vector<std::string> properties) {
        Assoc_ = std::move(properties);
        return *this;
    }
    TWordFileBuilder& Dop(std::uint16_t tabInterval, std::uint16_t zoom, std::uint8_t zoomKind = 0) {
        // zoom starts at bit 3 and zoomKind at bit 12, so zoom must stay below 512; 100 is stored
        // as 800. The zeros put the tab interval at offset 10 and the zoom word at 0x50.
        Dop_ = TByteBuilder().Fill(10).U16(tabInterval).Fill(0x50 - 12).U16(std::uint32_t(zoom << 3 | zoomKind << 12))
                   .Fill(2).Bytes;
        return *this;
    }
    TWordFileBuilder& Section(std::vector<std::uint8_t> sprms) {
        Section_ = std::move(sprms);
        return *this;
    }
    // Word 6: the bin tables list only their first page; the FIB counts them all.
    TWordFileBuilder& ShortBinTables() {
        ShortBins_ = true;
        return *this;
    }
    TWordFileBuilder& Flags(std::uint16_t flags) {
        Flags_ = flags;
        return *this;
    }
    // The picture's bytes go into the "Data" stream (Word 97) or between the FIB
    // and the text of the main stream (Word 6); returns their place there.
    std::uint32_t Picture(const std::vector<std::uint8_t>& picf) {
        // The first picture gets 0 in Word 97 and 0x200 in Word 6; after one of 100 bytes, the
        // second gets 100 or 0x264.
        const std::uint32_t at = std::uint32_t(Data_.size()) + (Word97_ ? 0 : kWord6Pictures);
        Data_.insert(Data_.end(), picf.begin(), picf.end());
        return at;
    }

    std::vector<std::uint8_t> Build() const {
        TByteBuilder main, table;
        main.Fill(kTextStart);
        if (!Word97_) {
            // Word 6 pictures have 0x600 - 0x200 = 1024 bytes of room; what goes beyond is left
            // out, so the copy ends where the text begins.
            const std::size_t room = std::min<std::size_t>(Data_.size(), kTextStart - kWord6Pictures);
            std::copy_n(Data_.begin(), room, main.Bytes.begin() + kWord6Pictures);
        }
        // 8-bit text keeps only the low byte of each character.
        for (const char16_t c : Text_) EightBit_ ? main.U8(c) : main.U16(c);
        // Pages are addressed by offset / 512, so they must start on a multiple of 512. With 10
        // bytes of text, main grows from 1546 to 2048 and the first page is number 4.
        PadTo(main, 512);
        std::vector<std::uint32_t> charPages, parPages;
        for (const auto& run : CharRuns_) charPages.push_back(CharPage(main, run));
        for (const auto& run : ParRuns_) parPages.push_back(ParPage(main, run));
        // In Word 6 this is main itself, so the pages have to be written before any table, whose
        // odd size would break their alignment.
        TByteBuilder& tables = Word97_ ? table : main;
        // Returns the offset and size that the FIB stores; an empty table gets the current offset
        // and size 0.
        const auto place = [&tables](const std::vector<std::uint8_t>& bytes) {
            const std::uint32_t at = std::uint32_t(tables.Size());
            tables.Raw(bytes);
            return std::pair{at, std::uint32_t(bytes.size())};
        };
        const auto charBins = place(Bins(CharRuns_, charPages));
        const auto parBins = place(Bins(ParRuns_, parPages));
        const auto styles = place(StyleSheet());
        const auto fonts = place(FontTable());
        const auto dop = place(Dop_.empty() ? TWordFileBuilder(Word97_).Dop(720, 100).Dop_ : Dop_);
        const auto assoc = place(AssocTable());
        const auto clx = place(Word97_ ? Clx() : std::vector<std::uint8_t>());
        // The section's sprms go into the main stream in both versions, after their size, and the
        // section table refers to them by this offset.
        const std::uint32_t sepx = std::uint32_t(main.Size());
        main.U16(std::uint32_t(Section_.size())).Raw(Section_);
        const auto sections = place(TByteBuilder().U32(0).U32(TextLength()).U16(0).U32(sepx).U16(0).U32(0).Bytes);

        const bool w97 = Word97_;
        const auto put16 = [&main](std::size_t at, std::uint32_t v) {
            main.Bytes[at] = std::uint8_t(v), main.Bytes[at + 1] = std::uint8_t(v >> 8);
        };
        put16(0, w97 ? 0xA5EC : 0xA5DC);
        put16(2, w97 ? 193 : 101);
        // The caller's flags are added to the two bits set for Word 97 and cannot clear them.
        put16(0x0A, Flags_ | (w97 ? 0x0200 | 0x0004 : 0));
        main.PatchU32(0x18, kTextStart);
        main.PatchU32(0x1C, kTextStart + TextLength() * (EightBit_ ? 1 : 2));
        main.PatchU32(w97 ? 0x4C : 0x34, TextLength());
        if (!w97) {
            // The pages of one kind are consecutive, so the first number and the count are enough
            // to reach those that ShortBinTables leaves out.
            put16(0x18A, charPages.empty() ? 0 : charPages[0]);
            put16(0x18C, parPages.empty() ? 0 : parPages[0]);
            put16(0x18E, std::uint32_t(charPages.size()));
            put16(0x190, std::uint32_t(parPages.size()));
        }
        // Pair n is an offset and a size at pairs + n * 8: the style sheet, pair 1, is at 0xA2 in
        // Word 97 and at 0x60 in Word 6.
        const std::size_t pairs = w97 ? 0x9A : 0x58;
        const auto pair = [&](std::size_t index, std::pair<std::uint32_t, std::uint32_t> at) {
            main.PatchU32(pairs + index * 8, at.first);
            main.PatchU32(pairs + index * 8 + 4, at.second);
        };
        pair(1, styles);
        pair(6, sections);
        pair(12, charBins);
        pair(13, parBins);
        pair(15, fonts);
        pair(31, dop);
        pair(32, assoc);
        pair(33, clx);

        TCompoundFileBuilder storage;
        storage.Stream("WordDocument", main.Bytes);
        if (w97) storage.Stream("1Table", table.Bytes);
        if (w97 && !Data_.empty()) storage.Stream("Data", Data_);
        return storage.Build().Bytes;
    }

private:
    struct TRun {
        std::uint32_t CpEnd;
        std::uint16_t Style;
        std::vector<std::uint8_t> Sprms;
    };
    struct TStyleDef {
        std::uint16_t BuiltIn;
        std::uint8_t Kind;
        std::uint16_t Base;
        std::string Name;
        std::vector<std::uint8_t> ParSprms, CharSprms;
    };
    struct TFontDef {
        std::string Name;
        std::uint8_t CharSet, Family;
    };

    std::uint32_t TextLength() const { return std::uint32_t(Text_.size()); }
    // Character 10 lies at 0x60A in 8-bit text and at 0x614 in UTF-16.
    std::uint32_t Fc(std::uint32_t cp) const { return kTextStart + cp * (EightBit_ ? 1 : 2); }
    static void PadTo(TByteBuilder& b, std::size_t unit) { b.Fill((unit - b.Size() % unit) % unit); }

    // A run's start is the previous run's end.
    template <class Runs>
    static std::uint32_t StartOf(const Runs& runs, const TRun& run) {
        // Works by address: `run` must be the element inside `runs` itself, not a copy.
        return &run == &runs.front() ? 0 : (&run - 1)->CpEnd;
    }

    // Appends a 512-byte page holding a single run and returns its number. The run's start and end
    // offsets come first, then the place of its sprms, which sit at the end of the page; the last
    // byte is the run count.
    std::uint32_t CharPage(TByteBuilder& main, const TRun& run) const {
        std::vector<std::uint8_t> page(512, 0);
        Put32(page, 0, Fc(StartOf(CharRuns_, run)));
        Put32(page, 4, Fc(run.CpEnd));
        if (!run.Sprms.empty()) {
            // The place is stored halved in one byte, so it must be even: 3 sprm bytes give (510 -
            // 3) / 2 * 2 = 506, stored as 253. Without sprms page[8] stays 0. Their size must fit
            // in one byte too, so 255 is the limit.
            const std::size_t at = (511 - 1 - run.Sprms.size()) / 2 * 2;
            page[at] = std::uint8_t(run.Sprms.size());
            std::copy(run.Sprms.begin(), run.Sprms.end(), page.begin() + std::ptrdiff_t(at) + 1);
            page[8] = std::uint8_t(at / 2);
        }
        page[511] = 1;
        const std::uint32_t pn = std::uint32_t(main.Size() / 512);
        main.Raw(page);
        return pn;
    }

    // Same page form as CharPage, but the block begins with the style index and is written even
    // when there are no sprms.
    std::uint32_t ParPage(TByteBuilder& main, const TRun& run) const {
        std::vector<std::uint8_t> page(512, 0);
        Put32(page, 0, Fc(StartOf(ParRuns_, run)));
        Put32(page, 4, Fc(run.CpEnd));
        std::vector<std::uint8_t> papx = {std::uint8_t(run.Style), std::uint8_t(run.Style >> 8)};
        papx.insert(papx.end(), run.Sprms.begin(), run.Sprms.end());
        std::vector<std::uint8_t> stored;
        // Word 97 stores n for a block of 2 * n - 1 bytes, or a zero byte and n for one of 2 * n:
        // the style index with 3 sprm bytes makes 5, stored with 3, and with 2 it makes 4, stored
        // with 0 and 2. Word 6 counts whole words, so 5 bytes are padded to 6 and stored with 3.
        if (Word97_ && papx.size() % 2 == 1) {
            stored.push_back(std::uint8_t((papx.size() + 1) / 2));
        } else {
            if (papx.size() % 2 == 1) papx.push_back(0);
            if (Word97_) stored.push_back(0);
            stored.push_back(std::uint8_t(papx.size() / 2));
        }
        stored.insert(stored.end(), papx.begin(), papx.end());
        const std::size_t at = (511 - stored.size()) / 2 * 2;
        std::copy(stored.begin(), stored.end(), page.begin() + std::ptrdiff_t(at));
        page[8] = std::uint8_t(at / 2);
        page[511] = 1;
        const std::uint32_t pn = std::uint32_t(main.Size() / 512);
        main.Raw(page);
        return pn;
    }

    // Writes n + 1 text offsets followed by n page numbers, of 4 bytes in Word 97 and 2 in Word 6,
    // so two runs take 20 or 16 bytes. With ShortBins_ the last offset is the end of the first
    // run, not of the text.
    std::vector<std::uint8_t> Bins(const std::vector<TRun>& runs, const std::vector<std::uint32_t>& pages) const {
        const std::size_t listed = ShortBins_ ? std::min<std::size_t>(1, runs.size()) : runs.size();
        TByteBuilder b;
        for (std::size_t i = 0; i < listed; ++i) b.U32(Fc(StartOf(runs, runs[i])));
        b.U32(Fc(listed == 0 ? 0 : runs[listed - 1].CpEnd));
        for (std::size_t i = 0; i < listed; ++i) Word97_ ? b.U32(pages[i]) : b.U16(pages[i]);
        return b.Bytes;
    }

    void Name(TByteBuilder& b, const std::string& name) const {
        if (Word97_) {
            b.U16(std::uint32_t(name.size()));
            for (const char c : name) b.U16(std::uint8_t(c));
            b.U16(0);
        } else {
            b.U8(std::uint32_t(name.size())).Text(name).U8(0);
        }
    }

    std::vector<std::uint8_t> StyleSheet() const {
        // The size of the fixed fields before a style's name: four 16-bit words, and a fifth in
        // Word 97. It must change with the fields written below.
        const std::uint32_t baseSize = Word97_ ? 10 : 8;
        TByteBuilder b;
        // 18 is the size of the header after this word: the count, the base size and 14 zeros.
        b.U16(18).U16(std::uint32_t(Styles_.size())).U16(baseSize).Fill(14);
        for (const auto& s : Styles_) {
            TByteBuilder std;
            // Kind 1 carries two property blocks, paragraph then character. Other kinds have just
            // the character block, and their ParSprms are not written.
            const std::uint32_t upx = s.Kind == 1 ? 2 : 1;
            std.U16(s.BuiltIn).U16(s.Kind | std::uint32_t(s.Base) << 4).U16(upx | std::uint32_t(kNoStyle) << 4).U16(0);
            if (Word97_) std.U16(0);
            Name(std, s.Name);
            if (s.Kind == 1) {
                PadTo(std, 2);
                // The size counts the 2-byte style index in front of the sprms.
                std.U16(std::uint32_t(s.ParSprms.size() + 2)).U16(0).Raw(s.ParSprms);
            }
            PadTo(std, 2);
            std.U16(std::uint32_t(s.CharSprms.size())).Raw(s.CharSprms);
            PadTo(std, 2);
            b.U16(std::uint32_t(std.Size())).Raw(std.Bytes);
        }
        return b.Bytes;
    }

    std::vector<std::uint8_t> FontTable() const {
        TByteBuilder b;
        if (Word97_) {
            b.U16(std::uint32_t(Fonts_.size())).U16(0);
        } else {
            b.U16(0);  // the table's size in bytes, set below
        }
        for (const auto& f : Fonts_) {
            TByteBuilder ffn;
            ffn.U8(0).U8(f.Family).U16(400).U8(f.CharSet).U8(0);
            if (Word97_) {
                ffn.Fill(34);
                for (const char c : f.Name) ffn.U16(std::uint8_t(c));
                ffn.U16(0);
            } else {
                ffn.Text(f.Name).U8(0);
            }
            // The first byte counts those after it: a font named Arial takes 40 + 12 = 52 bytes in
            // Word 97, stored as 51, and 6 + 6 = 12 in Word 6, stored as 11.
            ffn.Bytes[0] = std::uint8_t(ffn.Size() - 1);
            b.Raw(ffn.Bytes);
        }
        // The size includes these two bytes themselves.
        if (!Word97_) b.Bytes[0] = std::uint8_t(b.Size()), b.Bytes[1] = std::uint8_t(b.Size() >> 8);
        return b.Bytes;
    }

    std::vector<std::uint8_t> AssocTable() const {
        if (Assoc_.empty()) return {};
        // The two empty strings take places 0 and 1, so the title is string 2.
        std::vector<std::string> all = {"", ""};
        all.insert(all.end(), Assoc_.begin(), Assoc_.end());
        TByteBuilder b;
        if (Word97_) {
            b.U16(0xFFFF).U16(std::uint32_t(all.size())).U16(0);
            for (const auto& s : all) {
                b.U16(std::uint32_t(s.size()));
                for (const char c : s) b.U16(std::uint8_t(c));
            }
        } else {
            b.U16(0);
            for (const auto& s : all) b.U8(std::uint32_t(s.size())).Text(s);
            b.Bytes[0] = std::uint8_t(b.Size()), b.Bytes[1] = std::uint8_t(b.Size() >> 8);
        }
        return b.Bytes;
    }

    std::vector<std::uint8_t> Clx() const {
        // An 8-bit piece has its offset doubled and a marker bit added: 0x600 becomes 0x40000C00.
        const std::uint32_t fc = EightBit_ ? (kTextStart * 2) | 0x40000000 : kTextStart;
        TByteBuilder b;
        // One piece spans the whole text; the size covers two character positions of 4 bytes and
        // an 8-byte descriptor.
        b.U8(2).U32(4 * 2 + 8).U32(0).U32(TextLength()).U16(0).U32(fc).U16(0);
        return b.Bytes;
    }

    static void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }

    bool Word97_;
    bool EightBit_ = false;
    bool ShortBins_ = false;
    std::u16string Text_;
    std::vector<TRun> CharRuns_, ParRuns_;
    std::vector<TStyleDef> Styles_;
    std::vector<TFontDef> Fonts_;
    std::vector<std::string> Assoc_;
    // While Dop_ is empty, Build writes one with a tab interval of 720 and a zoom of 100.
    std::vector<std::uint8_t> Dop_, Section_, Data_;
    std::uint16_t Flags_ = 0;
};
