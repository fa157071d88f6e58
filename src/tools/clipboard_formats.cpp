/*
 * Translates between the MIME types that data on the clipboard are named by and the program's
 * format numbers, with one table read in both directions. Several types can lead to one format, so
 * a format gives back a list, and the table's order decides which type a reader tries first.
 */
#include "tools/clipboard_formats.h"

#include <array>

#include "foundation/string_table.h"

namespace {

struct TMimeFormat {
    const char* Mime;
    TClipboardFormat Format;
};

// In each format's order of preference.
constexpr std::array<TMimeFormat, 11> kMimeFormats{{
    {kMimeRichText, cfRichText},
    {kMimeRichTextAlias, cfRichText},
    {"text/richtext", cfRichText},
    {kMimeUtf8Text, cfUnicodeText},
    {"UTF8_STRING", cfUnicodeText},
    {"text/plain", cfText},
    {kMimePng, cfBitmap},
    {kMimeEmf, cfEnhMetafile},
    {kMimeWmf, cfEnhMetafile},
    {kMimeRectangular, cfRectangular},
    {kMimeNotWholeWords, cfNotWholeWords},
}};

constexpr int kStrFormatNames = 3340;  // "Plain Text" .. "Bitmap"

}  // namespace

TClipboardFormat FormatOfMime(const std::string& mime) {
    for (const TMimeFormat& known : kMimeFormats)
        if (mime == known.Mime) return known.Format;
    return cfNone;
}

std::vector<std::string> MimesOfFormat(TClipboardFormat format) {
    std::vector<std::string> mimes;
    for (const TMimeFormat& known : kMimeFormats)
        if (known.Format == format) mimes.emplace_back(known.Mime);
    return mimes;
}

bool IsPictureFormat(int format) { return format == cfBitmap || format == cfEnhMetafile; }

// The order is tied to the string table: a format's place here is added to kStrFormatNames to find
// its name, so cfRichText at place 2 is string 3342. A format moved here needs its string moved
// too.
const std::vector<TClipboardFormat>& PasteSpecialFormats() {
    static const std::vector<TClipboardFormat> formats{cfText, cfUnicodeText, cfRichText, cfEnhMetafile, cfBitmap};
    return formats;
}

std::string FormatDisplayName(TClipboardFormat format) {
    const std::vector<TClipboardFormat>& formats = PasteSpecialFormats();
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i] == format) return GetStr(kStrFormatNames + static_cast<int>(i));
    // Formats outside the list, such as the two markers, have no name and give an empty text.
    return {};
}
