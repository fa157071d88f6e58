// Placeholder until the resource sources are compiled: an empty resource table.
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: resource_compiler SOURCE_DIR OUTPUT.cpp\n";
        return 2;
    }
    std::ofstream out(argv[2]);
    out << "#include \"foundation/resource_table.h\"\n"
           "const TResourceEntry kCompiledResources[] = {{nullptr, nullptr, nullptr, 0}};\n"
           "const std::size_t kCompiledResourceCount = 0;\n";
    return out ? 0 : 1;
}
