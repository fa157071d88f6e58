#pragma once
// The program's general error type and the uniform texts of its checked errors.
#include <cstdint>
#include <stdexcept>
#include <string>

// Every failure the program raises carries its message in this one type;
// callers that can act on it catch it, everything else reaches the handler of the phase.
class EGeneralError : public std::runtime_error {
public:
    explicit EGeneralError(const std::string& message) : std::runtime_error(message) {}
};

// Raised when memory runs out; its text is fetched once at start-up so that
// reporting it needs no allocation.
class EOutOfMemory : public EGeneralError {
public:
    EOutOfMemory();
};

// Sets the text of EOutOfMemory (string 200 once the string table is loaded).
void SetOutOfMemoryText(const char* text);
const char* OutOfMemoryText();

// "<item> index is out of bounds (<item> invalid index: <index>, <item> count: <count>) - <class>.<property>"
std::string IndexErrorText(const std::string& item, std::int64_t index, std::int64_t count,
                           const std::string& className, const std::string& property);
[[noreturn]] void RaiseIndexError(const std::string& item, std::int64_t index, std::int64_t count,
                                  const std::string& className, const std::string& property);

// Checks `index` against 0..count-1 before any access to an indexed list.
inline void CheckIndex(std::int64_t index, std::int64_t count, const char* item,
                       const char* className, const char* property) {
    if (index < 0 || index >= count) RaiseIndexError(item, index, count, className, property);
}

inline constexpr const char* kInvalidIntegerConstant = "Invalid integer constant";
[[noreturn]] void RaiseInvalidInteger();
