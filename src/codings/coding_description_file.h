#pragma once
// Reading "Codings.acc": an ini file whose values are raw bytes (its tables hold
// every byte value, backslashes and quotes included), so no value is unescaped,
// unquoted or trimmed.
#include <string>
#include <string_view>
#include <vector>

#include "codings/coding.h"

struct TDescribedCoding {
    TCoding Coding;
    std::string DefaultExtension;
};

class TCodingDescriptionFile {
public:
    explicit TCodingDescriptionFile(std::string_view bytes);

    // The value of `key` in `section` (both matched ignoring ASCII case), or `defaultValue`.
    std::string Value(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const;
    int IntegerValue(std::string_view section, std::string_view key, int defaultValue) const;

    // The ANSI coding's weights, and the codings of sections Coding1..CodingN in
    // order, sections without a name skipped.
    TByteTable AnsiWeights() const;
    std::vector<TDescribedCoding> Codings() const;

private:
    struct TValue {
        std::string Section, Key, Value;
    };
    TDescribedCoding ReadCoding(const std::string& section) const;

    std::vector<TValue> Values_;
};
