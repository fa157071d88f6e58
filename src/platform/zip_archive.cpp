/*
 * Reads entries out of a ZIP archive through libzip, from an open file or a block of memory.
 * Opening yields an object that owns the libzip handle; an entry is looked up by name, checked for
 * encryption and handed out as a stream that unpacks while it is read. ReadEntry collects that
 * stream under the caller's own limit, on top of the stream's caps. A stream does not keep the
 * archive alive, so the archive must outlast it.
 */
#include "platform/zip_archive.h"

#include <unistd.h>
#include <zip.h>

#include <algorithm>

#include "foundation/errors.h"

struct TZipArchive::TArchive {
    zip_t* Zip = nullptr;
    ~TArchive() {
        if (Zip != nullptr) zip_discard(Zip);
    }
};

namespace {

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// An archive cut short has lost its directory, so libzip takes it for none at
// all; its first entry header still tells what it was.
[[noreturn]] void RaiseNotOpened(int code, std::span<const std::uint8_t> head) {
    if (code == ZIP_ER_NOZIP && !LooksLikeZip(head)) throw EGeneralError("the file is not a ZIP archive");
    throw EGeneralError("the ZIP archive is damaged (" + ZipErrorText(code) + ")");
}

// Reads one entry, counting what it gives against the caps.
class TZipEntryStream final : public TInputStream {
public:
    // Takes over `file`. A packed size of 0, which OpenEntry also passes when the size is unknown,
    // becomes 1 to allow the division in Read; such an entry is refused once it passes
    // kZipRatioFreeSize.
    TZipEntryStream(zip_file_t* file, std::string name, std::uint64_t packedSize)
        : File_(file), Name_(std::move(name)), PackedSize_(std::max<std::uint64_t>(packedSize, 1)) {}
    ~TZipEntryStream() override { zip_fclose(File_); }
    TZipEntryStream(const TZipEntryStream&) = delete;
    TZipEntryStream& operator=(const TZipEntryStream&) = delete;

    std::size_t Read(std::span<std::uint8_t> into) override {
        if (into.empty()) return 0;
        const zip_int64_t got = zip_fread(File_, into.data(), into.size());
        if (got < 0) throw EGeneralError("the ZIP entry \"" + Name_ + "\" is damaged (" +
                                         zip_error_strerror(zip_file_get_error(File_)) + ")");
        Given_ += static_cast<std::uint64_t>(got);
        // The division drops the remainder: from 100000 packed bytes, 40099999 given bytes make
        // 400 and pass, while 40100000 make 401 and are refused. From 1000 packed bytes, 401000
        // still pass, being below kZipRatioFreeSize.
        if (Given_ > kMaxZipEntrySize ||
            (Given_ > kZipRatioFreeSize && Given_ / PackedSize_ > kMaxZipExpansionRatio))
            throw EGeneralError("the ZIP entry \"" + Name_ + "\" expands too far to be read");
        return static_cast<std::size_t>(got);
    }

private:
    zip_file_t* File_;
    std::string Name_;
    std::uint64_t PackedSize_;
    std::uint64_t Given_ = 0;
};

}  // namespace

TZipArchive::TZipArchive(std::unique_ptr<TArchive> archive) : Archive_(std::move(archive)) {}
TZipArchive::~TZipArchive() = default;

std::unique_ptr<TZipArchive> TZipArchive::OpenFile(int fd) {
    // libzip takes over the descriptor it opens, so it gets a duplicate and the caller's `fd`
    // stays open. If opening fails, the duplicate is still ours to close.
    const int own = ::dup(fd);
    if (own < 0) throw EGeneralError("the file could not be read");
    int code = 0;
    auto archive = std::make_unique<TArchive>();
    archive->Zip = zip_fdopen(own, ZIP_RDONLY, &code);
    if (archive->Zip == nullptr) {
        ::close(own);
        std::uint8_t head[4] = {};
        // The duplicate shares its file offset with `fd`, so pread reads from position 0 wherever
        // that offset stands. A failed read counts as no bytes.
        const ssize_t got = ::pread(fd, head, sizeof head, 0);
        RaiseNotOpened(code, std::span(head, got > 0 ? std::size_t(got) : 0));
    }
    return std::unique_ptr<TZipArchive>(new TZipArchive(std::move(archive)));
}

std::unique_ptr<TZipArchive> TZipArchive::OpenMemory(std::span<const std::uint8_t> block) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the block, which stays the caller's.
    zip_source_t* source = zip_source_buffer_create(block.data(), block.size(), 0, &error);
    if (source == nullptr) {
        zip_error_fini(&error);
        throw EOutOfMemory();
    }
    auto archive = std::make_unique<TArchive>();
    archive->Zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (archive->Zip == nullptr) {
        // Only a successful open takes over the source, so after a failure it is freed here.
        zip_source_free(source);
        RaiseNotOpened(code, block);
    }
    return std::unique_ptr<TZipArchive>(new TZipArchive(std::move(archive)));
}

bool TZipArchive::HasEntry(const std::string& name) const {
    return zip_name_locate(Archive_->Zip, name.c_str(), ZIP_FL_NOCASE) >= 0;
}

std::unique_ptr<TInputStream> TZipArchive::OpenEntry(const std::string& name) const {
    const zip_int64_t index = zip_name_locate(Archive_->Zip, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) throw EGeneralError("the package has no part \"" + name + "\"");
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(Archive_->Zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw EGeneralError("the ZIP entry \"" + name + "\" is damaged");
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE)
        throw EGeneralError("the ZIP entry \"" + name + "\" is encrypted");
    zip_file_t* file = zip_fopen_index(Archive_->Zip, static_cast<zip_uint64_t>(index), 0);
    if (file == nullptr)
        throw EGeneralError("the ZIP entry \"" + name + "\" cannot be unpacked (" +
                            zip_strerror(Archive_->Zip) + ")");
    const std::uint64_t packed = (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? stat.comp_size : 0;
    return std::make_unique<TZipEntryStream>(file, name, packed);
}

std::vector<std::uint8_t> TZipArchive::ReadEntry(const std::string& name, std::uint64_t limit) const {
    const std::unique_ptr<TInputStream> stream = OpenEntry(name);
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    while (const std::size_t got = stream->Read(chunk)) {
        // Checked before the bytes are added, so the vector never holds more than `limit`; exactly
        // `limit` bytes are accepted. With a limit of 100000, a first chunk of 65536 fits and a
        // second full one is refused.
        if (bytes.size() + got > limit) throw EGeneralError("the ZIP entry \"" + name + "\" is too large");
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return bytes;
}

bool LooksLikeZip(std::span<const std::uint8_t> head) {
    // Fewer than four bytes cannot hold a signature, so a very short file counts as no ZIP
    // archive.
    if (head.size() < 4 || head[0] != 'P' || head[1] != 'K') return false;
    return (head[2] == 3 && head[3] == 4) || (head[2] == 5 && head[3] == 6);
}
