/*
 * Expands a format text in one pass from left to right, copying plain characters and replacing
 * each conversion with the next argument. KindOf maps the conversion letter to the kind it needs,
 * FormatResourceText compares that with the argument, and only then does AppendArg write it. A
 * mismatch throws, so the caller never receives a partly filled text.
 */
#include "foundation/text_format.h"

#include "foundation/errors.h"

#include <charconv>

namespace {

[[noreturn]] void RaiseFormatError(std::string_view format, const char* what) {
    throw EGeneralError("Format '" + std::string(format) + "' " + what);
}

TFormatArg::TKind KindOf(char conversion, std::string_view format) {
    switch (conversion) {
        case 's': return TFormatArg::TKind::String;
        case 'd': return TFormatArg::TKind::Integer;
        case 'f':
        case 'g': return TFormatArg::TKind::Float;
        default: RaiseFormatError(format, "invalid or incompatible with argument");
    }
}

void AppendFixed2(std::string& out, double value) {
    char buffer[400];  // room for the largest double in fixed notation
    // to_chars ignores the locale, so the decimal separator is a point everywhere: 2.5 gives
    // "2.50".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    out.append(buffer, result.ptr);
}

// Fixed or scientific, whichever is shorter, to 15 significant digits: a
// value quoted back to the user (an argument out of range) reads as typed.
void AppendGeneral(std::string& out, double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    out.append(buffer, result.ptr);
}

// The letter is needed because 'f' and 'g' share the Float kind, which alone cannot tell them
// apart.
void AppendArg(std::string& out, const TFormatArg& arg, char conversion) {
    switch (arg.Kind()) {
        case TFormatArg::TKind::String: out += arg.String(); break;
        case TFormatArg::TKind::Integer: out += std::to_string(arg.Integer()); break;
        case TFormatArg::TKind::Float:
            if (conversion == 'g') AppendGeneral(out, arg.Float());
            else AppendFixed2(out, arg.Float());
            break;
    }
}

}  // namespace

std::string FormatResourceText(std::string_view format, std::span<const TFormatArg> args) {
    std::string out;
    out.reserve(format.size());
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        // Steps onto the conversion letter. A '%' at the very end has none, and reading on would
        // pass the end of the view.
        if (++i == format.size()) RaiseFormatError(format, "invalid or incompatible with argument");
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        const TFormatArg::TKind wanted = KindOf(format[i], format);
        // Has to precede the kind check, because args[next] does not exist once the arguments are
        // used up.
        if (next == args.size()) RaiseFormatError(format, "has no argument for a conversion");
        if (args[next].Kind() != wanted) RaiseFormatError(format, "invalid or incompatible with argument");
        AppendArg(out, args[next++], format[i]);
    }
    return out;
}
