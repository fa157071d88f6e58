#pragma once
// The main part of an Office Open XML package as it streams by: paragraphs,
// runs, tables flattened into tabs and paragraph ends, fields by their result,
// revisions as accepted, pictures, and the last section's page.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "formats/docx_parts.h"
#include "formats/import_text.h"
#include "formats/list_numbers.h"
#include "model/page_params.h"

namespace docx {

// What the reader of the main part needs from the rest of the package, with
// every style chain resolved once.
struct TBodyContext {
    const TNumbering& Numbering;
    TFontTable& Fonts;
    TRunProps BaseRun;  // the document defaults
    TParProps BasePar;
    std::map<std::string, std::int32_t, std::less<>> StyleIds;  // paragraph style id: its index below
    std::int32_t DefaultStyle = -1;
    // Per paragraph style: its chain's properties and its index in the document's style list.
    std::vector<TParProps> StylePar;
    std::vector<TRunProps> StyleRun;
    std::vector<std::int32_t> StyleIndexes;
    std::map<std::string, TRunProps, std::less<>> CharacterRuns;  // character styles, resolved
    // A picture by its relationship id and size in twips (0: its own): the object id, -1 when unreadable.
    std::function<std::int32_t(const std::string& id, std::int32_t width, std::int32_t height)> Picture;
};

class TBodyHandler final : public TXmlHandler {
public:
    TBodyHandler(TDocument& doc, TBodyContext& context);

    void StartElement(const TXmlName& name, std::span<const TXmlAttribute> attributes) override;
    void EndElement(const TXmlName& name) override;
    void Text(std::string_view text) override;

    // Ends what the part left open.
    void Finish();
    const TPageParams& Page() const { return Page_; }
    TImportText& Output() { return Out_; }

private:
    enum class TPending { None, ParagraphEnd, CellEnd };
    enum class TProps { None, Paragraph, Run };

    void StartW(std::string_view local, std::span<const TXmlAttribute> attributes);
    void StartDrawing(const TXmlName& name, std::span<const TXmlAttribute> attributes);
    bool StartsSkipped(const TXmlName& name, std::span<const TXmlAttribute> attributes);
    void BeginParagraph();
    void StartParagraphContent();
    void EndParagraph();
    void FlushPending();
    void ApplyRunFormat();
    void AppendNumber(const TParProps& props, TRunProps& run);
    void AppendSymbol(std::span<const TXmlAttribute> attributes);
    void AddPicture();
    void ApplySection(std::string_view local, std::span<const TXmlAttribute> attributes);
    bool InFieldInstructions() const;
    std::int32_t StyleOf(const std::string& id) const;

    TDocument& Doc_;
    TBodyContext& Context_;
    TImportText Out_;
    TPageParams Page_;

    int Skip_ = 0;                  // depth inside an element whose content is dropped
    std::vector<bool> Alternates_;  // per mc:AlternateContent: whether a branch was taken
    std::vector<bool> Fields_;      // per open field: whether its instructions are being read
    TProps Props_ = TProps::None;
    int BodyDepth_ = 0, Depth_ = 0, TableDepth_ = 0;
    bool InParagraph_ = false, ParagraphStarted_ = false, InText_ = false, InSection_ = false;
    TParProps ParDirect_;
    TParFormatingState ParFormat_;
    TRunProps ParagraphRun_;  // the paragraph style's run properties
    TRunProps RunDirect_;
    bool RunDirty_ = true;
    TPending Pending_ = TPending::None;
    TParFormatingState PendingFormat_;
    // The picture being read.
    bool InDrawing_ = false;
    std::string PictureId_;
    std::int32_t PictureWidth_ = 0, PictureHeight_ = 0;
    std::map<std::int64_t, TListCounters> Lists_;
};

}  // namespace docx
