#pragma once
// Building small Windows Write files for reader tests: the header page, the
// text, the character and paragraph property pages and the font table, laid
// out as the format describes them. Run limits are given relative to the start
// of the text; a run without property bytes uses the default properties.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/byte_builder.h"

class TWriteFileBuilder {
public:
    static constexpr std::uint32_t kPage = 128;

    struct TRun {
        std::uint32_t Limit = 0;
        std::vector<std::uint8_t> Props;
    };

    // Character property bytes from offset 0: the reserved byte, then bold, italic
    // and font, size, underline, the high font bits and the vertical position.
    static std::vector<std::uint8_t> Chp(bool bold, bool italic, int font, int halfPoints, bool underline = false,
                                         int position = 0) {
        return {1, std::uint8_t((bold ? 1 : 0) | (italic ? 2 : 0) | (font & 63) << 2), std::uint8_t(halfPoints),
                std::uint8_t(underline ? 1 : 0), std::uint8_t(font >> 6 & 7), std::uint8_t(std::int8_t(position))};
    }

    // Paragraph property bytes from offset 0; tab stops as (position, decimal).
    static std::vector<std::uint8_t> Pap(int alignment, int right, int left, int first, int spacing,
                                         std::uint8_t kind = 0, std::vector<std::pair<int, bool>> tabs = {}) {
        TByteBuilder b;
        b.U8(61).U8(std::uint32_t(alignment)).U16(0).U16(std::uint32_t(right)).U16(std::uint32_t(left));
        b.U16(std::uint32_t(first)).U16(std::uint32_t(spacing)).Fill(4).U8(kind).Fill(5);
        for (const auto& [position, decimal] : tabs) b.U16(std::uint32_t(position)).U8(decimal ? 1 : 0).U8(0);
        return b.Bytes;
    }

    TWriteFileBuilder& Text(std::string text) {
        Text_ = std::move(text);
        return *this;
    }
    TWriteFileBuilder& CharRun(std::uint32_t limit, std::vector<std::uint8_t> props = {}) {
        CharRuns_.push_back({limit, std::move(props)});
        return *this;
    }
    TWriteFileBuilder& ParRun(std::uint32_t limit, std::vector<std::uint8_t> props = {}) {
        ParRuns_.push_back({limit, std::move(props)});
        return *this;
    }
    TWriteFileBuilder& Font(std::uint8_t family, std::string name) {
        Fonts_.emplace_back(family, std::move(name));
        return *this;
    }

    // Offsets of the parts, for tests that damage them.
    struct TLayout {
        std::vector<std::uint8_t> Bytes;
        std::uint32_t CharPage = 0, ParPage = 0, FontPage = 0;
    };

    TLayout Build() const {
        TLayout layout;
        TByteBuilder file;
        file.Fill(kPage);
        file.Text(Text_);
        Pad(file);
        const std::uint32_t textEnd = kPage + std::uint32_t(Text_.size());
        layout.CharPage = std::uint32_t(file.Size() / kPage);
        Pages(file, CharRuns_);
        layout.ParPage = std::uint32_t(file.Size() / kPage);
        Pages(file, ParRuns_);
        const std::uint32_t footnotePage = std::uint32_t(file.Size() / kPage);
        layout.FontPage = footnotePage;
        file.U16(std::uint32_t(Fonts_.size()));
        // An entry that does not fit its page moves to the next, marked by 0xFFFF.
        for (const auto& [family, name] : Fonts_) {
            if (file.Size() % kPage + 2 + name.size() + 2 + 2 > kPage) {
                file.U16(0xFFFF);
                Pad(file);
            }
            file.U16(std::uint32_t(name.size() + 2)).U8(family).Text(name).U8(0);
        }
        file.U16(0);
        Pad(file);
        const std::uint32_t pages = std::uint32_t(file.Size() / kPage);
        file.Bytes[0] = 0x31, file.Bytes[1] = 0xBE, file.Bytes[4] = 0x00, file.Bytes[5] = 0xAB;
        file.PatchU32(0x0E, textEnd);
        Patch16(file, 0x12, layout.ParPage);
        for (const std::size_t at : {0x14, 0x16, 0x18, 0x1A}) Patch16(file, at, footnotePage);
        Patch16(file, 0x1C, layout.FontPage);
        Patch16(file, 0x60, pages);
        layout.Bytes = std::move(file.Bytes);
        return layout;
    }

private:
    static void Pad(TByteBuilder& file) { file.Fill((kPage - file.Size() % kPage) % kPage); }
    static void Patch16(TByteBuilder& file, std::size_t at, std::uint32_t v) {
        file.Bytes[at] = std::uint8_t(v), file.Bytes[at + 1] = std::uint8_t(v >> 8);
    }

    // Entries grow from the front of a page, property bytes from its back; a
    // run that does not fit starts the next page.
    static void Pages(TByteBuilder& file, const std::vector<TRun>& runs) {
        std::size_t next = 0;
        std::uint32_t first = kPage;
        do {
            std::vector<std::uint8_t> page(kPage, 0);
            std::size_t entryEnd = 4, propsStart = kPage - 1, count = 0;
            PutU32(page, 0, first);
            for (; next < runs.size(); ++next, ++count) {
                const auto& run = runs[next];
                const std::size_t need = run.Props.empty() ? 0 : run.Props.size() + 1;
                if (entryEnd + 6 > propsStart - need) break;
                std::uint16_t offset = 0xFFFF;
                if (need > 0) {
                    propsStart -= need;
                    page[propsStart] = std::uint8_t(run.Props.size());
                    std::copy(run.Props.begin(), run.Props.end(), page.begin() + std::ptrdiff_t(propsStart) + 1);
                    offset = std::uint16_t(propsStart - 4);
                }
                PutU32(page, entryEnd, kPage + run.Limit);
                page[entryEnd + 4] = std::uint8_t(offset), page[entryEnd + 5] = std::uint8_t(offset >> 8);
                entryEnd += 6;
                first = kPage + run.Limit;
            }
            page[kPage - 1] = std::uint8_t(count);
            file.Raw(page);
        } while (next < runs.size());
    }
    static void PutU32(std::vector<std::uint8_t>& page, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) page[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }

    std::string Text_;
    std::vector<TRun> CharRuns_, ParRuns_;
    std::vector<std::pair<std::uint8_t, std::string>> Fonts_;
};
