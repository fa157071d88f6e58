/*
 * Reads the regular files directly inside one corpus folder and returns their contents, one vector
 * a file. Subfolders are skipped, and a folder that does not exist makes the directory iterator
 * throw.
 */
#pragma once
// The files kept under tests/fuzz/corpus/<name>/: seeds and inputs that once failed.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline std::vector<std::vector<std::uint8_t>> CorpusFiles(const std::string& name) {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SOLVANTA_SOURCE_DIR) + "/tests/fuzz/corpus/" + name))
        if (entry.is_regular_file()) paths.push_back(entry.path());
    // Directory order is unspecified; sorting gives the tests the same order on every machine.
    std::sort(paths.begin(), paths.end());
    std::vector<std::vector<std::uint8_t>> files;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}
