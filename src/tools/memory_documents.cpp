/*
 * Saves a document range to a byte string and opens a byte block as a hidden document, using the
 * file reader and writer with memory as source or target. The public methods only choose the
 * catalog format, and Save and Open do the work. Failure comes back as an empty optional or a null
 * pointer.
 */
#include "tools/memory_documents.h"

#include <limits>

#include "formats/document_file.h"
#include "model/document.h"

std::optional<std::string> TMemoryDocuments::Save(TDocument& doc, TDocPosition from, TDocPosition to, int format) {
    TDocumentFile file(doc, Catalog_, Shell_);
    TDocSavingOptions options;
    options.ToMemory = 1;
    options.StartPos = from;
    options.EndPos = to;
    options.Format = format;
    options.Flags = kSaveKeepState;
    if (file.WriteDocument(options) != kSaveDone) return std::nullopt;
    // The bytes are copied out because the target buffer belongs to the local options.
    return std::string(reinterpret_cast<const char*>(options.Target.Data()),
                       static_cast<std::size_t>(options.Target.Length()));
}

std::unique_ptr<TDocument> TMemoryDocuments::Open(std::span<const std::uint8_t> block, int format) {
    // The reader takes a signed 32-bit length, so a larger block is refused before the cast below
    // could change its size.
    if (block.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return nullptr;
    auto doc = std::make_unique<TDocument>(TDocumentMode::Hidden);
    TDocumentFile file(*doc, Catalog_, Shell_);
    TDocOpeningOptions options;
    options.Source = kDocSourceMemory;
    options.Format = format;
    options.Buffer = block.data();
    options.BufferLength = static_cast<std::int32_t>(block.size());
    if (!file.Open(options)) return nullptr;
    return doc;
}

// Takes the first UTF-8 format from the ANSI text entry upwards, or ANSI text itself if the
// catalog has none. Writing and reading both ask here, so they agree on the format.
int TMemoryDocuments::Utf8Format() const {
    for (int format = kCatalogAnsiText; format < Catalog_.FormatCount(); ++format)
        if (Catalog_.IsUtf8Format(format)) return format;
    return kCatalogAnsiText;
}

std::optional<std::string> TMemoryDocuments::RichText(TDocument& doc, TDocPosition from, TDocPosition to) {
    return Save(doc, from, to, kCatalogRtf);
}

std::optional<std::string> TMemoryDocuments::Utf8Text(TDocument& doc, TDocPosition from, TDocPosition to) {
    return Save(doc, from, to, Utf8Format());
}

std::unique_ptr<TDocument> TMemoryDocuments::OpenRichText(std::span<const std::uint8_t> block) {
    return Open(block, kCatalogRtf);
}

std::unique_ptr<TDocument> TMemoryDocuments::OpenUtf8Text(std::span<const std::uint8_t> block) {
    return Open(block, Utf8Format());
}
