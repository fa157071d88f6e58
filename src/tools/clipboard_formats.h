#pragma once
// The clipboard formats the program knows, by the numbers the Paste Special
// record and the options keep, and the MIME types they travel under here.
#include <cstdint>
#include <string>
#include <vector>

enum TClipboardFormat : int {
    cfNone = 0,
    cfText = 1,
    cfBitmap = 2,
    cfUnicodeText = 13,
    cfEnhMetafile = 14,
    // The registered formats; fixed numbers here, since nothing else numbers them.
    cfRichText = 0xC000,
    cfRectangular = 0xC001,
    cfNotWholeWords = 0xC002,
};

// What the clipboard holds, as a paste sees it.
enum class TClipboardContent : int { Nothing = 0, Text = 1, RichText = 2, Picture = 3 };

inline constexpr const char* kMimeRichText = "text/rtf";
inline constexpr const char* kMimeRichTextAlias = "application/rtf";
inline constexpr const char* kMimeUtf8Text = "text/plain;charset=utf-8";
inline constexpr const char* kMimePng = "image/png";
inline constexpr const char* kMimeEmf = "image/x-emf";
inline constexpr const char* kMimeWmf = "image/x-wmf";
inline constexpr const char* kMimeRectangular = "application/x-solvanta-rectangular";
inline constexpr const char* kMimeNotWholeWords = "application/x-solvanta-not-whole-words";

// The format a MIME type is read as; cfNone for one the program does not read.
TClipboardFormat FormatOfMime(const std::string& mime);
// The MIME types a format is read from, the preferred first.
std::vector<std::string> MimesOfFormat(TClipboardFormat format);
bool IsPictureFormat(int format);
// The first five formats, as Paste Special lists them: "Plain Text" ... "Bitmap".
const std::vector<TClipboardFormat>& PasteSpecialFormats();
std::string FormatDisplayName(TClipboardFormat format);
