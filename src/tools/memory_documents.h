#pragma once
// Ranges of documents written to memory and memory blocks read back into
// hidden documents, as the clipboard and the Vavuve Vede exchange them. Every
// block goes through the same bounds-checked readers as a file.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "formats/format_catalog.h"
#include "formats/open_save_shell.h"
#include "model/doc_position.h"

class TDocument;

class TMemoryDocuments {
public:
    explicit TMemoryDocuments(const TFormatCatalog& catalog) : Catalog_(catalog) {}

    // The range from..to in rich text, or as UTF-8 text written run by run
    // through each run's character set; none when the writer failed.
    std::optional<std::string> RichText(TDocument& doc, TDocPosition from, TDocPosition to);
    std::optional<std::string> Utf8Text(TDocument& doc, TDocPosition from, TDocPosition to);
    // A hidden document read from rich text or UTF-8 text; null when the block could not be read.
    std::unique_ptr<TDocument> OpenRichText(std::span<const std::uint8_t> block);
    std::unique_ptr<TDocument> OpenUtf8Text(std::span<const std::uint8_t> block);

private:
    std::optional<std::string> Save(TDocument& doc, TDocPosition from, TDocPosition to, int format);
    std::unique_ptr<TDocument> Open(std::span<const std::uint8_t> block, int format);
    int Utf8Format() const;

    const TFormatCatalog& Catalog_;
    // Memory blocks need no dialogs, templates or status lines.
    THeadlessOpenSaveShell Shell_;
};
