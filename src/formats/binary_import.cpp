/*
 * Runs an importer callback and turns its failures into a false return, with one message for a
 * file and none for a memory block.
 */
#include "formats/binary_import.h"

#include <exception>
#include <new>

#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"

bool RunBinaryImport(TOpenContext& context, const std::function<void()>& read) {
    std::string error;
    try {
        read();
        // EProtectedDocument does not derive from std::exception, so the handlers below would not
        // catch it.
        return true;
    } catch (const EProtectedDocument&) {
        if (!context.Options.FromMemory()) ShowError(FmtStr(kStrProtectedDocument, context.Options.FileName));
        return false;
    } catch (const std::bad_alloc&) {
        error = OutOfMemoryText();
    } catch (const std::exception& e) {
        error = e.what();
    }
    // Both remaining handlers end here with their text in `error`.
    if (!context.Options.FromMemory())
        ShowError(FmtStr(kStrOpenDocumentException, error, context.Options.FileName));
    return false;
}
