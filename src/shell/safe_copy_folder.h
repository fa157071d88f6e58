#pragma once
// Where safe copies of modified documents live: a private folder that survives
// a crash and a reboot ($XDG_STATE_HOME/Kestova/Solvanta/SafeCopies, mode
// 0700). A running instance holds the lock of every copy it wrote, so another
// start tells its own leftovers from the copies of a live instance.
#include <string>
#include <vector>

class TSafeCopyFolder {
public:
    // The default folder under $XDG_STATE_HOME, else ~/.local/state.
    TSafeCopyFolder();
    explicit TSafeCopyFolder(std::string folder);

    const std::string& Folder() const { return Folder_; }
    // Creates the folder when missing; false when it cannot be made private.
    bool Ensure() const;
    // A name for a new copy, not yet used in the folder.
    std::string NewCopyName() const;
    // Copies no running instance holds; empty ones are deleted on the way.
    std::vector<std::string> FindLeftovers() const;

private:
    std::string Folder_;
};

// Opens `name` for reading and writing and takes its lock; -1 when it cannot.
int HoldSafeCopy(const std::string& name);
