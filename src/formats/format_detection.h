#pragma once
// Telling the format of a file or block from its first bytes.
#include <cstdint>
#include <functional>
#include <span>

#include "formats/format_catalog.h"

// The whole input, fetched only when a test needs more than its head (a
// structured storage). Without one, a head that is the whole input serves.
using TWholeInput = std::function<std::span<const std::uint8_t>()>;

// `head` is the start of the input (the first read window), `inputSize` the
// size of the whole input. Windows Write and MS Word are valid only once a reader
// for them is registered, so that detection passes on to the next candidate.
bool IsValidInFormat(int format, std::span<const std::uint8_t> head, std::int64_t inputSize,
                     const TWholeInput& whole = {});

// RTF, else Windows Write, else MS Word, else the text coding that fits best.
int DetectFormat(const TFormatCatalog& catalog, std::span<const std::uint8_t> head, std::int64_t inputSize,
                 const TWholeInput& whole = {});

// The header checks alone, whether or not a reader exists.
bool LooksLikeRtf(std::span<const std::uint8_t> head, std::int64_t inputSize);
bool LooksLikeWrite(std::span<const std::uint8_t> head, std::int64_t inputSize);
