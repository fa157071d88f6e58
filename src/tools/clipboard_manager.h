#pragma once
// The one way to the system clipboard: the formats a selection is written
// in, the best format to paste, the conversion of what is pasted into a
// fragment stream or a picture, and the shutdown question about large data
// and a filled Vavuve Vede.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/clipboard_sink.h"
#include "editing/paste_source.h"
#include "model/doc_selection.h"
#include "model/page_params.h"
#include "platform/system_clipboard.h"
#include "tools/clipboard_formats.h"
#include "tools/memory_documents.h"

class TPiggyBank;

// What the shutdown check needs of the windows.
class TClipboardCloseHost {
public:
    virtual ~TClipboardCloseHost() = default;
    // Shows the bank's document in a window of its own.
    virtual void ShowBank(TDocument& bank) = 0;
    // The Save As of the bank's document; false when it was not saved.
    virtual bool SaveBankAs(TDocument& bank) = 0;
};

class TClipboardManager : public TClipboardSink {
public:
    TClipboardManager(TSystemClipboard& clipboard, const TFormatCatalog& catalog);
    ~TClipboardManager() override;

    // Lists the clipboard's formats; every reader and writer brackets its work with these.
    void Open();
    void Close();
    std::int32_t FormatCount() const { return static_cast<std::int32_t>(Formats_.size()); }
    TClipboardFormat GetFormats(std::int32_t index) const;
    bool HasFormat(TClipboardFormat format) const;

    TClipboardContent GetContentKind();
    bool CanPaste() { return GetContentKind() != TClipboardContent::Nothing; }
    bool IsPlainTextContent() { return GetContentKind() == TClipboardContent::Text; }
    TClipboardFormat BestFormat();
    // Paste Special's list: those of its five formats the clipboard offers.
    std::vector<TClipboardFormat> PasteSpecialChoices();

    // Rich text always; a picture's own formats for a single picture or object,
    // else UTF-8 text; then the marker bits. False when nothing could be written.
    bool CopySelection(TDocument& doc, const TDocSelection& range, int markers);
    // The clipboard sink of editing: block copies and calculator results.
    bool PutFragment(const TDocument& source, const TFlexibleString& stream, std::int32_t parBreaks,
                     int markers) override;
    bool PutText(std::string_view text, int markers) override;

    // What a paste of `requested` (cfNone: the best one) inserts into `target`;
    // false when there is nothing, or after telling the user the data were unreadable.
    bool ReadForPaste(TDocument& target, const TOperation& operation, TPasteContent& content,
                      TClipboardFormat requested, bool plainOnly);

    // False stops the shutdown.
    bool CanClose(TClipboardCloseHost& host);

    TPiggyBank& GetBank();
    // The page settings a new bank takes ("Normal.rtf"); none: the defaults.
    std::function<std::optional<TPageParams>()> BankPageSettings;
    bool HasBank() const { return Bank_ != nullptr; }
    TMemoryDocuments& Memory() { return Memory_; }
    // The format of the document last copied from.
    std::int32_t SourceFormat() const { return SourceFormat_; }

private:
    std::optional<std::vector<std::uint8_t>> ReadFormat(TClipboardFormat format) const;
    bool Put(std::vector<TClipboardBlock> blocks, int markers);
    void AddPictureBlocks(TDocument& doc, std::int32_t objectId, std::vector<TClipboardBlock>& blocks);
    bool ReadContent(TDocument& target, TPasteContent& content, TClipboardFormat format);
    bool ReadPicture(TDocument& target, TPasteContent& content, const std::vector<std::uint8_t>& data);
    bool ReadText(TDocument& target, TPasteContent& content, const std::vector<std::uint8_t>& utf8);

    TSystemClipboard& Clipboard_;
    TMemoryDocuments Memory_;
    std::vector<TClipboardFormat> Formats_;
    std::vector<std::string> Mimes_;
    bool Open_ = false;
    std::int32_t SourceFormat_ = 0;
    std::unique_ptr<TPiggyBank> Bank_;
};

// The paste source of edit code 14: one request to the manager.
class TClipboardPaste : public TPasteSource {
public:
    TClipboardPaste(TClipboardManager& manager, TClipboardFormat requested, bool plainOnly)
        : Manager_(manager), Requested_(requested), PlainOnly_(plainOnly) {}
    bool ReadForPaste(TDocument& target, const TOperation& operation, TPasteContent& content) override {
        return Manager_.ReadForPaste(target, operation, content, Requested_, PlainOnly_);
    }

private:
    TClipboardManager& Manager_;
    TClipboardFormat Requested_;
    bool PlainOnly_;
};

// The largest block the program may leave on the clipboard without asking at shutdown.
inline constexpr std::size_t kLargeClipboardBlock = 131072;
