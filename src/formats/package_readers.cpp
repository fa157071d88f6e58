#include "formats/package_readers.h"

#include <new>

#include "formats/docx_reader.h"
#include "formats/odt_reader.h"
#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

namespace {

// A reader's failure is told to the user for a file; a memory source fails quietly.
bool Guarded(TOpenContext& context, void (*read)(TOpenContext&)) {
    std::string error;
    try {
        read(context);
        return true;
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryText();
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!context.Options.FromMemory()) ShowError(FmtStr(kStrOpenException, error, context.Options.FileName));
    return false;
}

bool ReadOfficeOpenXml(TOpenContext& context) { return Guarded(context, ReadOfficeOpenXmlDocument); }
bool ReadOpenDocumentText(TOpenContext& context) { return Guarded(context, ReadOpenDocumentTextDocument); }

}  // namespace

const TFormatReader& PackageReaderOf(TPackageFormat format) {
    static const TFormatReader officeOpenXml = ReadOfficeOpenXml;
    static const TFormatReader openDocument = ReadOpenDocumentText;
    return format == TPackageFormat::OfficeOpenXml ? officeOpenXml : openDocument;
}
