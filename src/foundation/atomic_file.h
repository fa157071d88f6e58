#pragma once
// Replacing a file so that a crash or a full disk never leaves it half written:
// the bytes go to a new file in the same folder, which is flushed and then
// renamed over the target.
#include <functional>
#include <string>
#include <string_view>

struct TAtomicWriteResult {
    bool Ok = false;
    std::string Error;  // why it failed, for the caller's message
};

TAtomicWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// The same for a writer that needs a file name of its own (a PDF or PNG library):
// `write` fills the temporary file named to it, which then replaces `path`. When
// `write` throws, the temporary file is removed and the error goes on.
TAtomicWriteResult ReplaceFileByWriting(const std::string& path, const std::function<void(const std::string&)>& write);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
