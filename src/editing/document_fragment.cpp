/*
 * Takes a range of paragraphs out of one document as a fragment stream whose references fit
 * another. Styles are imported first, then each paragraph's content is copied item by item while
 * its pictures and OLE objects move to the target. The source loses those objects, and the target
 * gains styles, tab tables and objects before the stream is used anywhere.
 */
#include "editing/document_fragment.h"

#include <vector>

#include "editing/fragment_stream.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/paragraph.h"
#include "model/paragraph_tags.h"
#include "model/style_list.h"
#include "model/tab_manager.h"

namespace {

// The target's index of each source style, after importing them all.
std::vector<std::int32_t> ImportStyles(TDocument& source, TDocument& target) {
    const TStyleList& from = source.Styles();
    TImportStylesInfo info;
    info.Source = &from;
    for (std::int32_t i = 0; i < from.Count(); ++i) info.ToImport.push_back(i);
    target.Styles().Import(info, false);
    std::vector<std::int32_t> map;
    for (std::int32_t i = 0; i < from.Count(); ++i) {
        // Looked up by internal name after the import, since a style's index may differ between
        // the two documents; one not found maps to style 0.
        const std::int32_t index = target.Styles().IndexOfInternalName(from.GetStyles(i).InternalName);
        map.push_back(index < 0 ? 0 : index);
    }
    return map;
}

class TFragmentTaker {
public:
    // Constructing the taker already imports the styles into the target.
    TFragmentTaker(TDocument& source, TDocument& target)
        : Source_(source), Target_(target), Styles_(ImportStyles(source, target)) {}

    // Style and tab table are indexes into the source's lists and are replaced by the target's.
    // Undefined or out-of-range values, such as -1 for no table, pass through unchanged.
    TParFormatingState Format(const TParagraph& paragraph) const {
        TParFormatingState format = paragraph.ParFormat;
        const std::int32_t style = format[paStyle];
        if (format.IsDefined(paStyle) && style >= 0 && style < static_cast<std::int32_t>(Styles_.size()))
            format[paStyle] = Styles_[static_cast<std::size_t>(style)];
        const std::int32_t tabs = format[paTabTable];
        if (format.IsDefined(paTabTable) && tabs >= 0 && tabs < Source_.TabTables().TabTableCount())
            format[paTabTable] = Target_.TabTables().FindOrAdd(Source_.TabTables().GetTabTables(tabs));
        return format;
    }

    // The content with its objects moved into the target; without the paragraph mark on request.
    void AppendContent(TFragmentWriter& writer, const TFlexibleString& content, bool withMark) {
        TFlexibleString out;
        const std::uint8_t* data = content.Data();
        for (std::int32_t at = 0; at < content.Length();) {
            // An item of length 1 is a character byte and is copied as it is; anything longer is
            // read as a tag.
            const std::int32_t length = ContentItemLength(data, content.Length(), at, "TDocument.TakeDocumentFragment");
            if (length == 1) {
                out.AppendData(data + at, 1);
            } else {
                const TParTag tag = ReadTag(data + at);
                // Only the low byte of the value tells which special character it is.
                const bool mark = tag.Kind == tkSpecialChar && (tag.Value & 0xFF) == scParagraphEnd;
                if (tag.Kind == tkPicture || tag.Kind == tkOLEObject) {
                    // The tag is rebuilt with the object's new id, keeping its kind and Aux; a tag
                    // whose object does not exist is dropped.
                    if (const std::int32_t id = MovedObject(tag.Value); id >= 0)
                        out.AppendTag(static_cast<std::uint16_t>(tag.Kind | tag.Aux << 8), id);
                } else if (!mark || withMark) {
                    out.AppendData(data + at, length);
                }
            }
            at += length;
        }
        writer.AppendContent(out);
    }

private:
    // The object's id in the target; -1 when the tag named none.
    std::int32_t MovedObject(std::int32_t id) {
        TDocObject* object = Source_.Objects().ObjectById(id);
        if (object == nullptr) return -1;
        // Ownership passes straight from the source's object manager to the target's, which
        // assigns the id returned here.
        return Target_.Objects().AddObject(Source_.Objects().TakeObject(*object));
    }

    TDocument& Source_;
    TDocument& Target_;
    std::vector<std::int32_t> Styles_;
};

}  // namespace

TDocumentFragment TakeParagraphsFragment(TDocument& source, TDocument& target, std::int32_t first, std::int32_t last) {
    TDocumentFragment fragment;
    TFragmentTaker taker(source, target);
    TFragmentWriter writer(fragment.Stream);
    for (std::int32_t p = first; p <= last; ++p) {
        const TParagraph& paragraph = source.GetParagraphs(p);
        // The last paragraph gives only its content, without mark, format or break, so paragraphs
        // 2..4 make two breaks and a single paragraph none.
        taker.AppendContent(writer, paragraph.Content(), p < last);
        if (p == last) break;
        writer.EndParagraph(taker.Format(paragraph), p == first);
        ++fragment.ParBreaks;
    }
    return fragment;
}

// With no paragraphs `last` is -1 and the stream stays empty, though the styles are still
// imported.
TDocumentFragment TakeDocumentFragment(TDocument& source, TDocument& target) {
    return TakeParagraphsFragment(source, target, 0, source.ParagraphCount() - 1);
}
