/*
 * Collects small pieces of output in one array and passes them on in bulk, to a memory string or a
 * file descriptor. Write copies into the array and, for a file, flushes first when a piece does
 * not fit; Flush converts the held file bytes, then calls WritePending until all are out or the
 * user gives up. Held_, Converted_ and Written_ are offsets into that array, so a flush that was
 * given up can be resumed.
 */
#include "formats/output_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

TOutputBuffer::TOutputBuffer(TFlexibleString& target) : Target_(&target) {}

TOutputBuffer::TOutputBuffer(int fd, std::string fileName, std::size_t capacity)
    : Fd_(fd), FileName_(std::move(fileName)), Buffer_(capacity > 0 ? capacity : 1) {}

void TOutputBuffer::Write(const void* bytes, std::size_t count) {
    if (count == 0) return;
    if (IsMemory()) {
        // Held bytes count against the room left in the target's 32-bit length, which keeps the
        // cast in FlushToMemory in range.
        const auto limit = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - Target_->Length());
        if (count > limit - Held_) throw EOutOfMemory();
        // Doubling keeps many small appends cheap: after a first piece of 10 bytes, one more byte
        // grows the buffer to 20.
        if (count > Buffer_.size() - Held_) Buffer_.resize(std::max(2 * Buffer_.size(), Held_ + count));
    } else if (count > Buffer_.size() - Held_) {
        if (!Flush()) throw EGeneralError(WriteErrorMessage());
        if (count > Buffer_.size()) Buffer_.resize(count);
    }
    std::memcpy(Buffer_.data() + Held_, bytes, count);
    Held_ += count;
}

bool TOutputBuffer::Flush() {
    if (Held_ == 0) return true;
    if (IsMemory()) {
        FlushToMemory();
        return true;
    }
    if (Conversion_ && Converted_ < Held_) Conversion_(std::span(Buffer_.data() + Converted_, Held_ - Converted_));
    Converted_ = Held_;
    while (!WritePending()) {
        if (ShowMessageBox(WriteErrorMessage(), TMessageKind::Error,
                           Buttons({TMsgButton::Retry, TMsgButton::Cancel})) != kMrRetry)
            return false;
    }
    Held_ = Converted_ = Written_ = 0;
    return true;
}

void TOutputBuffer::FlushToMemory() {
    Target_->AppendData(Buffer_.data(), static_cast<std::int32_t>(Held_));
    BytesWritten_ += static_cast<std::int64_t>(Held_);
    Held_ = 0;
}

// False at the first failing write; what was written stays counted, so a retry
// continues where the file stopped.
bool TOutputBuffer::WritePending() {
    while (Written_ < Held_) {
        const ssize_t n = ::write(Fd_, Buffer_.data() + Written_, Held_ - Written_);
        if (n > 0) {
            Written_ += static_cast<std::size_t>(n);
            BytesWritten_ += n;
        } else if (n == 0 || errno != EINTR) {
            return false;
        }
    }
    return true;
}

std::string TOutputBuffer::WriteErrorMessage() const { return FmtStr(kStrErrorWritingFile, FileName_); }
