/*
 * Keeps one table of readers and one of writers for the three binary formats and hands out
 * pointers to their entries. Text formats bypass the tables, so registering cannot replace their
 * functions. A returned pointer refers to the entry itself: registering that format again changes
 * what an earlier pointer calls.
 */
#include "formats/format_registry.h"

#include <array>

#include "formats/format_catalog.h"
#include "formats/rtf_reader.h"
#include "formats/rtf_writer.h"
#include "formats/text_reader.h"
#include "formats/text_writer.h"
#include "formats/word_reader.h"
#include "formats/write_reader.h"

namespace {

constexpr std::size_t kBinaryFormats = 3;

bool ReadRtf(TOpenContext& context) { return OpenRTF(context); }
int WriteRtf(TSaveContext& context) { return SaveRTF(context); }

// Built on first use, so a registration made during static initialisation elsewhere finds the
// table ready. The order of the entries must match the format indexes: RTF, Word, Write.
std::array<TFormatReader, kBinaryFormats>& Readers() {
    static std::array<TFormatReader, kBinaryFormats> readers = {ReadRtf, OpenWord, OpenWrite};
    return readers;
}

std::array<TFormatWriter, kBinaryFormats>& Writers() {
    static std::array<TFormatWriter, kBinaryFormats> writers = {WriteRtf, nullptr, nullptr};
    return writers;
}

bool IsBinaryFormat(int format) { return format >= 0 && format < static_cast<int>(kBinaryFormats); }

}  // namespace

void RegisterFormatReader(int format, TFormatReader reader) {
    // An index outside the table, including any text format, is ignored without notice.
    if (IsBinaryFormat(format)) Readers()[static_cast<std::size_t>(format)] = std::move(reader);
}

void RegisterFormatWriter(int format, TFormatWriter writer) {
    if (IsBinaryFormat(format)) Writers()[static_cast<std::size_t>(format)] = std::move(writer);
}

const TFormatReader* FormatReaderOf(int format) {
    static const TFormatReader text = OpenText;
    if (format >= kCatalogAnsiText) return &text;
    if (!IsBinaryFormat(format)) return nullptr;
    const TFormatReader& reader = Readers()[static_cast<std::size_t>(format)];
    // An empty function is reported as null, so callers need only one test before calling.
    return reader ? &reader : nullptr;
}

const TFormatWriter* FormatWriterOf(int format) {
    static const TFormatWriter text = SaveText;
    if (format >= kCatalogAnsiText) return &text;
    if (!IsBinaryFormat(format)) return nullptr;
    const TFormatWriter& writer = Writers()[static_cast<std::size_t>(format)];
    return writer ? &writer : nullptr;
}
