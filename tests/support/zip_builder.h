/*
 * Builds a ZIP archive in one growing string. Add writes an entry's local header and data straight
 * away and keeps what the central directory will repeat; Build then appends that directory and the
 * end record. Call Build once, after the last Add, because it writes into the same buffer and
 * would append another directory on a second call.
 */
#pragma once
// ZIP archives made in memory for tests: entries stored or deflated, sizes
// stated truthfully or as a hostile file would state them.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

class TZipBuilder {
public:
    // `claimedSize` replaces the true unpacked size in the headers when not negative.
    TZipBuilder& Add(const std::string& name, const std::string& data, bool deflate = true,
                     std::int64_t claimedSize = -1) {
        // The offset is read before the local header is written, so it points at that header,
        // where the directory entry must lead.
        Entry entry{name, static_cast<std::uint32_t>(Out_.size()), 0, 0, 0, deflate};
        entry.Crc = static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size())));
        const std::string packed = deflate ? Deflate(data) : data;
        entry.Packed = static_cast<std::uint32_t>(packed.size());
        // Only the unpacked size can be falsified. The checksum and the packed size still describe
        // the real data, and the claimed value reaches both the local header and the directory.
        entry.Size = claimedSize >= 0 ? static_cast<std::uint32_t>(claimedSize) : static_cast<std::uint32_t>(data.size());
        U32(0x04034b50), U16(20), U16(0), U16(deflate ? 8 : 0), U16(0), U16(0);
        U32(entry.Crc), U32(entry.Packed), U32(entry.Size), U16(std::uint16_t(name.size())), U16(0);
        Out_ += name;
        Out_ += packed;
        Entries_.push_back(entry);
        return *this;
    }

    std::string Build() {
        const auto directory = static_cast<std::uint32_t>(Out_.size());
        for (const Entry& e : Entries_) {
            U32(0x02014b50), U16(20), U16(20), U16(0), U16(e.Deflate ? 8 : 0), U16(0), U16(0);
            U32(e.Crc), U32(e.Packed), U32(e.Size), U16(std::uint16_t(e.Name.size())), U16(0), U16(0);
            U16(0), U16(0), U32(0), U32(e.Offset);
            Out_ += e.Name;
        }
        // Measured before the end record is written, so it covers the directory entries alone.
        const auto size = static_cast<std::uint32_t>(Out_.size()) - directory;
        U32(0x06054b50), U16(0), U16(0), U16(std::uint16_t(Entries_.size())), U16(std::uint16_t(Entries_.size()));
        U32(size), U32(directory), U16(0);
        return Out_;
    }

    static std::string Deflate(const std::string& data) {
        z_stream z{};
        // Negative window bits give a raw deflate stream without the zlib header and trailer,
        // which is the form ZIP entries hold.
        deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
        // deflateBound leaves room for the worst case, so the single Z_FINISH call can complete;
        // the string is then cut to the bytes really produced.
        std::string out(deflateBound(&z, uLong(data.size())), '\0');
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = uInt(data.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        deflate(&z, Z_FINISH);
        out.resize(z.total_out);
        deflateEnd(&z);
        return out;
    }

private:
    struct Entry {
        std::string Name;
        std::uint32_t Offset, Crc, Packed, Size;
        bool Deflate;
    };
    // Low byte first, as ZIP numbers are stored: 0x04034b50 comes out as 50 4B 03 04, which begins
    // with "PK".
    int U16(std::uint16_t v) {
        Out_ += char(v & 0xFF), Out_ += char(v >> 8);
        return 0;
    }
    int U32(std::uint32_t v) {
        U16(std::uint16_t(v & 0xFFFF)), U16(std::uint16_t(v >> 16));
        return 0;
    }
    std::string Out_;
    std::vector<Entry> Entries_;
};
