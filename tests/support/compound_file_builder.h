/*
 * Lays out a compound file in memory from named streams. Build first sizes the parts, then numbers
 * the sectors and fills the FAT, and last writes the header and the parts. The parts must be
 * written in the order in which their sectors were numbered: FAT, directory, mini FAT, mini
 * stream, large streams. The returned layout tells a test where the structures landed.
 */
#pragma once
// Building small compound files (version 3, 512-byte sectors) for reader tests:
// streams below 4096 bytes go into the mini stream, the others into sectors of
// their own. All chains run through consecutive sectors, so tests can find and
// damage them at known places.
#include <cstdint>
#include <string>
#include <vector>

#include "support/byte_builder.h"

class TCompoundFileBuilder {
public:
    static constexpr std::uint32_t kSector = 512;
    static constexpr std::uint32_t kMiniSector = 64;
    static constexpr std::uint32_t kCutoff = 4096;

    TCompoundFileBuilder& Stream(std::string name, std::vector<std::uint8_t> bytes) {
        Streams.push_back({std::move(name), std::move(bytes)});
        return *this;
    }

    struct TLayout {
        std::vector<std::uint8_t> Bytes;
        // Stays 0, as Build numbers the FAT sectors before all others.
        std::uint32_t FatSector = 0;      // the first FAT sector
        // In the order of the Stream calls; 0xFFFFFFFE for an empty stream.
        std::vector<std::uint32_t> Starts;  // each stream's first sector (or mini sector)
        std::uint32_t DirectorySector = 0;
    };

    TLayout Build() const {
        TLayout layout;
        std::vector<std::uint8_t> mini;
        std::vector<std::uint32_t> miniFat;
        for (const auto& s : Streams) {
            if (s.Bytes.size() >= kCutoff) {
                // Keeps the indexes of Starts and Streams equal; the real sector replaces the 0
                // once the chains are numbered.
                layout.Starts.push_back(0);
                continue;
            }
            const std::uint32_t first = std::uint32_t(mini.size() / kMiniSector);
            layout.Starts.push_back(s.Bytes.empty() ? 0xFFFFFFFE : first);
            mini.insert(mini.end(), s.Bytes.begin(), s.Bytes.end());
            // Rounding up makes the next stream begin on a mini sector: a first stream of 100
            // bytes takes 128, its miniFat entries are 1 and 0xFFFFFFFE, and the second stream
            // starts at mini sector 2.
            mini.resize((mini.size() + kMiniSector - 1) / kMiniSector * kMiniSector);
            const std::uint32_t count = std::uint32_t(mini.size() / kMiniSector) - first;
            for (std::uint32_t i = 0; i < count; ++i) miniFat.push_back(i + 1 == count ? 0xFFFFFFFE : first + i + 1);
        }
        const std::uint32_t directorySectors = Sectors((Streams.size() + 1) * 128);
        const std::uint32_t miniFatSectors = Sectors(miniFat.size() * 4);
        const std::uint32_t miniSectors = Sectors(mini.size());
        std::uint32_t rest = directorySectors + miniFatSectors + miniSectors;
        for (const auto& s : Streams)
            if (s.Bytes.size() >= kCutoff) rest += Sectors(s.Bytes.size());
        // The FAT has entries for its own sectors too, so its size depends on itself and is found
        // by stepping up. One FAT sector holds 128 entries: 127 other sectors fit with one, 128
        // need two.
        std::uint32_t fatSectors = 1;
        while (fatSectors * (kSector / 4) < fatSectors + rest) ++fatSectors;

        std::vector<std::uint32_t> fat(fatSectors * (kSector / 4), 0xFFFFFFFF);
        std::uint32_t next = 0;
        // Links the next `count` sectors into one chain and returns the first. A count of 0 uses
        // up no sector and gives 0xFFFFFFFE.
        auto chain = [&](std::uint32_t count) {
            const std::uint32_t first = next;
            for (std::uint32_t i = 0; i < count; ++i) fat[next + i] = i + 1 == count ? 0xFFFFFFFE : next + i + 1;
            next += count;
            return count == 0 ? 0xFFFFFFFE : first;
        };
        for (std::uint32_t i = 0; i < fatSectors; ++i) fat[next++] = 0xFFFFFFFD;
        layout.DirectorySector = chain(directorySectors);
        const std::uint32_t miniFatStart = chain(miniFatSectors);
        const std::uint32_t miniStart = chain(miniSectors);
        for (std::size_t i = 0; i < Streams.size(); ++i)
            if (Streams[i].Bytes.size() >= kCutoff) layout.Starts[i] = chain(Sectors(Streams[i].Bytes.size()));

        TByteBuilder out;
        out.Raw({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1}).Fill(16).U16(0x3E).U16(3).U16(0xFFFE).U16(9).U16(6);
        out.Fill(6).U32(0).U32(fatSectors).U32(layout.DirectorySector).U32(0).U32(kCutoff);
        out.U32(miniFatSectors ? miniFatStart : 0xFFFFFFFE).U32(miniFatSectors).U32(0xFFFFFFFE).U32(0);
        for (std::uint32_t i = 0; i < 109; ++i) out.U32(i < fatSectors ? i : 0xFFFFFFFF);
        for (const std::uint32_t entry : fat) out.U32(entry);
        // The root is directory entry 0, and its start and size describe the mini stream. Stream i
        // is entry i + 1, so the root's child is 1 and the right sibling of stream i is i + 2.
        Entry(out, "Root Entry", 5, Streams.empty() ? 0xFFFFFFFF : 1, miniSectors ? miniStart : 0xFFFFFFFE,
              mini.size(), 0xFFFFFFFF);
        // The streams hang off each other through their right siblings.
        for (std::size_t i = 0; i < Streams.size(); ++i)
            Entry(out, Streams[i].Name, 2, 0xFFFFFFFF, layout.Starts[i], Streams[i].Bytes.size(),
                  i + 1 < Streams.size() ? std::uint32_t(i + 2) : 0xFFFFFFFF);
        Pad(out);
        for (const std::uint32_t entry : miniFat) out.U32(entry);
        Pad(out);
        out.Raw(mini);
        Pad(out);
        for (const auto& s : Streams) {
            if (s.Bytes.size() < kCutoff) continue;
            out.Raw(s.Bytes);
            Pad(out);
        }
        layout.Bytes = std::move(out.Bytes);
        return layout;
    }

    // The offset of FAT entry `sector` in a built file.
    static std::size_t FatEntryOffset(const TLayout& layout, std::uint32_t sector) {
        // The header fills the first 512 bytes, so sector n begins at (n + 1) * 512, and FAT entry
        // 3 lies at 512 + 12 = 524.
        return (layout.FatSector + 1) * kSector + sector * 4;
    }

private:
    struct TStream {
        std::string Name;
        std::vector<std::uint8_t> Bytes;
    };

    static std::uint32_t Sectors(std::size_t bytes) { return std::uint32_t((bytes + kSector - 1) / kSector); }
    // The outer remainder makes this add nothing when the size is already a multiple of kSector.
    static void Pad(TByteBuilder& out) { out.Fill((kSector - out.Size() % kSector) % kSector); }

    static void Entry(TByteBuilder& out, const std::string& name, std::uint8_t type, std::uint32_t child,
                      std::uint32_t start, std::size_t size, std::uint32_t right) {
        const std::size_t at = out.Size();
        for (char c : name) out.U16(std::uint8_t(c));
        out.U16(0);
        // The name field has 64 bytes including the terminator, so a name may have at most 31
        // characters; a longer one would make this count wrap around.
        out.Fill(at + 64 - out.Size());
        out.U16(std::uint32_t(name.size() + 1) * 2).U8(type).U8(1).U32(0xFFFFFFFF).U32(right).U32(child);
        out.Fill(16 + 4 + 16).U32(start).U32(std::uint32_t(size)).U32(0);
    }

    std::vector<TStream> Streams;
};
