/*
 * Writes selections, fragments and plain text to the system clipboard and works out what kind of
 * content it offers. Open takes a listing of the MIME types and the formats they stand for, the
 * queries work on that listing, and Close drops it. Copying gathers all blocks first and hands
 * them over in one Put, with the markers last. A fragment is first made into a hidden document, so
 * that it takes the same way as a selection. The manager also owns the bank and asks about it and
 * about large data at shutdown.
 */
#include "tools/clipboard_manager.h"

#include <algorithm>

#include "editing/fragment_stream.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "layout/doc_positions.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/object_manager.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "model/style_list.h"
#include "model/tab_manager.h"
#include "platform/code_pages.h"
#include "platform/metafile_player.h"
#include "platform/system_clipboard.h"
#include "tools/piggy_bank.h"

namespace {

constexpr int kStrBankNotEmpty = 47301;
constexpr int kStrLargeClipboard = 47302;

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// A fragment stream of `source` as a hidden document of its own, for the writers.
std::unique_ptr<TDocument> DocumentOfStream(const TDocument& source, const TFlexibleString& stream) {
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    doc->Styles().Assign(source.Styles());
    bool first = true;
    for (const TFragmentSegment& segment : ReadFragmentSegments(stream)) {
        TFlexibleString content;
        content.AppendData(stream.Data() + segment.Begin, segment.End - segment.Begin);
        // A segment that stops in the middle of a paragraph gets an end mark of its own, since
        // each segment becomes a whole paragraph here.
        if (!segment.EndsParagraph) content.AppendTag(tkSpecialChar, scParagraphEnd);
        // The new document already has one paragraph, which takes the first segment; the later
        // ones are added after the last. Without this the result would begin with an empty
        // paragraph.
        TParagraph& paragraph = first ? doc->GetParagraphs(0) : doc->AddParagraph(doc->GetParagraphs(doc->ParagraphCount() - 1));
        first = false;
        paragraph.SetContent(content);
        if (!segment.HasFormat) continue;
        paragraph.ParFormat = segment.Format;
        const std::int32_t tabs = segment.Format[paTabTable];
        // The number in the format counts in the source's tab tables and means nothing in the new
        // document, so the table is looked up or added there and its new number stored. An
        // undefined or out of range number is left as it came.
        if (segment.Format.IsDefined(paTabTable) && tabs >= 0 && tabs < source.TabTables().TabTableCount())
            paragraph.ParFormat[paTabTable] = doc->TabTables().FindOrAdd(source.TabTables().GetTabTables(tabs));
    }
    return doc;
}

// The position before the end mark of the last paragraph: with a PlainLength of 6, mark included,
// it is 5.
TDocPosition DocumentEnd(const TDocument& doc) {
    const std::int32_t last = doc.ParagraphCount() - 1;
    return {.ParIndex = last, .CharIndex = doc.GetParagraphs(last).PlainLength() - 1};
}

// Twips at 96 pixels an inch, as a picture's bitmap on the clipboard is drawn.
std::int32_t TwipsToPixels(std::int64_t twips, std::int32_t scale) {
    // An inch is 1440 twips, so 1440 twips at a scale of 100 give 96 pixels and at 50 give 48.
    // Tiny sizes would round down to 0 and are raised to 1. The 64-bit product keeps large sizes
    // from overflowing.
    return static_cast<std::int32_t>(std::max<std::int64_t>(1, twips * scale / 100 * 96 / 1440));
}

}  // namespace

TClipboardManager::TClipboardManager(TSystemClipboard& clipboard, const TFormatCatalog& catalog)
    : Clipboard_(clipboard), Memory_(catalog) {}

// Defined here because the header only declares TPiggyBank, and the unique_ptr needs the complete
// type to delete it.
TClipboardManager::~TClipboardManager() = default;

void TClipboardManager::Open() {
    // The brackets do not nest: a second Open keeps the listing already taken, and the first Close
    // ends it for all callers.
    if (Open_) return;
    Mimes_ = Clipboard_.Formats();
    Formats_.clear();
    for (const std::string& mime : Mimes_) {
        const TClipboardFormat format = FormatOfMime(mime);
        // Types that share a format add it once, at the place of the first, so the order of
        // Formats_ follows the clipboard's own order.
        if (format != cfNone && !HasFormat(format)) Formats_.push_back(format);
    }
    Open_ = true;
}

void TClipboardManager::Close() {
    Open_ = false;
    Formats_.clear();
    Mimes_.clear();
}

TClipboardFormat TClipboardManager::GetFormats(std::int32_t index) const {
    CheckIndex(index, FormatCount(), "Format", "TClipboardManager", "GetFormats");
    return Formats_[static_cast<std::size_t>(index)];
}

bool TClipboardManager::HasFormat(TClipboardFormat format) const {
    return std::find(Formats_.begin(), Formats_.end(), format) != Formats_.end();
}

// Tries the format's MIME types in order of preference, skips those the listing lacks, and goes on
// to the next when a listed type yields no data. It relies on the listing of Open; after Close it
// finds nothing.
std::optional<std::vector<std::uint8_t>> TClipboardManager::ReadFormat(TClipboardFormat format) const {
    for (const std::string& mime : MimesOfFormat(format))
        if (std::find(Mimes_.begin(), Mimes_.end(), mime) != Mimes_.end())
            if (auto data = Clipboard_.Data(mime)) return data;
    return std::nullopt;
}

TClipboardContent TClipboardManager::GetContentKind() {
    Open();
    TClipboardContent kind = TClipboardContent::Nothing;
    if (HasFormat(cfRichText)) {
        const auto data = ReadFormat(cfRichText);
        // Rich text that is offered but empty does not count; the loop below then looks for text
        // or a picture beside it.
        if (data && !data->empty()) kind = TClipboardContent::RichText;
    }
    for (std::size_t i = 0; kind == TClipboardContent::Nothing && i < Formats_.size(); ++i) {
        if (Formats_[i] == cfText || Formats_[i] == cfUnicodeText) kind = TClipboardContent::Text;
        else if (IsPictureFormat(Formats_[i])) kind = TClipboardContent::Picture;
    }
    // This also closes a listing the caller had open, so a caller that goes on reading must call
    // Open again, as BestFormat does.
    Close();
    return kind;
}

TClipboardFormat TClipboardManager::BestFormat() {
    const TClipboardContent kind = GetContentKind();
    Open();
    TClipboardFormat best = cfNone;
    if (kind == TClipboardContent::RichText) {
        best = cfRichText;
    } else if (kind == TClipboardContent::Text) {
        for (const TClipboardFormat format : Formats_)
            if (format == cfText || format == cfUnicodeText) {
                best = format;
                break;
            }
    } else if (kind == TClipboardContent::Picture) {
        // A bitmap is preferred to a metafile whatever their order on the clipboard, whereas for
        // text the first format offered wins.
        best = HasFormat(cfBitmap) ? cfBitmap : cfEnhMetafile;
    }
    Close();
    return best;
}

std::vector<TClipboardFormat> TClipboardManager::PasteSpecialChoices() {
    Open();
    std::vector<TClipboardFormat> choices;
    for (const TClipboardFormat format : PasteSpecialFormats())
        if (HasFormat(format)) choices.push_back(format);
    Close();
    return choices;
}

// A marker is a block of a single byte; a paste looks for its presence and not its value.
bool TClipboardManager::Put(std::vector<TClipboardBlock> blocks, int markers) {
    if ((markers & cmRectangularSelection) != 0) blocks.push_back({kMimeRectangular, {1}});
    if ((markers & cmNotWholeWords) != 0) blocks.push_back({kMimeNotWholeWords, {1}});
    const bool put = Clipboard_.Put(std::move(blocks));
    // The listing describes what the clipboard held before the Put, so it is dropped whether or
    // not the Put succeeded.
    Close();
    return put;
}

void TClipboardManager::AddPictureBlocks(TDocument& doc, std::int32_t objectId, std::vector<TClipboardBlock>& blocks) {
    TDocObject* object = doc.Objects().ObjectById(objectId);
    if (object == nullptr) return;
    TDocObjectImage& image = object->Image;
    if (image.Kind() == ikBitmap) {
        const std::span<const std::uint8_t> png = image.PngBytes();
        blocks.push_back({kMimePng, {png.begin(), png.end()}});
        return;
    }
    // A metafile goes as itself and drawn as a bitmap of its displayed size.
    const std::vector<std::uint8_t> bits = image.OriginalBytes();
    blocks.push_back({image.IsWinMetafile() ? kMimeWmf : kMimeEmf, bits});
    std::vector<std::uint8_t> png =
        MetafileToPng(bits, TwipsToPixels(object->Width, object->ScaleX), TwipsToPixels(object->Height, object->ScaleY));
    // When the drawing yields no bytes, the metafile goes alone.
    if (!png.empty()) blocks.push_back({kMimePng, std::move(png)});
}

bool TClipboardManager::CopySelection(TDocument& doc, const TDocSelection& range, int markers) {
    Open();
    std::vector<TClipboardBlock> blocks;
    // A writer that fails leaves its format out; the others still go.
    try {
        if (const auto rtf = Memory_.RichText(doc, range.Start, range.End)) {
            blocks.push_back({kMimeRichText, BytesOf(*rtf)});
            blocks.push_back({kMimeRichTextAlias, BytesOf(*rtf)});
        }
        // A picture or object takes up one character, so just a range such as 4 to 5 within one
        // paragraph can be a single object. A longer range with pictures in it goes as rich text
        // and UTF-8 text.
        const bool oneChar = range.Start.ParIndex == range.End.ParIndex && range.End.CharIndex == range.Start.CharIndex + 1;
        const std::int32_t objectId = oneChar ? ObjectAt(doc, range.Start) : -1;
        if (objectId >= 0) {
            AddPictureBlocks(doc, objectId, blocks);
        } else if (const auto text = Memory_.Utf8Text(doc, range.Start, range.End)) {
            blocks.push_back({kMimeUtf8Text, BytesOf(*text)});
        }
    } catch (const EGeneralError&) {
    }
    // With nothing to write, the clipboard is left as it was instead of being replaced by markers
    // alone.
    if (blocks.empty()) {
        Close();
        return false;
    }
    SourceFormat_ = doc.Format;
    return Put(std::move(blocks), markers);
}

bool TClipboardManager::PutFragment(const TDocument& source, const TFlexibleString& stream, std::int32_t,
                                    int markers) {
    std::unique_ptr<TDocument> doc = DocumentOfStream(source, stream);
    TDocSelection whole;
    whole.End = DocumentEnd(*doc);
    return CopySelection(*doc, whole, markers);
}

// The text comes as bytes in the system's default character set and is converted to UTF-8. Empty
// text counts as success and leaves the clipboard untouched.
bool TClipboardManager::PutText(std::string_view text, int markers) {
    Open();
    if (text.empty()) {
        Close();
        return true;
    }
    const std::string utf8 = DecodeToUtf8(text, TFontManager::SystemDefaultCharSet());
    return Put({{kMimeUtf8Text, BytesOf(utf8)}}, markers);
}

// The bank is made at the first call and then kept; callers that must not create one ask HasBank
// first.
TPiggyBank& TClipboardManager::GetBank() {
    if (!Bank_) Bank_ = std::make_unique<TPiggyBank>(Memory_, BankPageSettings);
    return *Bank_;
}

bool TClipboardManager::CanClose(TClipboardCloseHost& host) {
    if (Bank_ && !Bank_->IsEmpty()) {
        host.ShowBank(Bank_->Document());
        const int answer = ShowMessageBox(GetStr(kStrBankNotEmpty), TMessageKind::Confirmation,
                                          Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}));
        if (answer == kMrCancel) return false;
        // Yes goes on only if the bank was really saved, so a save given up stops the shutdown. No
        // goes on without saving.
        if (answer == kMrYes && !host.SaveBankAs(Bank_->Document())) return false;
    }
    // Data that another program put on the clipboard are not this program's to ask about.
    if (!Clipboard_.OwnedByProgram()) return true;
    // Each block on its own: rich text and plain text of one copy together
    // would ask about a copy far smaller than the limit.
    std::size_t largest = 0;
    for (const std::string& mime : Clipboard_.Formats())
        if (const auto data = Clipboard_.Data(mime)) largest = std::max(largest, data->size());
    // A block of exactly 131072 bytes still passes without a question; one byte more asks.
    if (largest <= kLargeClipboardBlock) return true;
    const int answer = ShowMessageBox(GetStr(kStrLargeClipboard), TMessageKind::Confirmation,
                                      Buttons({TMsgButton::Yes, TMsgButton::No, TMsgButton::Cancel}));
    if (answer == kMrCancel) return false;
    // No clears the clipboard and Yes leaves the data there; both let the shutdown go on.
    if (answer == kMrNo) Clipboard_.Clear();
    return true;
}
