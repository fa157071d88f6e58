#pragma once
// Whether an input is a Word 6/95 or Word 97-2003 document: a structured storage
// whose "WordDocument" stream begins with a file information block of either.
#include <cstdint>
#include <span>

#include "formats/format_detection.h"

enum class TWordVersion : std::uint8_t { None, Word6, Word97 };

// The FIB is read from the first 426 bytes of the stream: its identifier and a
// format number (nFib) above 100.
TWordVersion WordVersionOfFib(std::span<const std::uint8_t> wordDocument);
// `whole` is the entire input; a damaged storage is no Word document.
TWordVersion WordVersionOf(std::span<const std::uint8_t> whole);

// The detection's test: only a head with the storage signature fetches the whole input.
bool LooksLikeWordInput(std::span<const std::uint8_t> head, std::int64_t inputSize, const TWholeInput& whole);

// "6/95" or "97-2003", as the converter reports the version.
const char* WordVersionName(TWordVersion version);
