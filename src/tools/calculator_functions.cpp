/*
 * Holds the calculator's function table and computes the functions that need more than a table
 * entry. A function is found by name while an expression is read, or by its number, which is its
 * place in the table counted from 1. Its kind then decides what applies: factor entries carry a
 * multiplier, notation entries a notation, and math entries are computed by ApplyMathFunction from
 * their number. The numbers in the table and in the switch must therefore stay in step.
 */
#include "tools/calculator_functions.h"

#include <array>
#include <cmath>

#include "foundation/ansi_case.h"

namespace {

using K = TFunctionKind;
using N = TNotation;

constexpr TCalculatorFunction Math(int n, std::string_view id) { return {n, id, K::Math}; }
constexpr TCalculatorFunction Factor(int n, std::string_view id, long double factor) {
    return {n, id, K::Factor, factor};
}
// The 0 fills the factor's place so that the notation lands in the field after it.
constexpr TCalculatorFunction From(int n, std::string_view id, N notation) {
    return {n, id, K::FromNotation, 0, notation};
}
constexpr TCalculatorFunction To(int n, std::string_view id, N notation) {
    return {n, id, K::ToNotation, 0, notation};
}

// Several factors are deliberately not the exact ones (FootToMetre, KmToYard):
// documents calculated with them must keep giving the same results.
constexpr std::array<TCalculatorFunction, kCalculatorFunctionCount> kFunctions = {{
    Math(1, "cos"), Math(2, "sin"), Math(3, "tan"), Math(4, "tg"), Math(5, "cotan"), Math(6, "ctg"),
    Math(7, "arccos"), Math(8, "arcsin"), Math(9, "arctan"), Math(10, "arctg"), Math(11, "cosh"),
    Math(12, "sinh"), Math(13, "tanh"), Math(14, "tgh"), Math(15, "arccosh"), Math(16, "arcsinh"),
    Math(17, "arctanh"), Math(18, "arctgh"), Math(19, "ln"), Math(20, "lg"), Math(21, "logb"),
    Math(22, "exp"), Math(23, "sqrt"), Math(24, "abs"), Math(25, "trunc"), Math(26, "round"),
    Math(27, "frac"), Math(28, "DegToRad"), Math(29, "RadToDeg"),
    From(30, "BinToDec", N::Binary), From(31, "OctToDec", N::Octal), From(32, "HexToDec", N::Hexadecimal),
    From(33, "RomanToArabic", N::Roman),
    To(34, "DecToBin", N::Binary), To(35, "DecToOct", N::Octal), To(36, "DecToHex", N::Hexadecimal),
    To(37, "ArabicToRoman", N::Roman),
    Factor(38, "CmToInch", 1 / 2.54L), Factor(39, "CmToFoot", 1 / 30.48L), Factor(40, "CmToYard", 1 / 91.44L),
    Factor(41, "CmToMetre", 0.01L), Factor(42, "InchToCm", 2.54L), Factor(43, "InchToFoot", 1 / 12.0L),
    Factor(44, "InchToYard", 1 / 36.0L), Factor(45, "InchToMetre", 0.0254L), Factor(46, "FootToCm", 30.48L),
    Factor(47, "FootToInch", 12), Factor(48, "FootToYard", 1 / 3.0L), Factor(49, "FootToMetre", 1 / 3.28L),
    Factor(50, "YardToCm", 91.44L), Factor(51, "YardToInch", 36), Factor(52, "YardToFoot", 3),
    Factor(53, "YardToMetre", 0.9144L), Factor(54, "YardToKm", 0.0009144L), Factor(55, "YardToMile", 1 / 1760.0L),
    Factor(56, "MetreToCm", 100), Factor(57, "MetreToInch", 39.37L), Factor(58, "MetreToFoot", 1 / 0.3048L),
    Factor(59, "MetreToYard", 1 / 0.9144L), Factor(60, "MetreToKm", 0.001L), Factor(61, "MetreToMile", 1 / 1609.34L),
    Factor(62, "KmToYard", 1094), Factor(63, "KmToMetre", 1000), Factor(64, "KmToMile", 1 / 1.60934L),
    Factor(65, "MileToYard", 1760), Factor(66, "MileToMetre", 1609.34L), Factor(67, "MileToKm", 1.60934L),
    Factor(68, "GramToOunce", 1 / 28.3495L), Factor(69, "GramToPound", 1 / 453.592L),
    Factor(70, "GramToKg", 0.001L), Factor(71, "OunceToGram", 28.3495L), Factor(72, "OunceToPound", 0.0625L),
    Factor(73, "OunceToKg", 0.0283495L), Factor(74, "PoundToGram", 453.592L), Factor(75, "PoundToOunce", 16),
    Factor(76, "PoundToKg", 0.453592L), Factor(77, "PoundToTonne", 0.000453592L), Factor(78, "KgToGram", 1000),
    Factor(79, "KgToOunce", 1000 / 28.3495L), Factor(80, "KgToPound", 1 / 0.453592L),
    Factor(81, "KgToTonne", 0.001L), Factor(82, "TonneToPound", 1 / 0.000453592L), Factor(83, "TonneToKg", 1000),
    Factor(84, "PintToLitre", 0.568261L), Factor(85, "PintToGallon", 0.125L), Factor(86, "LitreToPint", 1 / 0.568261L),
    Factor(87, "LitreToGallon", 1 / 4.54609L), Factor(88, "GallonToPint", 8), Factor(89, "GallonToLitre", 4.54609L),
    Math(90, "FahrToCels"), Math(91, "CelsToFahr"),
    Factor(92, "AcreToHect", 0.404687L), Factor(93, "HectToAcre", 1 / 0.404687L),
}};

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// The caller makes the test and passes the range as text for the message, so a changed limit has
// to be changed in both places.
void Require(bool inDomain, const char* range, long double x, TTextRange argument) {
    if (!inDomain) RaiseRangeError(range, x, argument);
}

constexpr const char* kAllButZero = "(-~, 0)U(0, +~)";
constexpr const char* kMinusOneToOne = "[-1, 1]";
constexpr const char* kPositive = "(0, +~)";
constexpr const char* kInt32Range = "[-2147483648, 2147483647]";

// The test is on the value before rounding, with both ends allowed: 2147483647 passes,
// 2147483647.5 is refused although truncating it would fit. NaN is refused as well, since its
// comparisons are false.
void RequireInt32(long double x, TTextRange argument) {
    Require(x >= -2147483648.0L && x <= 2147483647.0L, kInt32Range, x, argument);
}

}  // namespace

// Searches the table in order and returns a copy of the first match; an unknown name gives an
// empty optional, not an error.
std::optional<TCalculatorFunction> FindCalculatorFunction(std::string_view identifier) {
    for (const TCalculatorFunction& f : kFunctions)
        if (SameTextAnsi(f.Identifier, identifier)) return f;
    return std::nullopt;
}

// Numbers start at 1, so the check and the lookup both use number - 1. The reference points into
// the constant table and stays valid for the whole run.
const TCalculatorFunction& CalculatorFunction(int number) {
    CheckIndex(number - 1, kCalculatorFunctionCount, "Function", "TCalculatorFunctions", "CalculatorFunction");
    return kFunctions[static_cast<std::size_t>(number - 1)];
}

// Takes only the numbers of math entries, 1 to 29, 90 and 91; callers have to look at the kind
// first. Angles are in radians. Names with the same meaning share a case, as tan and tg do. Each
// domain test stands before its computation, and the argument's text range goes along so that the
// error can point at it.
long double ApplyMathFunction(int number, long double x, TTextRange argument) {
    switch (number) {
        case 1: return std::cos(x);
        case 2: return std::sin(x);
        case 3: case 4: return std::tan(x);
        // The cotangent is computed as a reciprocal, so 0, where the tangent is 0, is refused
        // before the division.
        case 5: case 6: Require(x != 0, kAllButZero, x, argument); return 1 / std::tan(x);
        case 7: Require(std::fabs(x) <= 1, kMinusOneToOne, x, argument); return std::acos(x);
        case 8: Require(std::fabs(x) <= 1, kMinusOneToOne, x, argument); return std::asin(x);
        // With a second argument of 1 this equals the plain arctangent, between -pi/2 and pi/2.
        case 9: case 10: return std::atan2(x, 1.0L);
        case 11: return std::cosh(x);
        case 12: return std::sinh(x);
        case 13: case 14: return std::tanh(x);
        case 15: Require(x >= 1, "[1, +~)", x, argument); return std::acosh(x);
        case 16: return std::asinh(x);
        case 17: case 18: Require(std::fabs(x) <= 1, kMinusOneToOne, x, argument); return std::atanh(x);
        case 19: Require(x > 0, kPositive, x, argument); return std::log(x);
        case 20: Require(x > 0, kPositive, x, argument); return std::log10(x);
        // The logarithm to base 2: 8 gives 3, while case 20 works to base 10 and gives 3 for 1000.
        case 21: Require(x > 0, kPositive, x, argument); return std::log2(x);
        case 22: return std::exp(x);
        case 23: Require(x >= 0, "[0, +~)", x, argument); return std::sqrt(x);
        case 24: return std::fabs(x);
        // Cuts towards zero, so -2.7 gives -2, not -3.
        case 25: RequireInt32(x, argument); return std::trunc(x);
        // So 2.5 gives 2 and 3.5 gives 4.
        case 26: RequireInt32(x, argument); return std::nearbyint(x);  // the default mode rounds halves to even
        // The fraction keeps the sign of the argument: -2.75 gives -0.75. No 32-bit limit applies
        // here.
        case 27: return x - std::trunc(x);
        case 28: return x * kPi / 180;
        case 29: return x * 180 / kPi;
        // The offset comes off before scaling: 212 gives 180 * 5 / 9 = 100. The next case goes the
        // other way, 100 * 1.8 + 32 = 212.
        case 90: return (x - 32) * 5 / 9;
        case 91: return x * 1.8L + 32;
        // Factor and notation numbers end up here too, for example 38, because their work is
        // described by the table entry.
        default: throw EGeneralError("Function " + std::to_string(number) + " is no math function - ApplyMathFunction");
    }
}
