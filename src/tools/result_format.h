#pragma once
// How the calculator writes a value into the text.
#include <string>

struct TResultFormat {
    int DigitsBeforePoint = 10;  // 1..18
    int DigitsAfterPoint = 6;    // 1..18
    char DecimalSeparator = '.';
};

// Fixed notation without trailing zeros below 10^DigitsBeforePoint; scientific
// notation above it ("1.000000E+012": one digit, the decimals, at least three exponent digits).
std::string FormatResult(long double value, const TResultFormat& format);
