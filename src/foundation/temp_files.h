#pragma once
// Temporary files live in one folder private to the user, so that the start-up
// clean-up and the safe-copy scan find every file the program left behind.
#include <array>
#include <string>
#include <vector>

inline constexpr const char* kTempFilePrefix = "Solvant(Vessa)";

// The extensions of the temporary file kinds 0..4.
inline constexpr std::array<const char*, 5> kTempFileExtensions = {"tmp", "aad", "rtf", "bmp", "htm"};

// "$XDG_RUNTIME_DIR/solvanta/" or, without XDG_RUNTIME_DIR, "<system temp>/solvanta-<uid>/",
// created with mode 0700. EGeneralError when it is not a folder of this user
// that only this user can reach.
std::string PrivateRuntimeFolder();
// PrivateRuntimeFolder() + "tmp/", with the same checks.
std::string TempFolder();
// Creates the first free "Solvant(Vessa)<n>.<extension of kind>" (n from 0 up)
// and returns its path.
std::string MakeTempFileName(int kind);
std::string MakeTempFileNameWithExt(const std::string& extensionWithDot);
// Paths of the files in TempFolder() whose names begin with kTempFilePrefix.
std::vector<std::string> ListTempFiles();
