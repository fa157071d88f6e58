// Writes the shipped coding description files from ICU's converters:
//   codings_generator ANSI_CODE_PAGE OUTPUT.acc
// Each coding's tables cover bytes 128..255 (every coding here shares ASCII below
// that), and its probability sequence lists the coding's bytes of the letters of
// the languages written in it, most frequent first.
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {
struct TCodingSource {
    const char* Converter;
    const char* Name;
    const char* FilterName;
};

struct TDescription {
    const char* AnsiConverter;
    const char* Letters;  // UTF-8, most frequent first
    std::vector<TCodingSource> Codings;
};

const TDescription kWestern{
    "windows-1252",
    "etaoinsrhldcumfpgwybvkxjqz\u00e9\u00e0\u00e8\u00fc\u00f6\u00e4\u00e7\u00f1\u00ea\u00e2\u00f4"
    "\u00ee\u00fb\u00df\u00ed\u00f3\u00e1\u00fa\u00e3\u00f5\u00eb\u00ef\u00e5\u00f8\u00e6\u00f9\u00ec\u00f2"
    "ETAOINSRHLDCUMFPGWYBVKXJQZ\u00c9\u00c0\u00c8\u00dc\u00d6\u00c4\u00c7\u00d1\u00ca\u00c5\u00d8\u00c6",
    {{"ibm-850", "DOS Latin 1 (850)", "DOS Latin 1 Text Files (*.txt)"},
     {"ibm-437", "DOS United States (437)", "DOS United States Text Files (*.txt)"},
     {"ISO-8859-15", "ISO Latin 9 (8859-15)", "ISO Latin 9 Text Files (*.txt)"},
     {"macintosh", "Mac Roman", "Mac Roman Text Files (*.txt)"}}};

const TDescription kCyrillic{
    "windows-1251",
    "\u043e\u0435\u0430\u0438\u043d\u0442\u0441\u0440\u0432\u043b\u043a\u043c\u0434\u043f\u0443\u044f"
    "\u044b\u044c\u0433\u0437\u0431\u0447\u0439\u0445\u0436\u0448\u044e\u0446\u0449\u044d\u0444\u044a"
    "\u0451\u0456\u0457\u0454\u0491"
    "\u041e\u0415\u0410\u0418\u041d\u0422\u0421\u0420\u0412\u041b\u041a\u041c\u0414\u041f\u0423\u042f"
    "\u0413\u0417\u0411\u0427\u0425\u0416\u0428\u042e\u0426\u0429\u042d\u0424",
    {{"KOI8-R", "KOI8-R", "KOI8-R Text Files (*.txt)"},
     {"KOI8-U", "KOI8-U", "KOI8-U Text Files (*.txt)"},
     {"ibm-866", "DOS Cyrillic (866)", "DOS Cyrillic Text Files (*.txt)"},
     {"ISO-8859-5", "ISO Cyrillic (8859-5)", "ISO Cyrillic Text Files (*.txt)"},
     {"x-mac-cyrillic", "Mac Cyrillic", "Mac Cyrillic Text Files (*.txt)"}}};

struct TConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using TConverter = std::unique_ptr<UConverter, TConverterCloser>;

TConverter Open(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    TConverter converter(ucnv_open(name, &status));
    if (U_FAILURE(status)) throw std::runtime_error(std::string("no converter ") + name);
    return converter;
}

// The character of one byte, or 0 when the code page has none.
UChar32 DecodeByte(UConverter* converter, unsigned char byte) {
    UErrorCode status = U_ZERO_ERROR;
    UChar out[4];
    char in = static_cast<char>(byte);
    ucnv_reset(converter);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    int32_t n = ucnv_toUChars(converter, out, 4, &in, 1, &status);
    return U_SUCCESS(status) && n == 1 ? out[0] : 0;
}

// The byte of one character, or -1 when the code page has none.
int EncodeChar(UConverter* converter, UChar32 ch) {
    UErrorCode status = U_ZERO_ERROR;
    UChar in[2];
    int32_t length = 0;
    U16_APPEND_UNSAFE(in, length, ch);
    char out[4];
    ucnv_reset(converter);
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    int32_t n = ucnv_fromUChars(converter, out, 4, in, length, &status);
    return U_SUCCESS(status) && n == 1 ? static_cast<unsigned char>(out[0]) : -1;
}

// Images of bytes 128..255; '?' for a character the target lacks, 1 (below 32:
// "leave the byte as it is") for a byte that is a control character.
std::string TableString(UConverter* from, UConverter* to) {
    std::string images;
    for (int b = 128; b < 256; ++b) {
        UChar32 ch = DecodeByte(from, static_cast<unsigned char>(b));
        int image = ch == 0 ? '?' : EncodeChar(to, ch);
        if (ch != 0 && ch < 0xA0 && ch >= 0x80) image = 1;
        images += static_cast<char>(image < 0 ? '?' : image < 32 ? 1 : image);
    }
    return images;
}

std::u32string Utf32(const char* utf8) {
    std::u32string out;
    UErrorCode status = U_ZERO_ERROR;
    UChar buffer[512];
    int32_t length = 0;
    u_strFromUTF8(buffer, 512, &length, utf8, -1, &status);
    for (int32_t i = 0; i < length;) {
        UChar32 ch;
        U16_NEXT(buffer, i, length, ch);
        out += static_cast<char32_t>(ch);
    }
    return out;
}

// Stands where a coding lacks a letter, so that every coding's sequence has the
// same length and a letter they share weighs the same in all of them; no text
// holds this byte.
constexpr char kPlaceholder = 1;

std::string ProbabilitySequence(UConverter* converter, const std::u32string& letters) {
    std::string sequence;
    for (char32_t ch : letters) {
        int byte = EncodeChar(converter, static_cast<UChar32>(ch));
        sequence += static_cast<char>(byte >= 32 ? byte : kPlaceholder);
    }
    return sequence;
}

std::string Describe(const TDescription& d) {
    TConverter ansi = Open(d.AnsiConverter);
    std::u32string letters = Utf32(d.Letters);
    std::string out = "; Text codings for the ANSI code page " + std::string(d.AnsiConverter) +
                      ", written by codings_generator.\r\n[Header]\r\nCodingCount=" +
                      std::to_string(d.Codings.size()) + "\r\nANSI_ProbabilitySequence=" +
                      ProbabilitySequence(ansi.get(), letters) + "\r\n";
    for (std::size_t i = 0; i < d.Codings.size(); ++i) {
        const TCodingSource& c = d.Codings[i];
        TConverter coding = Open(c.Converter);
        out += "\r\n[Coding" + std::to_string(i + 1) + "]\r\nCodingName=" + c.Name +
               "\r\nOpenSaveFilterName=" + c.FilterName + "\r\nOpenSaveFilter=*.txt\r\nDefaultExtension=txt" +
               "\r\nToAnsi_TransformationTable=" + TableString(coding.get(), ansi.get()) +
               "\r\nFromAnsi_TransformationTable=" + TableString(ansi.get(), coding.get()) +
               "\r\nProbabilitySequence=" + ProbabilitySequence(coding.get(), letters) + "\r\n";
    }
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: codings_generator 1252|1251 OUTPUT.acc\n";
        return 2;
    }
    std::string codePage = argv[1];
    if (codePage != "1252" && codePage != "1251") {
        std::cerr << "codings_generator: no codings for code page " << codePage << "\n";
        return 2;
    }
    try {
        std::ofstream out(argv[2], std::ios::binary);
        out << Describe(codePage == "1252" ? kWestern : kCyrillic);
        return out ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "codings_generator: " << e.what() << "\n";
        return 1;
    }
}
