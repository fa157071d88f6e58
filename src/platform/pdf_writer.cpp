/*
 * Writes a PDF file front to back, counting bytes as it goes so that each object's offset is known
 * without seeking. NewObject hands out numbers, WriteObject and WriteStream record where those
 * objects start, and Finish turns the recorded offsets into the cross-reference table. A failed
 * write sets a flag and is reported by Finish, so a document counts as written once Finish has
 * returned.
 */
#include "platform/pdf_writer.h"

#include <cerrno>
#include <cstring>

#include "foundation/errors.h"
#include "platform/compression.h"
#include "platform/pdf_syntax.h"

namespace {

// Speed matters more than the last percent of size: pages are written as
// fast as they are drawn.
constexpr int kFlateLevel = 1;
constexpr std::size_t kFileBuffer = std::size_t{1} << 20;
// The binary comment tells transfer programs that the file is not text.
constexpr std::string_view kHeader = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";

std::span<const std::uint8_t> BytesOf(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// "0000012345 00000 n \n": every entry is exactly 20 bytes.
void AppendXrefEntry(std::string& out, std::uint64_t offset, bool inUse) {
    char entry[21];
    // The digits are filled in from the right, which pads with zeros; the fixed ten-byte tail then
    // completes the entry.
    for (int i = 9; i >= 0; --i, offset /= 10) entry[i] = char('0' + offset % 10);
    std::memcpy(entry + 10, inUse ? " 00000 n \n" : " 65535 f \n", 10);
    out.append(entry, 20);
}

}  // namespace

TPdfWriter::TPdfWriter(const std::string& path)
    : Path_(path), File_(std::fopen(path.c_str(), "wb")), Compressor_(std::make_unique<TCompressor>(kFlateLevel)) {
    if (!File_) throw EGeneralError("TPdfWriter: cannot create \"" + path + "\": " + std::strerror(errno));
    // The buffer has to be set before the first write to the stream.
    std::setvbuf(File_, nullptr, _IOFBF, kFileBuffer);
    Write(kHeader);
}

TPdfWriter::~TPdfWriter() {
    if (File_) std::fclose(File_);
}

// The number is the index into Offsets_, whose element 0 is already taken, so the first object is
// 1. An offset of 0 means "not written yet"; no object can start there because the header does.
int TPdfWriter::NewObject() {
    Offsets_.push_back(0);
    return int(Offsets_.size() - 1);
}

// After the first failure nothing more is written and callers are not told; Finish raises the
// error.
void TPdfWriter::Write(std::string_view bytes) {
    if (Failed_ || bytes.empty()) return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), File_) != bytes.size()) Failed_ = true;
    Offset_ += bytes.size();
}

void TPdfWriter::BeginObject(int object) {
    // The offset is taken before the object's head goes out, since the table must point at the
    // number in "N 0 obj". A number beyond those handed out makes at() throw.
    Offsets_.at(std::size_t(object)) = Offset_;
    std::string head;
    AppendInt(head, object);
    head += " 0 obj\n";
    Write(head);
}

void TPdfWriter::WriteObject(int object, std::string_view body) {
    BeginObject(object);
    Write(body);
    Write("\nendobj\n");
}

void TPdfWriter::WriteStream(int object, std::string_view entries, std::span<const std::uint8_t> data, bool compress) {
    // Packed_ is a member so that its memory can serve the next stream too; `body` views it only
    // until the end of this call.
    if (compress) Compressor_->Compress(data, Packed_);
    const std::span<const std::uint8_t> body = compress ? std::span<const std::uint8_t>(Packed_) : data;
    std::string dictionary = "<<";
    dictionary += entries;
    if (compress) dictionary += "/Filter/FlateDecode";
    dictionary += "/Length ";
    // The length counts the bytes as stored, after compression, without the line break before
    // endstream.
    AppendInt(dictionary, std::int64_t(body.size()));
    dictionary += ">>\nstream\n";
    BeginObject(object);
    Write(dictionary);
    Write({reinterpret_cast<const char*>(body.data()), body.size()});
    Write("\nendstream\nendobj\n");
}

void TPdfWriter::WriteStream(int object, std::string_view entries, std::string_view data, bool compress) {
    WriteStream(object, entries, BytesOf(data), compress);
}

void TPdfWriter::Finish(int catalog, int info) {
    if (!File_) return;
    // A number handed out but never written would leave a dangling entry, so this stops before the
    // table is begun; the destructor then closes the file.
    for (std::size_t i = 1; i < Offsets_.size(); ++i)
        if (Offsets_[i] == 0) throw EGeneralError("TPdfWriter.Finish: object " + std::to_string(i) + " was never written");
    // The table starts here; startxref repeats this offset at the end of the file, where readers
    // look first.
    const std::uint64_t xref = Offset_;
    std::string tail = "xref\n0 ";
    // The count includes entry 0: two objects give 3, here and in /Size.
    AppendInt(tail, std::int64_t(Offsets_.size()));
    tail += '\n';
    tail.reserve(tail.size() + Offsets_.size() * 20 + 128);
    AppendXrefEntry(tail, 0, false);
    for (std::size_t i = 1; i < Offsets_.size(); ++i) AppendXrefEntry(tail, Offsets_[i], true);
    tail += "trailer\n<</Size ";
    AppendInt(tail, std::int64_t(Offsets_.size()));
    tail += "/Root ";
    AppendReference(tail, catalog);
    tail += "/Info ";
    AppendReference(tail, info);
    tail += ">>\nstartxref\n";
    AppendInt(tail, std::int64_t(xref));
    tail += "\n%%EOF\n";
    Write(tail);
    // Buffered bytes may fail to reach the disk only now, so the results of flushing and closing
    // count as well. File_ is cleared before the error is raised, or the destructor would close it
    // twice.
    const bool flushed = std::fflush(File_) == 0 && !std::ferror(File_);
    const int closed = std::fclose(File_);
    File_ = nullptr;
    if (Failed_ || !flushed || closed != 0) RaiseWriteError("Finish");
}

void TPdfWriter::RaiseWriteError(const char* operation) const {
    throw EGeneralError(std::string("TPdfWriter.") + operation + ": cannot write \"" + Path_ + "\"");
}
