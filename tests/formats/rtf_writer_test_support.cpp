/*
 * Turns documents into RTF in memory, reads RTF back, and flattens a document model into text so
 * that two documents can be compared as strings. WriteRtf prepares a range covering the whole
 * document and goes through WriteRtfRange, which runs SaveRTF; ReadRtfDocument goes the other way.
 * DescribeModel walks page, view, info, styles and paragraphs in a fixed order, and its helpers
 * replace numbers that mean something only inside one document, such as object ids and tab table
 * indexes, with what they refer to. EncodeContent builds paragraph content from a notation, so a
 * test need not assemble tags by hand.
 */
#include "rtf_writer_test_support.h"

#include <map>

#include "format_test_support.h"
#include "model/doc_object.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"
#include "model/style_list.h"
#include "model/font_manager.h"
#include "model/tab_manager.h"
#include "rtf_test_support.h"

namespace {

// The position of a name is the tag kind that EncodeContent appends ("f" gives 0, "b" gives 2), so
// the order must follow the numbering of the character attributes. The loop there reads
// kCharAttributeCount entries, so the table must not be shorter than that.
const char* const kAttributeNames[] = {"f", "fs", "b", "i", "st", "ul", "cf", "sc", "ex", "up", "k", "lang"};
// Looked up with at(), so a word missing from this table throws std::out_of_range and stops the
// test.
const std::map<std::string, std::uint8_t> kSpecials = {
    {"par", scParagraphEnd}, {"line", scLineBreak}, {"page", scPageBreak}, {"tab", scTab},
    {"nbsp", scNonbreakingSpace}, {"nbhy", scNonbreakingHyphen}, {"em", scLongDash},
    {"en", scShortDash}, {"opt", scOptionalHyphen}};

// An undefined attribute is shown as "-", which keeps it apart from a real value: {1, undefined,
// 3} gives "1,-,3". A count of 0 gives an empty string.
std::string Numbers(const std::int32_t* values, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out += values[i] == kUndefinedAttribute ? "-" : std::to_string(values[i]);
    }
    return out;
}

// Spells out the stops instead of the index, because equal tables may have different indexes in
// two documents. Stops at 720 and 1440 give "[720 1440 ]". An index outside the table list is
// printed as the bare number, and that check has to come before GetTabTables.
std::string TabStops(const TDocument& doc, std::int32_t table) {
    if (table < 0 || table >= doc.TabTables().TabTableCount()) return std::to_string(table);
    std::string out = "[";
    const TTabTable& stops = doc.TabTables().GetTabTables(table);
    for (std::int32_t i = 0; i < stops.Count(); ++i) out += std::to_string(stops.GetTabStops(i).Value) + " ";
    return out + "]";
}

// paTabTable serves as a count here: the attributes numbered below it are printed as plain
// numbers, and the tab table itself goes through TabStops.
std::string DescribeParFormat(const TDocument& doc, const TParFormatingState& format) {
    return Numbers(format.Attr.data(), paTabTable) + " tabs" + TabStops(doc, format[paTabTable]) +
           " bullet" + std::to_string(format[paBullet]);
}

std::string DescribeImage(const TDocObject& object) {
    const TDocObjectImage& image = object.Image;
    const std::vector<std::uint8_t> bytes = image.OriginalBytes();
    std::uint64_t hash = 1469598103934665603ull;
    // Xor first, then multiply, wrapping modulo 2^64, so the order of the bytes affects the result
    // as well as their values. Together with the size this stands for the whole data in a failure
    // message; without bytes the start value remains.
    for (const std::uint8_t b : bytes) hash = (hash ^ b) * 1099511628211ull;
    return "size " + std::to_string(object.Width) + "x" + std::to_string(object.Height) + " scale " +
           std::to_string(object.ScaleX) + "," + std::to_string(object.ScaleY) + " kind " +
           std::to_string(image.Kind()) + (image.IsWinMetafile() ? " wmf" : "") + " mm " +
           std::to_string(image.MetafilePict().MappingMode) + " jpeg " + std::to_string(image.JpegData().size()) +
           " bytes " + std::to_string(bytes.size()) + " hash " + std::to_string(hash);
}

// Object ids differ between documents; the tags' objects are spelt out in order instead.
std::string DescribeObjects(const TDocument& doc, const TParagraph& paragraph) {
    std::string out;
    const TFlexibleString& content = paragraph.Content();
    // The bound keeps a whole tag inside the content before ReadTag touches it.
    for (std::int32_t at = 0; at + kTagSize <= content.Length(); ++at) {
        if (content[at] != 0 || !TagStartsAt(content.Data(), content.Length(), at)) continue;
        const TParTag tag = ReadTag(content.Data() + at);
        // With the loop's own increment this lands just behind the tag, so zero bytes inside a
        // tag's value are not taken for the start of another one.
        at += kTagSize - 1;
        if (tag.Kind != tkPicture && tag.Kind != tkOLEObject) continue;
        const TDocObject* object = doc.Objects().ObjectById(tag.Value);
        // A tag whose object is gone is described rather than skipped, so a lost object shows up
        // as a difference.
        if (object == nullptr) {
            out += "\n  missing";
            continue;
        }
        out += "\n  " + DescribeImage(*object);
        // Decided by the type of the object, not by the kind of the tag, so an OLE object prints
        // its extra fields under either tag kind.
        if (const auto* ole = dynamic_cast<const TDocOLEObject*>(object))
            out += " ole " + std::to_string(ole->ObjectKind) + " " + ole->ClassName + "/" + ole->Name + " data " +
                   std::to_string(ole->Data.size());
    }
    return out;
}

// Normalised, since tags that change nothing (a bullet's text group leaves
// some) make no difference to the document.
std::string WithoutObjectIds(const TParagraph& paragraph) {
    // Works on a copy: the paragraph keeps its ids, which DescribeObjects still needs for its
    // lookups.
    TFlexibleString content = paragraph.Content();
    NormaliseEncodedContent(content);
    for (std::int32_t at = 0; at + kTagSize <= content.Length(); ++at) {
        if (content[at] != 0 || !TagStartsAt(content.Data(), content.Length(), at)) continue;
        // Only the four value bytes at offsets 3 to 6 are cleared. The tag itself stays, so the
        // place and the kind of an object still count in the comparison.
        if (content[at + 1] == tkPicture || content[at + 1] == tkOLEObject)
            for (int b = 3; b < 7; ++b) content.Data()[at + b] = 0;
        at += kTagSize - 1;
    }
    return DescribeContent(content);
}

}  // namespace

// The document needs at least one paragraph, since the end is taken from the last one. StartPos
// keeps its default value.
TDocSavingOptions WholeRange(const TDocument& doc) {
    TDocSavingOptions options;
    options.ToMemory = 1;
    options.EndPos.ParIndex = doc.ParagraphCount() - 1;
    options.EndPos.CharIndex = doc.GetParagraphs(options.EndPos.ParIndex).PlainLength();
    return options;
}

std::string WriteRtfRange(TDocument& doc, TDocPosition start, TDocPosition end, const TRtfSaveOptions& options) {
    TDocSavingOptions saving = WholeRange(doc);
    saving.StartPos = start;
    saving.EndPos = end;
    // The buffer writes into saving.Target, so saving has to outlive it, and the text is fetched
    // from there after SaveRTF.
    TOutputBuffer out(saving.Target);
    TSaveContext context{doc, saving, out};
    const int result = SaveRTF(context, options);
    // Not fatal: a failed save marks the test as failed, but the caller still gets whatever
    // reached the target.
    EXPECT_EQ(result, 0) << context.ErrorMessage;
    return AsText(saving.Target);
}

std::string WriteRtf(TDocument& doc, const TRtfSaveOptions& options) {
    const TDocSavingOptions whole = WholeRange(doc);
    return WriteRtfRange(doc, whole.StartPos, whole.EndPos, options);
}

std::unique_ptr<TDocument> ReadRtfDocument(const std::string& rtf) {
    FontManager();  // a new document takes its default font from the built-in formats
    TRtfReadResult read = ReadRtf(rtf);
    if (!read.Ok) return nullptr;
    // The explicit move is needed because a member is returned, and a unique_ptr cannot be copied.
    return std::move(read.Doc);
}

std::string DescribeModel(const TDocument& doc) {
    std::string out;
    const TPageParams& page = doc.PageParams();
    out += "page " + std::to_string(page.PageWidth) + "x" + std::to_string(page.PageHeight) + " margins " +
           std::to_string(page.LeftMargin) + "," + std::to_string(page.RightMargin) + "," +
           std::to_string(page.TopMargin) + "," + std::to_string(page.BottomMargin) + " landscape " +
           std::to_string(page.Landscape) + "\n";
    out += "view " + std::to_string(doc.Zoom) + " kind " + std::to_string(doc.ViewKind) + " deftab " +
           std::to_string(doc.TabTables().DefaultTabInterval()) + " widow " +
           std::to_string(doc.Defaults.WidowControl) + " lang " +
           std::to_string(doc.Defaults.DefaultCharFormat[caLanguage]) + " coding " +
           std::to_string(doc.Defaults.DefaultLanguageCoding) + "\n";
    const TDocumentInfo& info = doc.Info;
    out += "info " + info.Properties.Title + "|" + info.Properties.Subject + "|" + info.Properties.Author + "|" +
           info.Properties.Keywords + "|" + info.Properties.Comment + "|" + info.Operator + "|" + info.Company +
           "|" + std::to_string(info.CreationTime) + "\n";
    for (std::int32_t i = 0; i < doc.Styles().Count(); ++i) {
        const TStyle& style = doc.Styles().GetStyles(i);
        out += "style " + std::to_string(i) + " " + style.Name + " base " + std::to_string(style.BaseStyle) +
               " next " + std::to_string(style.NextStyle) + " key " + std::to_string(style.HotKey) + " char " +
               Numbers(style.CharFormat.Attr.data(), kCharAttributeCount) + " par " +
               Numbers(style.ParFormat.Attr.data(), paTabTable) + " tabs" +
               TabStops(doc, style.ParFormat[paTabTable]) + "\n";
    }
    for (std::int32_t p = 0; p < doc.ParagraphCount(); ++p) {
        const TParagraph& paragraph = doc.GetParagraphs(p);
        // Content comes first with its ids blanked, then one indented line for each object in the
        // order of the tags, so objects that swapped places are noticed.
        out += "par " + DescribeParFormat(doc, paragraph.ParFormat) + ": " + WithoutObjectIds(paragraph) +
               DescribeObjects(doc, paragraph) + "\n";
    }
    return out;
}

// For example "a<b=1>c<par>" becomes the byte a, a tag of kind 2 with value 1, the byte c and a
// paragraph-end tag.
TFlexibleString EncodeContent(const std::string& notation) {
    TFlexibleString content;
    for (std::size_t at = 0; at < notation.size();) {
        // A "<" without a later ">" is plain text, as is any other character; a "<" that has one
        // opens an item.
        const std::size_t close = notation[at] == '<' ? notation.find('>', at) : std::string::npos;
        if (close == std::string::npos) {
            content.AppendByte(std::uint8_t(notation[at++]));
            continue;
        }
        const std::string item = notation.substr(at + 1, close - at - 1);
        at = close + 1;
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos) {
            content.AppendTag(tkSpecialChar, kSpecials.at(item));
            continue;
        }
        const std::string name = item.substr(0, equals);
        // A name that is not in the table appends nothing. The value is converted only once the
        // name has matched.
        for (std::uint8_t kind = 0; kind < kCharAttributeCount; ++kind)
            if (name == kAttributeNames[kind]) content.AppendTag(kind, std::stoi(item.substr(equals + 1)));
    }
    return content;
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const std::uint8_t b : bytes) {
        // High half first: 0x1f gives "1f".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
