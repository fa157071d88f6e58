#pragma once
// A formatter for texts from the resources: they are data, so they never reach
// printf. Arguments are checked against the conversions they fill at run time,
// and only strings, integers and floating-point values can be passed at all.
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class TFormatArg {
public:
    enum class TKind { String, Integer, Float };

    TFormatArg(std::string_view s) : Kind_(TKind::String), String_(s) {}
    TFormatArg(const std::string& s) : Kind_(TKind::String), String_(s) {}
    TFormatArg(const char* s) : Kind_(TKind::String), String_(s ? s : "") {}
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    TFormatArg(T value) : Kind_(TKind::Integer), Integer_(static_cast<std::int64_t>(value)) {}
    template <std::floating_point T>
    TFormatArg(T value) : Kind_(TKind::Float), Float_(static_cast<double>(value)) {}

    TKind Kind() const { return Kind_; }
    std::string_view String() const { return String_; }
    std::int64_t Integer() const { return Integer_; }
    double Float() const { return Float_; }

private:
    TKind Kind_;
    std::string_view String_;
    std::int64_t Integer_ = 0;
    double Float_ = 0;
};

// Fills %s (string), %d (integer), %f (floating point, two decimals), %g (floating
// point, shortest of fixed and scientific to 15 significant digits) in order and
// turns %% into %. Any other conversion, a missing argument or an argument of the
// wrong kind raises EGeneralError; surplus arguments are ignored.
std::string FormatResourceText(std::string_view format, std::span<const TFormatArg> args);
