#pragma once
// How a safe copy records the format of the document it stands for. A copy is
// read back on the machine that wrote it, so a format other than the built-in
// ones (a text coding, a package) is named by its format index there.
#include <cstdint>
#include <string>

std::string SafeCopyFormatName(std::int32_t format);
