/*
 * Makes backup names and copies files through plain descriptors. A replacing copy goes into a
 * TReplacementFile first, and Commit runs only when the copy went through to the end.
 */
#include "formats/backup_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "formats/replacement_file.h"
#include "model/document_names.h"

namespace {

// A write may take fewer bytes than asked, so the loop moves on by what was taken. A return of
// zero counts as failure, which keeps it from spinning.
bool WriteAll(int fd, const char* bytes, std::size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string BackupFileName(const std::string& name) {
    std::string extension = ExtractFileExt(name);
    for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // "a.txt" gives "a.bak" and "a.BAK" gives "a.bak_bak", so a backup of a backup does not land
    // on its own source.
    return ChangeFileExt(name, extension == ".bak" ? ".bak_bak" : ".bak");
}

bool CopyFileInto(const std::string& from, int to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    char chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Zero is the end of the input; a negative count here is a real read error.
            ok = n == 0;
            break;
        }
        if (!WriteAll(to, chunk, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    return ok;
}

bool CopyFileReplacing(const std::string& from, const std::string& to) {
    TReplacementFile file;
    return file.Create(to) && CopyFileInto(from, file.Fd()) && file.Commit();
}
