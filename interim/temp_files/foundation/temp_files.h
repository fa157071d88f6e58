#pragma once
// Interim stand-in; the real module replaces it.
#include <string>
#include <vector>

inline constexpr const char* kTempFilePrefix = "Solvant(Vessa)";
std::string PrivateRuntimeFolder();
std::string TempFolder();
std::string MakeTempFileName(int kind);
std::string MakeTempFileNameWithExt(const std::string& extensionWithDot);
std::vector<std::string> ListTempFiles();
