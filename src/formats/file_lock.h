#pragma once
// A document open for editing holds an advisory write lock on its whole file
// (an open-file-description lock, so it belongs to the descriptor and ends when
// that is closed). Another instance, or any program that honours such locks,
// then sees the file as in use.
#include <cstdint>
#include <string>

enum class TOpenForEditing { Opened, ReadOnly, InUse, Failed };

struct TOpenedFile {
    TOpenForEditing Result = TOpenForEditing::Failed;
    int Fd = -1;  // owned by the caller when Result is Opened or ReadOnly
    int Error = 0;
};

// Opens an existing file for reading and writing and takes the lock. A file
// that may not be written (EACCES, EROFS) is opened for reading alone, without
// a lock; one whose lock another holds is closed again and reported in use.
TOpenedFile OpenForEditing(const std::string& path);
// Takes the lock on a descriptor open for writing; false when another holds it.
bool LockForEditing(int fd);
// Whether another holds the lock of the file at `path` (false when it cannot be opened).
bool IsLockedByAnother(const std::string& path);

// What tells that a file was replaced or changed behind the document's back.
struct TFileIdentity {
    std::uint64_t Device = 0, Inode = 0;
    std::int64_t Size = -1;
    std::int64_t ModifiedSeconds = 0, ModifiedNanoseconds = 0;
    bool operator==(const TFileIdentity&) const = default;
    bool Known() const { return Size >= 0; }
};
TFileIdentity IdentityOfFile(int fd);
TFileIdentity IdentityOfPath(const std::string& path);  // of the file a link leads to
