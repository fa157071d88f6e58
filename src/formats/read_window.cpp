/*
 * Gives readers a sliding view of a file, or a direct view of a memory block. Unread refills when
 * little is left: the unread tail moves to the front of the buffer, ReadChunk appends new bytes
 * behind it, and Consume advances the position. WindowOffset_ is the input offset of the window's
 * first byte, so it grows by whatever a refill drops. WholeInput goes round the window and its
 * conversion and reads the file separately.
 */
#include "formats/read_window.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

namespace {

// A size that can't be determined counts as 0, so such an input looks empty.
std::int64_t SizeOfOpenFile(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::int64_t>(info.st_size) : 0;
}

}  // namespace

void TReadWindow::StartFile(int fd, std::string fileName) {
    if (!Buffer_) Buffer_ = std::make_unique<std::uint8_t[]>(kCapacity);
    Fd_ = fd;
    FileName_ = std::move(fileName);
    Whole_.clear();
    WholeRead_ = false;
    Restart();
}

void TReadWindow::StartMemory(std::span<const std::uint8_t> block) {
    Fd_ = -1;
    Whole_.clear();
    WholeRead_ = false;
    FileName_.clear();
    Data_ = block.data();
    Length_ = block.size();
    Position_ = 0;
    WindowOffset_ = 0;
    InputSize_ = static_cast<std::int64_t>(block.size());
}

void TReadWindow::Restart() {
    if (IsMemory()) {
        Position_ = 0;
        return;
    }
    Data_ = Buffer_.get();
    Length_ = 0;
    Position_ = 0;
    WindowOffset_ = 0;
    InputSize_ = SizeOfOpenFile(Fd_);
    ReadChunk(0);
}

bool TReadWindow::MoreInFile() const {
    return !IsMemory() && WindowOffset_ + static_cast<std::int64_t>(Length_) < InputSize_;
}

bool TReadWindow::FillReadWindow() {
    const std::size_t unread = Length_ - Position_;
    // Refusing to refill while more is unread bounds the kept tail. The buffer has room for 65571
    // - 65536 = 35 tail bytes besides a full chunk.
    if (unread > kReadWindowLookAhead || !MoreInFile()) return false;
    // The tail may overlap its new place, hence memmove.
    std::memmove(Buffer_.get(), Buffer_.get() + Position_, unread);
    WindowOffset_ += static_cast<std::int64_t>(Position_);
    Length_ = unread;
    Position_ = 0;
    ReadChunk(unread);
    return true;
}

// The first `kept` bytes of the window are already in place. The window stays
// consistent when the read is abandoned: it then holds just those bytes.
void TReadWindow::ReadChunk(std::size_t kept) {
    const std::int64_t restFromStart = InputSize_ - WindowOffset_;
    // The rest is counted from the window's start, so it includes the kept bytes: with 70000 bytes
    // of input, a window at 65526 and 10 bytes kept, the rest is 4474 and 4464 are read. A rest
    // below the limit fits the buffer whole.
    const std::size_t wanted = restFromStart < static_cast<std::int64_t>(kWholeRestLimit)
                                   ? static_cast<std::size_t>(restFromStart) - kept
                                   : kChunkSize;
    std::uint8_t* into = Buffer_.get() + kept;
    const std::size_t got = ReadAt(into, wanted, WindowOffset_ + static_cast<std::int64_t>(kept));
    // A file cut short while we read it ends where the data ends.
    if (got < wanted) InputSize_ = WindowOffset_ + static_cast<std::int64_t>(kept + got);
    // Only the new bytes are converted; the kept ones went through the conversion when they were
    // read.
    if (Conversion_ && got > 0) Conversion_(std::span(into, got));
    Length_ = kept + got;
    ReportProgress();
}

std::size_t TReadWindow::ReadAt(std::uint8_t* into, std::size_t count, std::int64_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(Fd_, into + done, count - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // An interrupted call is repeated silently, other errors ask the user. Retry goes
            // round the loop again at the same offset and keeps what was already read.
            const std::string message = FmtStr(kStrErrorReadingFile, FileName_);
            if (ShowMessageBox(message, TMessageKind::Error, Buttons({TMsgButton::Retry, TMsgButton::Cancel})) !=
                kMrRetry)
                throw EGeneralError(message);
        }
    }
    return done;
}

std::span<const std::uint8_t> TReadWindow::Unread(std::size_t wanted) {
    // The request is capped at one more than the look-ahead, the point below which FillReadWindow
    // agrees to read. The result can be shorter or longer than `wanted`, and for a file the next
    // refill overwrites the bytes it points to.
    if (Length_ - Position_ < std::min(wanted, kReadWindowLookAhead + 1)) FillReadWindow();
    return {Data_ + Position_, Length_ - Position_};
}

void TReadWindow::Consume(std::size_t count) { Position_ += std::min(count, Length_ - Position_); }

std::span<const std::uint8_t> TReadWindow::WholeInput() {
    if (IsMemory()) return {Data_, Length_};
    if (!WholeRead_) {
        Whole_.resize(static_cast<std::size_t>(InputSize_));
        // The second resize cuts the vector to what was really read, in case the file has become
        // shorter.
        Whole_.resize(ReadAt(Whole_.data(), Whole_.size(), 0));
        WholeRead_ = true;
    }
    return Whole_;
}

void TReadWindow::ReportProgress() const {
    if (!IsMemory() && Progress_) Progress_(ReadOffset());
}

void TReadWindow::ReportProgressOf(std::int64_t part, std::int64_t whole) const {
    // Scales the part to an input offset: part 1 of 4 in an input of 1000 bytes reports 250.
    if (!IsMemory() && Progress_ && whole > 0) Progress_(InputSize_ * std::clamp<std::int64_t>(part, 0, whole) / whole);
}
