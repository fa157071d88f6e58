#pragma once
// The readers and writers of the binary formats by format index: RTF, MS Word
// and Windows Write are read, RTF is written. Text formats always go through the
// text reader and writer.
#include <functional>

#include "formats/open_context.h"
#include "formats/save_context.h"

using TFormatReader = std::function<bool(TOpenContext&)>;
using TFormatWriter = std::function<int(TSaveContext&)>;  // 0 written, 2 failed

// Formats 0 (RTF), 1 (MS Word) and 2 (Windows Write); an empty function unregisters.
void RegisterFormatReader(int format, TFormatReader reader);
void RegisterFormatWriter(int format, TFormatWriter writer);
// The reader or writer of any format from 3 on taken as a text coding; null when
// there is none. The package formats have readers of their own (package_readers.h).
const TFormatReader* FormatReaderOf(int format);
const TFormatWriter* FormatWriterOf(int format);
