/*
 * Evaluates an arithmetic expression by recursive descent over spans of the text, without building
 * tokens or a tree. Additive, Multiplicative, Power and Postfix each cut their span at their own
 * operators and hand the pieces down; Primary reads a constant, a bracketed expression or a
 * function call, and brackets lead back to Additive. Problems are thrown as EEvaluationError with
 * the span at fault, and EvaluateExpression turns them into a failed result. Spans count from the
 * start of the full text, so error positions need no conversion.
 */
#include "tools/expression_evaluation.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "foundation/ansi_case.h"
#include "foundation/numbers.h"
#include "foundation/string_table.h"
#include "tools/calculator_functions.h"

namespace {

// Deep enough for any expression a person writes; a text nested deeper is refused
// long before the native stack is at risk.
constexpr int kMaxDepth = 256;
// Multiplies like '*'. The cast matters where char is signed, since such a char would never equal
// the int 183.
constexpr char kMiddleDot = static_cast<char>(183);
constexpr std::size_t kMessageTextLimit = 64;
// E is kept at eleven decimals: documents calculated with it must keep their results.
constexpr long double kE = 2.71828182845L;
constexpr long double kPi = 3.141592653589793238462643383279502884L;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsExponentLetter(char c) { return c == 'e' || c == 'E'; }

std::string CutForMessage(std::string_view text) {
    if (text.size() <= kMessageTextLimit) return std::string(text);
    return std::string(text.substr(0, kMessageTextLimit)) + "...";
}

// A value and whether its term was written as a percentage.
struct TTerm {
    long double Value = 0;
    // The value stays unscaled: 10% is held as 10 with this set, and the caller that knows the
    // left operand scales it.
    bool Percent = false;
};

// A later operand written as a percentage is a percentage of what came before it:
// 200 + 10% is 220, 200 * 10% is 4000.
long double OperandValue(const TTerm& operand, long double left) {
    // The left side is the running result: in 100 + 10% + 10% the second percentage is taken of
    // 110, which gives 121.
    return operand.Percent ? left * operand.Value * 0.01L : operand.Value;
}

struct TSpan {
    std::int32_t Begin = 0;
    std::int32_t End = 0;  // exclusive
    bool operator==(const TSpan&) const = default;
    TTextRange Range() const { return {Begin, End - Begin}; }
};

// One evaluator serves one expression: IsText_ and ResultText_ are filled during a run and are not
// reset.
class TEvaluator {
public:
    // The text is viewed, not copied, so it must outlive the evaluator.
    explicit TEvaluator(std::string_view text) : Text_(text) {}

    TTerm EvaluateWhole(bool& isText, std::string& text);

private:
    // Counts the Additive and Postfix calls that are open. Each pair of brackets costs two levels,
    // so 127 nested pairs around a number reach exactly 256 and pass, and 128 fail.
    class TDepthGuard {
    public:
        TDepthGuard(int& depth, TSpan span) : Depth_(depth) {
            // When this throws, the destructor does not run and Depth_ keeps the extra step; the
            // evaluator is given up along with the error.
            if (++Depth_ > kMaxDepth) RaiseEvaluationError(6920, span.Range());
        }
        ~TDepthGuard() { --Depth_; }
        TDepthGuard(const TDepthGuard&) = delete;
        TDepthGuard& operator=(const TDepthGuard&) = delete;

    private:
        int& Depth_;
    };

    char At(std::int32_t i) const { return Text_[static_cast<std::size_t>(i)]; }
    std::string_view TextOf(TSpan s) const {
        return Text_.substr(static_cast<std::size_t>(s.Begin), static_cast<std::size_t>(s.End - s.Begin));
    }
    TSpan TrimmedOrEmpty(TSpan s) const;
    TSpan Trimmed(TSpan s) const;
    bool IsExponentSign(std::int32_t i, TSpan s) const;
    bool IsExponentE(std::int32_t i, TSpan s) const;
    bool IsImplicitProduct(std::int32_t i, TSpan s, char last, bool spaced) const;

    TTerm Additive(TSpan s);
    TTerm Multiplicative(TSpan s);
    TTerm Power(TSpan s);
    TTerm Postfix(TSpan s);
    TTerm Primary(TSpan s);
    long double Function(TSpan identifier, TSpan argument, TSpan whole);
    long double FromNotation(const TCalculatorFunction& f, TSpan argument);
    long double ToNotation(const TCalculatorFunction& f, TSpan argument);
    long double Constant(TSpan s) const;
    static long double Checked(long double value, TSpan s);

    std::string_view Text_;
    TSpan Whole_;
    int Depth_ = 0;
    bool IsText_ = false;
    std::string ResultText_;
};

TTerm TEvaluator::EvaluateWhole(bool& isText, std::string& text) {
    // Whole_ must be set before Additive runs, because Function compares spans with it. It is
    // trimmed since Primary passes a trimmed span, so spaces around a call make no difference.
    Whole_ = Trimmed({0, static_cast<std::int32_t>(Text_.size())});
    const TTerm result = Additive(Whole_);
    isText = IsText_;
    text = ResultText_;
    return result;
}

TSpan TEvaluator::TrimmedOrEmpty(TSpan s) const {
    while (s.Begin < s.End && IsSpace(At(s.Begin))) ++s.Begin;
    while (s.End > s.Begin && IsSpace(At(s.End - 1))) --s.End;
    return s;
}

TSpan TEvaluator::Trimmed(TSpan s) const {
    const TSpan t = TrimmedOrEmpty(s);
    // The error marks the place where an operand was expected: in "2+" the empty term begins at 2,
    // so the error is at 2 with length 0.
    if (t.Begin == t.End) RaiseEvaluationError(6980, {s.Begin, 0});
    return t;
}

// The sign of an exponent: 1.5e-3.
bool TEvaluator::IsExponentSign(std::int32_t i, TSpan s) const {
    // In 1.5e-3 a digit and an e stand before the minus and a digit follows it, so it belongs to
    // the number. In 2e-(3) no digit follows, and the minus subtracts.
    return i - 2 >= s.Begin && IsExponentLetter(At(i - 1)) && IsDigit(At(i - 2)) && i + 1 < s.End &&
           IsDigit(At(i + 1));
}

// An "e" after a digit that starts an exponent rather than a factor (2e3, not 2e).
bool TEvaluator::IsExponentE(std::int32_t i, TSpan s) const {
    // An e that ends the span has no exponent to start, so 2e is 2 times E.
    if (!IsExponentLetter(At(i)) || i + 1 >= s.End) return false;
    const char next = At(i + 1);
    return IsDigit(next) || next == '+' || next == '-';
}

// `last` is the last non-space character before i; `spaced` tells whether spaces lie between.
bool TEvaluator::IsImplicitProduct(std::int32_t i, TSpan s, char last, bool spaced) const {
    const char c = At(i);
    // 2(3) and (2)(3) multiply. A letter before the bracket does not, because it makes a function
    // call.
    if (c == '(' && (IsDigit(last) || last == ')')) return true;
    if (last == ')') return IsLetter(c) || IsDigit(c);
    // 2pi is a product and 2e3 is one number; after a space, as in 2 e, the letter starts a new
    // factor.
    if (IsDigit(last)) return IsLetter(c) && (spaced || !IsExponentE(i, s));
    // Names need a space to be multiplied: pi e. Two numbers with a space between them are not
    // joined to a product, so 1 2 fails in Constant.
    return spaced && IsLetter(last) && (IsLetter(c) || IsDigit(c));
}

// Stops infinity and NaN at the step that produced them, so later steps get finite numbers and the
// error marks the part calculated so far.
long double TEvaluator::Checked(long double value, TSpan s) {
    if (std::isinf(value)) RaiseEvaluationError(6940, s.Range());
    if (std::isnan(value)) RaiseEvaluationError(6960, s.Range());
    return value;
}

// Collects the plus and minus signs outside brackets first, then works through the terms from left
// to right.
TTerm TEvaluator::Additive(TSpan s) {
    TDepthGuard guard(Depth_, s);
    s = Trimmed(s);
    std::vector<std::int32_t> operators;
    // False until the first non-space character, so a leading sign is not an operator. A sign
    // after another operator is one: 2*-3 leaves the factor after * empty and fails, while 2*(-3)
    // gives -6.
    bool content = false;
    int depth = 0;
    for (std::int32_t i = s.Begin; i < s.End; ++i) {
        const char c = At(i);
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (depth == 0 && content && (c == '+' || c == '-') && !IsExponentSign(i, s)) operators.push_back(i);
        if (!IsSpace(c)) content = true;
    }
    const char sign = At(s.Begin);
    const bool signed_ = sign == '+' || sign == '-';
    const TSpan firstSpan{signed_ ? s.Begin + 1 : s.Begin, operators.empty() ? s.End : operators.front()};
    TTerm first = Multiplicative(firstSpan);
    // The sign applies to the whole first term, powers included: -2^2 is -4.
    if (sign == '-') first.Value = -first.Value;
    // Returned as it is, so that a percentage keeps its mark for the caller.
    if (operators.empty()) return first;

    long double total = first.Value;
    for (std::size_t k = 0; k < operators.size(); ++k) {
        const std::int32_t op = operators[k];
        // Two operators in a row leave an empty span here, which Multiplicative refuses.
        const TSpan termSpan{op + 1, k + 1 < operators.size() ? operators[k + 1] : s.End};
        const long double operand = OperandValue(Multiplicative(termSpan), total);
        total = Checked(At(op) == '+' ? total + operand : total - operand, {s.Begin, termSpan.End});
    }
    return {total, false};
}

// Works from left to right, and a product without a sign ranks like a written one: 1/2pi is
// (1/2)*pi. Powers are cut one level below, so 2pi^2 is 2*(pi^2).
TTerm TEvaluator::Multiplicative(TSpan s) {
    s = Trimmed(s);
    struct TFactor {
        char Operator;  // '*' or '/'
        TSpan Span;
    };
    std::vector<TFactor> factors;
    const char lead = At(s.Begin);
    // A leading / or : divides 1 by the first factor, so /4 is 0.25; a leading * is skipped.
    const bool reciprocal = lead == '/' || lead == ':';
    std::int32_t factorBegin = reciprocal || lead == '*' ? s.Begin + 1 : s.Begin;
    char pending = '*';
    bool content = false;
    bool spaced = false;
    char last = 0;
    int depth = 0;
    for (std::int32_t i = factorBegin; i < s.End; ++i) {
        const char c = At(i);
        if (depth == 0 && content) {
            const bool times = c == '*' || c == kMiddleDot;
            if (times || c == '/' || c == ':') {
                factors.push_back({pending, {factorBegin, i}});
                // The operator read here belongs to the next factor; the one just stored took the
                // operator before it.
                pending = times ? '*' : '/';
                factorBegin = i + 1;
            } else if (IsImplicitProduct(i, s, last, spaced)) {
                factors.push_back({pending, {factorBegin, i}});
                pending = '*';
                // There is no operator character to step over, so the next factor starts at c
                // itself.
                factorBegin = i;
            }
        }
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        if (IsSpace(c)) {
            spaced = content;
        } else {
            last = c;
            spaced = false;
            content = true;
        }
    }
    factors.push_back({pending, {factorBegin, s.End}});
    // A single factor passes through with its percent mark, which Additive needs to work out 200 +
    // 10%.
    if (factors.size() == 1 && !reciprocal) return Power(factors.front().Span);

    long double product = 1;
    for (std::size_t k = 0; k < factors.size(); ++k) {
        const TFactor& factor = factors[k];
        const TSpan trimmed = Trimmed(factor.Span);
        const TTerm term = Power(trimmed);
        // The first factor has nothing to be a percentage of, so 10% * 200 is 2000.
        const long double operand = k == 0 ? term.Value : OperandValue(term, product);
        if (factor.Operator == '/' || (k == 0 && reciprocal)) {
            // Tested before dividing, so that a zero divisor gets its own message and span instead
            // of reaching Checked as infinity or NaN.
            if (operand == 0) RaiseEvaluationError(7000, trimmed.Range());
            product = Checked(product / operand, {s.Begin, trimmed.End});
        } else {
            product = Checked(product * operand, {s.Begin, trimmed.End});
        }
    }
    return {product, false};
}

// Powers group from the left: 2^3^2 is (2^3)^2 = 64. A percentage as exponent is taken of the
// base: 4^50% is 4^2 = 16.
TTerm TEvaluator::Power(TSpan s) {
    s = Trimmed(s);
    std::vector<TSpan> operands;
    std::int32_t begin = s.Begin;
    int depth = 0;
    for (std::int32_t i = s.Begin; i < s.End; ++i) {
        const char c = At(i);
        if (c == '(') ++depth;
        else if (c == ')') --depth;
        else if (c == '^' && depth == 0) {
            operands.push_back({begin, i});
            begin = i + 1;
        }
    }
    operands.push_back({begin, s.End});
    if (operands.size() == 1) return Postfix(s);

    long double base = Postfix(operands.front()).Value;
    for (std::size_t k = 1; k < operands.size(); ++k) {
        const long double exponent = OperandValue(Postfix(operands[k]), base);
        const TSpan baseSpan{s.Begin, operands[k].Begin - 1};
        // A negative base comes from brackets, for instance, as a leading minus is taken off in
        // Additive. Other broken exponents, as in (-8)^1.5, reach pow, and Checked reports its
        // NaN.
        if (base < 0 && std::fabs(exponent) < 1) RaiseRangeError("[0, +~)", base, TrimmedOrEmpty(baseSpan).Range());
        base = Checked(std::pow(base, exponent), {s.Begin, operands[k].End});
    }
    return {base, false};
}

// Takes the marks off from the end, one call for each, so 3!! is (3!)! = 720. The guard is needed
// here too, since a long row of marks recurses without passing through Additive.
TTerm TEvaluator::Postfix(TSpan s) {
    TDepthGuard guard(Depth_, s);
    s = Trimmed(s);
    const char last = At(s.End - 1);
    if (last == '%') return {Postfix({s.Begin, s.End - 1}).Value, true};
    if (last != '!') return Primary(s);

    const TSpan argument = Trimmed({s.Begin, s.End - 1});
    const long double n = Postfix(argument).Value;
    if (n != std::trunc(n)) RaiseNotIntegerError(n, argument.Range());
    // Bounds the loop and keeps the cast to int within range.
    if (n < 0 || n > 1000) RaiseRangeError("[0, 1000]", n, argument.Range());
    long double factorial = 1;
    for (int k = 2; k <= static_cast<int>(n); ++k) factorial *= k;
    // Where long double is no wider than double, 171! already overflows and is reported here.
    return {Checked(factorial, s), false};
}

// Brackets and calls give a plain number, without the percent mark: 200 + (10%) is 210.
TTerm TEvaluator::Primary(TSpan s) {
    s = Trimmed(s);
    const std::string_view text = TextOf(s);
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos) return {Constant(s), false};

    // The error is a position just behind the span, where the closing bracket was expected.
    if (At(s.End - 1) != ')') RaiseEvaluationError(7020, {s.End, 0});
    const std::int32_t openPos = s.Begin + static_cast<std::int32_t>(open);
    const TSpan identifier = TrimmedOrEmpty({s.Begin, openPos});
    const TSpan argument{openPos + 1, s.End - 1};
    if (identifier.Begin == identifier.End) return {Additive(argument).Value, false};
    return {Function(identifier, argument, s), false};
}

long double TEvaluator::Function(TSpan identifier, TSpan argument, TSpan whole) {
    const std::optional<TCalculatorFunction> f = FindCalculatorFunction(TextOf(identifier));
    if (!f) throw EEvaluationError(FmtStr(7100, CutForMessage(TextOf(identifier))), identifier.Range());
    switch (f->Kind) {
        case TFunctionKind::Math: {
            const long double x = Additive(argument).Value;
            return Checked(ApplyMathFunction(f->Number, x, TrimmedOrEmpty(argument).Range()), whole);
        }
        case TFunctionKind::Factor:
            return Checked(Additive(argument).Value * f->Factor, whole);
        case TFunctionKind::FromNotation:
            return FromNotation(*f, argument);
        case TFunctionKind::ToNotation:
            // Their result is a text, which no operation can take.
            if (!(whole == Whole_)) throw EEvaluationError(FmtStr(7240, f->Identifier), identifier.Range());
            // Reached only when the call is the entire expression. In -DecToHex(5) or
            // (DecToHex(5)) its span is shorter than Whole_, and it is refused.
            return ToNotation(*f, argument);
    }
    return 0;
}

// Takes off the marks of a notation: 101b, 17o, $FF, 0xFF and FFh lose theirs. A final B stays on
// a hexadecimal number, where it is a digit.
std::string_view WithoutAffixes(std::string_view constant, TNotation notation) {
    auto endsWith = [&](char upper) {
        // The empty test comes first because back() needs a character: "$" is empty once its
        // prefix is gone.
        return !constant.empty() && AnsiUpperChar(static_cast<std::uint8_t>(constant.back())) == upper;
    };
    switch (notation) {
        case TNotation::Binary:
            if (endsWith('B')) constant.remove_suffix(1);
            break;
        case TNotation::Octal:
            if (endsWith('O')) constant.remove_suffix(1);
            break;
        case TNotation::Hexadecimal:
            if (constant.starts_with('$')) constant.remove_prefix(1);
            else if (constant.starts_with("0x") || constant.starts_with("0X")) constant.remove_prefix(2);
            if (endsWith('H')) constant.remove_suffix(1);
            break;
        case TNotation::Roman:
            break;
    }
    return constant;
}

int NotationNameId(TNotation notation) {
    switch (notation) {
        case TNotation::Binary: return 7160;
        case TNotation::Octal: return 7180;
        case TNotation::Hexadecimal: return 7200;
        case TNotation::Roman: return 7220;
    }
    return 7160;
}

// The argument is read as raw characters, not evaluated, so it cannot hold a calculation.
long double TEvaluator::FromNotation(const TCalculatorFunction& f, TSpan argument) {
    const TSpan trimmed = TrimmedOrEmpty(argument);
    const std::string_view constant = WithoutAffixes(TextOf(trimmed), f.Notation);
    try {
        switch (f.Notation) {
            case TNotation::Binary: return ParseBinary(constant);
            case TNotation::Octal: return ParseOctal(constant);
            case TNotation::Hexadecimal: return ParseHex(constant);
            case TNotation::Roman: return ParseRoman(constant);
        }
    } catch (const EGeneralError&) {
    }
    // Replaces the parser's own error; the message shows the argument as written, affixes
    // included.
    throw EEvaluationError(FmtStr(7140, CutForMessage(TextOf(trimmed)), GetStr(NotationNameId(f.Notation))),
                           trimmed.Range());
}

// Returns the number and leaves its written form in ResultText_, so the final result carries both.
long double TEvaluator::ToNotation(const TCalculatorFunction& f, TSpan argument) {
    const TTextRange where = TrimmedOrEmpty(argument).Range();
    const long double x = Additive(argument).Value;
    const bool integer = x == std::trunc(x);
    if (f.Notation == TNotation::Roman) {
        if (!integer || x < 1) throw EEvaluationError(FmtStr(7080, static_cast<double>(x)), where);
        if (x > 10000000) RaiseRangeError("[1, 10000000]", x, where);
        ResultText_ = FormatRoman(static_cast<std::int32_t>(x));
    } else {
        if (!integer) RaiseNotIntegerError(x, where);
        // Must come before the cast, as converting a value outside the range of int32 is
        // undefined.
        if (x < -2147483648.0L || x > 2147483647.0L) RaiseRangeError("[-2147483648, 2147483647]", x, where);
        const auto n = static_cast<std::int32_t>(x);
        ResultText_ = f.Notation == TNotation::Binary ? FormatBinary(n)
                      : f.Notation == TNotation::Octal ? FormatOctal(n)
                                                        : FormatHex(n);
    }
    IsText_ = true;
    return x;
}

// Digits with "." or "," as the decimal separator and an optional exponent; nothing else.
std::optional<long double> ParseNumber(std::string_view text) {
    // Rebuilt with "." because from_chars takes no comma: 1,5 becomes 1.5.
    std::string normal;
    std::size_t i = 0;
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) normal += text[i];
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        normal += '.';
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) normal += text[i];
    }
    // Digits on one side are enough: 5. and .5 pass, a lone "." does not.
    if (digits == 0) return std::nullopt;
    if (i < text.size() && IsExponentLetter(text[i])) {
        normal += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normal += text[i++];
        std::size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits) normal += text[i];
        if (exponentDigits == 0) return std::nullopt;
    }
    // Refuses leftovers: in 1,234.5 reading stops at the second separator.
    if (i != text.size()) return std::nullopt;
    long double value = 0;
    const auto [end, error] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
    // 1e99999 becomes infinity, so Checked in Constant raises the error for it.
    if (error == std::errc::result_out_of_range) return HUGE_VALL;
    if (error != std::errc() || end != normal.data() + normal.size()) return std::nullopt;
    return value;
}

long double TEvaluator::Constant(TSpan s) const {
    const std::string_view text = TextOf(s);
    if (SameTextAnsi(text, "Pi")) return kPi;
    if (SameTextAnsi(text, "E")) return kE;
    if (const std::optional<long double> number = ParseNumber(text)) return Checked(*number, s);
    throw EEvaluationError(FmtStr(7120, CutForMessage(text)), s.Range());
}

}  // namespace

// Only EEvaluationError becomes a failed result; other exceptions pass to the caller. On failure
// Value stays 0 and IsText false, as both are written only after a complete evaluation.
TExpressionEvaluationResult EvaluateExpression(std::string_view text) {
    TExpressionEvaluationResult result;
    try {
        TEvaluator evaluator(text);
        result.Value = evaluator.EvaluateWhole(result.IsText, result.Text).Value;
        result.Success = true;
    } catch (const EEvaluationError& error) {
        result.ErrorPos = error.Where.Pos;
        result.ErrorLength = error.Where.Length;
        result.ErrorMessage = error.what();
    }
    return result;
}
