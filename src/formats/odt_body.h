#pragma once
// The body of an OpenDocument text as it streams by: paragraphs and headings,
// spans, spaces as the format collapses them, lists with their numbers as
// text, tables flattened into tabs and paragraph ends, and framed pictures.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/import_text.h"
#include "formats/list_numbers.h"
#include "formats/odt_parts.h"

namespace odt {

// A paragraph style with its parents resolved.
struct TResolvedStyle {
    TCharFormatingState Char = TCharFormatingState::Undefined();
    TParFormatingState Par = TParFormatingState::Undefined();
    std::vector<TTabChange> Tabs;
    std::string ListStyle;
    std::int32_t ListIndex = 0;  // in the document's style list: the nearest common style of the chain
};

struct TBodyContext {
    const TStyles& Styles;
    TCharFormatingState BaseChar;  // the program's defaults under the document's
    TParFormatingState BasePar;
    std::function<const TResolvedStyle&(std::string_view name)> ParagraphStyle;
    std::function<TCharFormatingState(std::string_view name, const TCharFormatingState& under)> TextStyle;
    // A picture by its part name and size in twips (0: its own): the object id, -1 when unreadable.
    std::function<std::int32_t(const std::string& part, std::int32_t width, std::int32_t height)> Picture;
};

class TBodyHandler {
public:
    TBodyHandler(TDocument& doc, TBodyContext& context) : Doc_(doc), Context_(context), Out_(doc) {}

    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes);
    void EndElement(const TXmlName& name);
    void Text(std::string_view text);
    void Finish();
    TImportText& Output() { return Out_; }

private:
    enum class TPending { None, ParagraphEnd, CellEnd };
    struct TList {
        std::string Style;
    };

    bool StartsSkipped(const TXmlName& name) const;
    void StartText(std::string_view local, std::span<const TXmlAttribute> attributes);
    void BeginParagraph(std::span<const TXmlAttribute> attributes, bool heading);
    std::int32_t HeadingStyle(std::span<const TXmlAttribute> attributes, std::int32_t style) const;
    void EndParagraph();
    void FlushPending();
    // The list style's name keys its counters.
    void AppendListLabel(const std::pair<const std::string, TListLevels>& list, int level, TParFormatingState& format);
    void AppendSpaces(std::int32_t count);
    void EndFrame();

    TDocument& Doc_;
    TBodyContext& Context_;
    TImportText Out_;
    int Skip_ = 0;
    bool InParagraph_ = false, LastWasSpace_ = true;
    std::vector<TCharFormatingState> Spans_;
    TParFormatingState ParFormat_ = DefaultParFormat();
    std::vector<TList> Lists_;
    std::map<std::string, TListCounters, std::less<>> Counters_;
    bool ItemPending_ = false;
    std::optional<std::int32_t> ItemStart_;
    int TableDepth_ = 0;
    TPending Pending_ = TPending::None;
    TParFormatingState PendingFormat_;
    bool InFrame_ = false;
    std::int32_t FrameWidth_ = 0, FrameHeight_ = 0;
    std::vector<std::string> FrameImages_;
};

}  // namespace odt
