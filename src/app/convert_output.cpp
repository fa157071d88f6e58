/*
 * Lets a writer that can only write to a named file also serve standard output, by way of a
 * temporary file.
 */
#include "app/convert_output.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "foundation/temp_files.h"

namespace {
// Removes the temporary file on every way out.
struct TTemporaryFile {
    explicit TTemporaryFile(const std::string& extension) : Path(MakeTempFileNameWithExt("." + extension)) {}
    ~TTemporaryFile() { ::unlink(Path.c_str()); }
    std::string Path;
};

void CopyToStandardOutput(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EGeneralError("the output could not be read back from " + path);
    // The last, short read puts the stream in a failed state but leaves gcount() above zero, so
    // the tail is still written: 70000 bytes go out as 65536 and then 4464.
    char chunk[65536];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) std::cout.write(chunk, in.gcount());
    // Flushed before the test, so that an error on bytes still buffered is seen too.
    std::cout.flush();
    if (!std::cout) throw EGeneralError("writing to standard output failed");
}
}  // namespace

void WriteToPathOrStandardOutput(const std::string& path, const std::string& extension,
                                 const std::function<void(const std::string&)>& write) {
    if (path != kStandardOutput) {
        write(path);
        return;
    }
    const TTemporaryFile temporary(extension);
    write(temporary.Path);
    CopyToStandardOutput(temporary.Path);
}
