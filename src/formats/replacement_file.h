#pragma once
// A file is never rewritten in place: the new content goes to a fresh file in
// the target's folder, which is flushed and renamed over the target only when
// complete. Until then the target is untouched; a replacement that is not
// committed removes its temporary file.
#include <string>

// The file a name finally leads to, following symbolic links (also a dangling
// one, whose target is then created); the name itself when it is no link.
std::string ResolveSaveTarget(const std::string& name);

// Whether two names lead to the same file: their real paths compared exactly.
bool SameFileName(const std::string& a, const std::string& b);

class TReplacementFile {
public:
    TReplacementFile() = default;
    ~TReplacementFile();
    TReplacementFile(const TReplacementFile&) = delete;
    TReplacementFile& operator=(const TReplacementFile&) = delete;

    // Creates the temporary file beside the target `name` leads to, with the
    // mode of the file it replaces (or the default mode of a new file).
    // False, with errno set, when it cannot be created.
    bool Create(const std::string& name);
    int Fd() const { return Fd_; }
    const std::string& Target() const { return Target_; }
    const std::string& TemporaryName() const { return TempName_; }

    // Flushes the file to disk and renames it over the target; false, with the
    // target untouched and the temporary file removed, when that fails.
    bool Commit();
    // Removes the temporary file (also done by the destructor when not committed).
    void Discard() noexcept;

private:
    std::string Target_;
    std::string TempName_;
    int Fd_ = -1;
    bool Committed_ = false;
};
