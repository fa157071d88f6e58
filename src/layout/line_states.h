#pragma once
// The character format at the start of every line but the first, packed into
// the paragraph's LineStates so that a single line can be laid out again
// without scanning the paragraph from its start.
#include <cstdint>
#include <vector>

#include "model/char_format.h"

inline constexpr std::uint8_t kLineStateEnd = 29;

// The built-in default format with its size in eighths of half-points, as layout keeps it.
TCharFormatingState DefaultLayoutFormat();

// Appends the attributes of `format` (size in eighths) that differ from the
// layout default and returns the record's offset; -1, recording nothing, when
// nothing differs.
std::int32_t RecordLineState(std::vector<std::uint8_t>& states, const TCharFormatingState& format);
// The format of the record at `offset` (-1: the default), size in half-points.
TCharFormatingState LoadLineState(const std::vector<std::uint8_t>& states, std::int32_t offset);
