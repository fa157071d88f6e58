// Turns the editable resource sources into the C++ table of resource bytes
// linked into the program. Any refusal fails the build with its message.
#include "compiler.h"

#include <filesystem>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: resource_compiler SOURCE_DIR OUTPUT.cpp\n";
        return 2;
    }
    try {
        const std::string source = ResourceTableSource(CompileResourceFolder(argv[1]));
        // Written aside and renamed, so that a failed run never leaves a stale table behind.
        const std::filesystem::path output = argv[2];
        const std::filesystem::path partial = output.string() + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            out << source;
            if (!out.flush()) throw ESourceError(partial.string() + ": cannot be written");
        }
        std::filesystem::rename(partial, output);
    } catch (const std::exception& e) {
        std::cerr << "resource_compiler: error: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
