/*
 * Holds the text for running out of memory and builds the messages of the checked errors, which
 * are thrown as EGeneralError.
 */
#include "foundation/errors.h"

namespace {
const char* gOutOfMemoryText = "Out Of Memory";
}

EOutOfMemory::EOutOfMemory() : EGeneralError(gOutOfMemoryText) {}

// Only the pointer is kept, so the text must stay valid for as long as errors may be raised.
void SetOutOfMemoryText(const char* text) { gOutOfMemoryText = text; }
const char* OutOfMemoryText() { return gOutOfMemoryText; }

std::string IndexErrorText(const std::string& item, std::int64_t index, std::int64_t count,
                           const std::string& className, const std::string& property) {
    // With an empty class name the message ends in the property alone, without a dot.
    std::string where = className.empty() ? property : className + "." + property;
    return item + " index is out of bounds (" + item + " invalid index: " + std::to_string(index) +
           ", " + item + " count: " + std::to_string(count) + ") - " + where;
}

void RaiseIndexError(const std::string& item, std::int64_t index, std::int64_t count,
                     const std::string& className, const std::string& property) {
    throw EGeneralError(IndexErrorText(item, index, count, className, property));
}

void RaiseInvalidInteger() { throw EGeneralError(kInvalidIntegerConstant); }
