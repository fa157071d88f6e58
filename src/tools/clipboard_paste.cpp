/*
 * Turns what the clipboard holds into content that a paste can insert into the target document.
 * ReadForPaste chooses the format and sets the flags for spacing and rectangular blocks, and
 * ReadContent then passes the data to the rich text, plain text or picture reader. The result is
 * typed bytes, one fragment, or a list of block lines with one fragment each. The flags must be
 * set before the reading, since the readers look at them to choose among these.
 */
#include <algorithm>
#include <exception>

#include "editing/insertion_attributes.h"
#include "editing/operation.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/object_sizes.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "model/picture_loading.h"
#include "platform/code_pages.h"
#include "tools/clipboard_manager.h"
#include "tools/find_pattern.h"

namespace {

constexpr int kStrPasteError = 450;
constexpr int kStrSaveAndReboot = 620;

void ShowPasteError() { ShowError(FmtStr(kStrPasteError, GetStr(kStrSaveAndReboot))); }

// One fragment per paragraph; a trailing empty paragraph only closes the last line.
std::vector<TDocumentFragment> BlockLinesOf(TDocument& source, TDocument& target) {
    std::int32_t count = source.ParagraphCount();
    // A PlainLength of 1 is the end mark alone. Paragraphs "ab", "cd" and an empty one thus give
    // two lines, while a single empty paragraph is kept as one line.
    if (count > 1 && source.GetParagraphs(count - 1).PlainLength() <= 1) --count;
    std::vector<TDocumentFragment> lines;
    for (std::int32_t p = 0; p < count; ++p) lines.push_back(TakeParagraphsFragment(source, target, p, p));
    return lines;
}

// The bytes of the text in the set typing writes in; none when some character is missing from it.
std::optional<std::string> TypedBytesOf(std::string_view utf8) {
    const int charSet = CharSetForCodePage(InputLocaleSources().Keyboard().AnsiCodePage);
    std::string bytes;
    for (const char32_t ch : DecodeUtf8Text(utf8)) {
        std::uint8_t byte = 0;
        // Characters below 128 go over unchanged, tabs and line breaks among them. The others must
        // have a byte in the set, and a byte below 32 is refused because it would read as a
        // control character. One refusal gives up the whole text, so it is never pasted with gaps.
        if (ch < 128) byte = static_cast<std::uint8_t>(ch);
        else if (!EncodeChar(ch, charSet, byte) || byte < 32) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace

bool TClipboardManager::ReadForPaste(TDocument& target, const TOperation& operation, TPasteContent& content,
                                     TClipboardFormat requested, bool plainOnly) {
    TClipboardFormat format = cfNone;
    Open();
    // Plain pasting takes the first text format offered and has no fallback: with none there, the
    // paste ends without a message. A requested format that is not on offer gives way to the best
    // one below.
    if (plainOnly) {
        for (const TClipboardFormat f : Formats_)
            if (f == cfText || f == cfUnicodeText) {
                format = f;
                break;
            }
    } else if (requested != cfNone && HasFormat(requested)) {
        format = requested;
    }
    Close();
    if (!plainOnly && format == cfNone) format = BestFormat();
    if (format == cfNone) return false;
    // BestFormat leaves the listing closed, and the marker tests and ReadFormat below need one, so
    // it is taken again.
    Open();
    try {
        // Pictures take neither flag, even when a marker lies beside them on the clipboard.
        content.SmartSpacing = !HasFormat(cfNotWholeWords) && !IsPictureFormat(format);
        content.Rectangular = HasFormat(cfRectangular) && !IsPictureFormat(format);
        const bool read = ReadContent(target, content, format);
        Close();
        if (!read) ShowPasteError();
        return read;
    } catch (const std::exception&) {
        Close();
        ShowPasteError();
        // The user is told in either case. With an empty operation the paste simply counts as
        // failed; if the operation already holds something, the exception goes on to the caller.
        if (!operation.IsEmpty()) throw;
        return false;
    }
}

bool TClipboardManager::ReadContent(TDocument& target, TPasteContent& content, TClipboardFormat format) {
    std::optional<std::vector<std::uint8_t>> data = ReadFormat(format);
    if (!data) return false;
    if (IsPictureFormat(format)) return ReadPicture(target, content, *data);
    if (format != cfRichText) {
        // Text ends at its first zero, as C strings on the clipboard do.
        const auto zero = std::find(data->begin(), data->end(), std::uint8_t{0});
        data->erase(zero, data->end());
        return ReadText(target, content, *data);
    }
    std::unique_ptr<TDocument> rich = Memory_.OpenRichText(*data);
    if (!rich) return false;
    // A rectangular block needs its lines apart, to be set below one another; other content goes
    // in as one fragment.
    if (content.Rectangular) content.BlockLines = BlockLinesOf(*rich, target);
    else content.Fragment = TakeDocumentFragment(*rich, target);
    return true;
}

bool TClipboardManager::ReadText(TDocument& target, TPasteContent& content, const std::vector<std::uint8_t>& utf8) {
    const std::string_view text(reinterpret_cast<const char*>(utf8.data()), utf8.size());
    // Text that the typing set can hold is passed on as plain bytes, without building a document.
    // A rectangular block skips this, because its lines are cut from a document's paragraphs.
    if (!content.Rectangular)
        if (std::optional<std::string> typed = TypedBytesOf(text)) {
            content.PlainText = true;
            content.Text = std::move(*typed);
            return true;
        }
    // Characters typing cannot write go in as the text reader places them: in runs of sets that hold them.
    std::unique_ptr<TDocument> read = Memory_.OpenUtf8Text(utf8);
    if (!read) return false;
    if (content.Rectangular) content.BlockLines = BlockLinesOf(*read, target);
    else content.Fragment = TakeDocumentFragment(*read, target);
    return true;
}

bool TClipboardManager::ReadPicture(TDocument& target, TPasteContent& content,
                                    const std::vector<std::uint8_t>& data) {
    std::unique_ptr<TDocPicture> picture = CreatePictureFromData(data, target);
    const TPageParams& page = target.PageParams();
    // The picture is fitted to the area inside the margins: a page 12240 wide with margins of 1800
    // on both sides leaves 8640. One scale serves both directions, which keeps the proportions.
    const std::int32_t scale = FitObjectScale(page.PageWidth - page.LeftMargin - page.RightMargin,
                                              page.PageHeight - page.TopMargin - page.BottomMargin, picture->Width,
                                              picture->Height);
    picture->ScaleX = picture->ScaleY = scale;
    // The target takes over the picture here, so its scale has to be set before. From then on the
    // id stands for it, and the fragment holds just a tag with that id.
    const std::int32_t id = target.Objects().AddObject(std::move(picture));
    content.Fragment.Stream.AppendTag(tkPicture, id);
    return true;
}
