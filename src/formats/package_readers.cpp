/*
 * Wraps the two office package importers as format readers, each run through RunBinaryImport.
 */
#include "formats/package_readers.h"

#include "formats/binary_import.h"
#include "formats/docx_reader.h"
#include "formats/odt_reader.h"

namespace {

bool ReadOfficeOpenXml(TOpenContext& context) {
    return RunBinaryImport(context, [&context] { ReadOfficeOpenXmlDocument(context); });
}

bool ReadOpenDocumentText(TOpenContext& context) {
    return RunBinaryImport(context, [&context] { ReadOpenDocumentTextDocument(context); });
}

}  // namespace

const TFormatReader& PackageReaderOf(TPackageFormat format) {
    // Static because callers receive a reference, which must stay valid after the return; each
    // reader is built once, on the first call.
    static const TFormatReader officeOpenXml = ReadOfficeOpenXml;
    static const TFormatReader openDocument = ReadOpenDocumentText;
    return format == TPackageFormat::OfficeOpenXml ? officeOpenXml : openDocument;
}
