#pragma once
// Text files here are mostly UTF-8, and no single-byte coding's weights can tell
// that apart; a valid multi-byte sequence can.
#include <cstddef>
#include <cstdint>

// True when the bytes are valid UTF-8 holding at least one multi-byte sequence.
// A sequence cut off by the end of the bytes is allowed, since detection sees only
// the first window of a file.
bool LooksLikeUtf8(const std::uint8_t* bytes, std::size_t length);
