/*
 * Reads a picture file, scales the picture to the page and hands it to the edit dispatcher as a
 * stream holding a single picture tag. Reading and decoding come first, and a failure in either is
 * shown to the user and returned as false before an object is added to the document.
 */
#include "formats/picture_insertion.h"

#include <span>

#include "editing/change_applier.h"
#include "editing/edit_dispatcher.h"
#include "editing/operation_manager.h"
#include "formats/picture_document.h"
#include "foundation/atomic_file.h"
#include "foundation/errors.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"

namespace {

constexpr int kStrCannotOpenFile = 210;
constexpr std::int32_t kInsertPictureName = 260;

}  // namespace

bool InsertPictureFile(TOperationManager& history, const std::string& fileName, bool replaceSelection) {
    TDocument& doc = history.Context().Doc;
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) {
        ShowError(FmtStr(kStrCannotOpenFile, fileName));
        return false;
    }
    std::unique_ptr<TDocPicture> picture;
    try {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
        picture = LoadPictureFile(std::span<const std::uint8_t>(data, bytes.size()), fileName, doc);
    } catch (const EGeneralError& error) {
        ShowError(error.what());
        return false;
    }
    FitPictureToTextArea(*picture, doc);
    TEditArgs args;
    // The tag carries the id that AddObject returns, so the object is registered before the edit
    // that refers to it runs.
    args.Stream.AppendTag(tkPicture, doc.Objects().AddObject(std::move(picture)));
    args.ReplaceSel = replaceSelection;
    // Set before ExecuteEdit so that the name is in place while the edit runs.
    doc.EditState.NameOverride = kInsertPictureName;
    return ExecuteEdit(history, ecInsertStream, args);
}
