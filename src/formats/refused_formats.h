#pragma once
// Files that detection would take for text but are not: formats without a reader
// here, told by their signatures, and binary data. Opening one as text shows
// garbage, and saving it over the original destroys it.
#include <cstdint>
#include <span>
#include <string>

// The string-table entry naming the unreadable format that `head` (the start of the
// input) begins with, or 0 when it is none of them.
int RefusedFormatMessage(std::span<const std::uint8_t> head, std::int64_t inputSize);

// NUL bytes in the first 4 KiB, where text (other than UTF-16 with its byte-order
// mark) has none.
bool LooksBinary(std::span<const std::uint8_t> head);

enum class TTextAdmission { Open, OpenReadOnly, Refuse };

// Whether the file `name`, which detection found to be text, may be opened as
// text: a refused format is reported and refused; binary data is opened, read-only,
// only when the user says so (the question starts on No).
TTextAdmission AdmitAsText(const std::string& name, std::span<const std::uint8_t> head, std::int64_t inputSize);
