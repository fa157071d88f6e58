#pragma once
// The few lexical pieces of PDF that the writer produces, appended to a
// buffer. Numbers are formatted without printf or streams: a large document
// writes millions of them.
#include <cstdint>
#include <string>
#include <string_view>

void AppendInt(std::string& out, std::int64_t value);
// At most `decimals` decimals, trailing zeros dropped; never an exponent.
void AppendReal(std::string& out, double value, int decimals = 4);
// value / 2 for a number of half units: "3", "3.5", "-0.5".
void AppendHalves(std::string& out, std::int64_t halves);
// "N 0 R".
void AppendReference(std::string& out, int object);
// A text string as UTF-16BE with its byte-order mark, in hex: <FEFF...>.
void AppendTextString(std::string& out, std::string_view utf8);
// Four hex digits: a two-byte code inside <...>.
void AppendHex4(std::string& out, std::uint32_t code);
