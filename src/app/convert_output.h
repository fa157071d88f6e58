#pragma once
// Where an output goes: a file, or the converter's standard output for "-".
#include <functional>
#include <string>

#include "foundation/errors.h"

inline constexpr const char* kStandardOutput = "-";

// A request that cannot be carried out as asked, found only once the input is read
// (several PNG pages for one standard output): bad usage, exit status 2.
class EConvertUsage : public EGeneralError {
public:
    using EGeneralError::EGeneralError;
};

// Runs `write` with `path`; for "-", with a temporary file of the same extension,
// whose bytes then go to standard output, so that a failed write sends nothing.
void WriteToPathOrStandardOutput(const std::string& path, const std::string& extension,
                                 const std::function<void(const std::string&)>& write);
