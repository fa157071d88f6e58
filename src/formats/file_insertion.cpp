/*
 * Reads the file into a hidden document, lets go of the file, and then changes the target through
 * a single edit command. Text whose characters fit the ANSI page is flattened to bytes and sent as
 * typing; everything else travels as a fragment stream that carries its formatting. Both routes
 * set the target's NameOverride just before the edit and return false when nothing was inserted,
 * upon which InsertDocumentFile puts the override back to -1 so that it does not linger for a
 * later edit.
 */
#include "formats/file_insertion.h"

#include "editing/edit_dispatcher.h"
#include "editing/document_fragment.h"
#include "editing/fragment_stream.h"
#include "editing/operation_manager.h"
#include "editing/scoped_doc_state.h"
#include "formats/document_file.h"
#include "formats/text_special_chars.h"
#include "model/document.h"
#include "model/font_manager.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"

namespace {

constexpr std::int32_t kInsertFileName = 280;

// Whether some characters sit in a font of another character set than the ANSI
// page's: the text reader's way of keeping characters that page lacks, which
// typing the bytes would lose.
bool HoldsForeignRuns(const TDocument& doc) {
    const TFontManager& fonts = FontManager();
    const int ansi = TFontManager::SystemDefaultCharSet();
    for (std::int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        const TFlexibleString& content = doc.GetParagraphs(p).Content();
        const std::uint8_t* data = content.Data();
        for (std::int32_t at = 0; at < content.Length();) {
            // An item longer than one byte is a tag inside the text. Advancing by the item's
            // length keeps the bytes within a tag from being read as characters or as the start of
            // another tag.
            const std::int32_t length = ContentItemLength(data, content.Length(), at, "InsertDocumentFile");
            if (length > 1) {
                const TParTag tag = ReadTag(data + at);
                // The font number is checked against the registered fonts before it is used as an
                // index; a tag outside that range is passed over.
                if (tag.Kind == caFont && tag.Value >= 0 && static_cast<std::size_t>(tag.Value) < fonts.RegisteredFonts().size()) {
                    if (fonts.GetRegisteredFonts(tag.Value).CharSet != ansi) return true;
                }
            }
            at += length;
        }
    }
    return false;
}

// The paragraphs' texts joined with CR LF, special characters as the bytes typing turns into them.
std::string TypedTextOf(const TDocument& doc) {
    std::string text;
    for (std::int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        // The break goes between paragraphs, not after the last: three paragraphs give two breaks,
        // and a file of one paragraph joins the line at the caret without splitting it.
        if (p > 0) text += "\r\n";
        const TFlexibleString& plain = doc.GetParagraphs(p).PlainText();
        for (std::int32_t i = 0; i < plain.Length(); ++i) {
            const std::uint8_t c = plain[i];
            // Codes below 32 are the model's special characters. One that has no byte form yields
            // 0 and is left out of the typed text.
            if (c >= 32) text += static_cast<char>(c);
            else if (const std::uint8_t byte = ByteOfSpecialChar(c)) text += static_cast<char>(byte);
        }
    }
    return text;
}

bool TypeInserted(TOperationManager& history, const TDocument& source, const TFileInsertion& how) {
    TEditArgs args;
    args.Text = TypedTextOf(source);
    // Leaves before NameOverride is set and before any edit runs, so an empty file does not remove
    // the selection it would have replaced.
    if (args.Text.empty()) return false;
    args.ReplaceSel = how.ReplaceSelection;
    args.Flags = how.WiseCutAndPaste ? efSmartSpacing : 0;
    history.Context().Doc.EditState.NameOverride = kInsertFileName;
    return ExecuteEdit(history, ecTextInput, args);
}

bool InsertFragment(TOperationManager& history, TDocument& source, const TFileInsertion& how) {
    TDocument& target = history.Context().Doc;
    TEditArgs args;
    args.Stream = TakeDocumentFragment(source, target).Stream;
    if (args.Stream.Length() == 0) return false;
    args.ReplaceSel = how.ReplaceSelection;
    args.Flags = how.WiseCutAndPaste ? efSmartSpacing : 0;
    target.EditState.NameOverride = kInsertFileName;
    return ExecuteEdit(history, ecInsertStream, args);
}

}  // namespace

bool InsertDocumentFile(TOperationManager& history, const std::string& fileName, int format, const TFileInsertion& how) {
    TDocument source(TDocumentMode::Hidden);
    // The file is only read: one in use elsewhere is read from a copy without asking.
    source.DocState.Include(dsNoCopyQuestion);
    TDocumentFile file(source, how.Catalog, how.Shell);
    TDocOpeningOptions options;
    options.FileName = fileName;
    options.Format = format;
    if (!file.Open(options)) return false;
    file.ReleaseFile();
    TDocument& target = history.Context().Doc;
    // Lives until the function returns, so the state covers whichever of the two routes is taken.
    const TScopedDocState systemLanguage(target, dsSystemLanguage);
    // Asks options.Format and not the parameter, which may be the index that means "detect" and
    // says nothing about what was read.
    const bool typed = how.Catalog.IsTextFormat(options.Format) && !HoldsForeignRuns(source);
    // A false result here only means that nothing was inserted. The file itself was read, so the
    // function still reports success.
    if (typed ? !TypeInserted(history, source, how) : !InsertFragment(history, source, how))
        target.EditState.NameOverride = -1;
    return true;
}
