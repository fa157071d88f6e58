/*
 * Builds the documents the edit scripts start from, copies a document for a comparison layout and
 * turns random numbers into formats. FillLayoutFixture sets the page size and then appends
 * paragraphs in order to a document that still has its single first one. CopyForFreshLayout
 * carries over what a layout is computed from and none of the computed lines. The callers paginate
 * both documents afterwards.
 */
#include "editing_property/layout_fixtures.h"

#include <memory>
#include <string>

#include "layout/layout_fixture.h"
#include "layout/reformat_fixture.h"
#include "model/doc_object.h"
#include "model/document.h"
#include "model/object_manager.h"
#include "model/paragraph_tags.h"
#include "platform/png_codec.h"

namespace {

// Short pages, so that a small document has several.
void SetSmallPages(TDocument& doc) {
    // The height of 6480 less two margins of 720 leaves 5040 for the text of a page.
    TPageParams params = doc.PageParams();
    params.PageHeight = 6480;
    params.TopMargin = params.BottomMargin = 720;
    params.LeftMargin = params.RightMargin = 1440;
    doc.SetPageParams(params, true);
}

// The document already has one paragraph, so the first call fills that one and later calls add
// after the last. The builder is copied because End() changes it and `content` is const.
TParagraph& Append(TDocument& doc, const TContentBuilder& content, bool first) {
    TParagraph& p = first ? doc.GetParagraphs(0) : doc.AddParagraph(doc.GetParagraphs(doc.ParagraphCount() - 1));
    TContentBuilder ended = content;
    p.SetContent(ended.End().Bytes());
    return p;
}

void FillProse(TDocument& doc) {
    for (int i = 0; i < 14; ++i) {
        // The first argument runs 3, 40, 77, 24 and so on, so short and long paragraphs alternate
        // without a random source and each run gets the same document.
        TParagraph& p = Append(doc, TContentBuilder().Text(Prose(3 + (i * 37) % 90, i)), i == 0);
        if (i == 3) p.ParFormat[paKeepWithNext] = 1;
        if (i == 7) p.ParFormat[paSpaceBefore] = 240;
        if (i == 9) p.ParFormat[paAlignment] = 3;
    }
}

void FillMixed(TDocument& doc) {
    // The picture has to be added before the text, since the tag further down refers to it by this
    // id.
    const std::int32_t id = doc.Objects().AddObject(MakeTestPicture(2400, 1800));
    TParagraph& heading = Append(doc, TContentBuilder().Tag(caSize, 32).Tag(caBold, 1).Text("Chapter one"), true);
    heading.ParFormat[paKeepWithNext] = 1;
    Append(doc, TContentBuilder().Text(Prose(40, 1)).Tag(tkSpecialChar, scLineBreak).Text(Prose(12, 2)), false);
    Append(doc, TContentBuilder().Text("a picture ").Tag(tkPicture, id).Text(" in the text " + Prose(20, 3)), false);
    Append(doc, TContentBuilder().Text(Prose(15, 4)).Tag(tkSpecialChar, scPageBreak).Text(Prose(25, 5)), false);
    Append(doc, TContentBuilder().Text(Prose(9, 6)).Tag(caItalic, 1).Text(Prose(30, 7)).Tag(caItalic, 0).Text("end"), false);
    for (int i = 0; i < 6; ++i) Append(doc, TContentBuilder().Text(Prose(5 + i * 17, 8 + i)), false);
    // An empty builder still gets its End(), so the document closes with a paragraph that has an
    // end mark and no text.
    Append(doc, TContentBuilder(), false);
}

}  // namespace

std::unique_ptr<TDocPicture> MakeTestPicture(std::int32_t width, std::int32_t height) {
    // Four pixels are enough, as the shown size comes from Width and Height and not from the
    // bitmap.
    const TDecodedPicture bitmap{2, 2, {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFFFFu}, false, 24};
    auto picture = std::make_unique<TDocPicture>();
    picture->Width = width;
    picture->Height = height;
    picture->Image.SetPngBytes(EncodePng(bitmap));
    return picture;
}

void FillLayoutFixture(TDocument& doc, int fixture) {
    SetSmallPages(doc);
    if (fixture == 0) FillProse(doc);
    else FillMixed(doc);
}

// `fresh` must have its single first paragraph and no objects yet: paragraph 0 is overwritten, the
// others are added behind it, and the object ids below have to start from 1.
void CopyForFreshLayout(const TDocument& doc, TDocument& fresh) {
    fresh.SetPageParams(doc.PageParams(), true);
    fresh.Defaults = doc.Defaults;
    for (std::int32_t i = 0; i < doc.ParagraphCount(); ++i) {
        TParagraph& p = i == 0 ? fresh.GetParagraphs(0) : fresh.AddParagraph(fresh.GetParagraphs(i - 1));
        p.SetContent(doc.GetParagraphs(i).Content());
        p.ParFormat = doc.GetParagraphs(i).ParFormat;
    }
    // Stays 0 when there are no objects, and then the loop below adds nothing.
    std::int32_t lastId = 0;
    for (std::int32_t i = 0; i < doc.Objects().ObjectCount(); ++i)
        lastId = std::max(lastId, doc.Objects().GetObjects(i).Id());
    // Ids are handed out in order, so stand-ins fill the gaps.
    for (std::int32_t id = 1; id <= lastId; ++id) {
        auto copy = std::make_unique<TDocPicture>();
        // Whatever its class, an object becomes a picture with the same size and scale but no
        // image. With ids 1 and 3 in `doc`, number 2 is added with default sizes so that 3 is
        // given out next.
        if (const TDocObject* object = doc.Objects().ObjectById(id)) {
            copy->Width = object->Width;
            copy->Height = object->Height;
            copy->ScaleX = object->ScaleX;
            copy->ScaleY = object->ScaleY;
        }
        fresh.Objects().AddObject(std::move(copy));
    }
}

TCharFormatingState RandomCharFormat(std::uint32_t attribute, std::uint32_t value) {
    TCharFormatingState format = TCharFormatingState::Undefined();
    // Gives low to low + count - 1, so pick(-20, 60) lies in -20 to 39. The remainder is taken
    // unsigned, before `low` is added, and so is never negative.
    const auto pick = [value](std::int32_t low, std::int32_t count) {
        return low + static_cast<std::int32_t>(value % static_cast<std::uint32_t>(count));
    };
    switch (attribute % 8) {
    case 0: format[caBold] = pick(0, 2); break;
    case 1: format[caItalic] = pick(0, 2); break;
    // Even values from 16 to 54.
    case 2: format[caSize] = 2 * pick(8, 20); break;
    case 3: format[caUnderline] = pick(0, 2); break;
    case 4: format[caScript] = pick(0, 3); break;
    case 5: format[caExpansion] = pick(-20, 60); break;
    case 6: format[caVerticalOffset] = pick(-4, 9); break;
    default: format[caStrike] = pick(0, 2); break;
    }
    return format;
}

TParFormatingState RandomParFormat(std::uint32_t attribute, std::uint32_t value) {
    TParFormatingState format = TParFormatingState::Undefined();
    const auto pick = [value](std::int32_t low, std::int32_t count) {
        return low + static_cast<std::int32_t>(value % static_cast<std::uint32_t>(count));
    };
    switch (attribute % 11) {
    case 0: format[paAlignment] = pick(0, 4); break;
    case 1: format[paLeftIndent] = pick(0, 2000); break;
    case 2: format[paFirstIndent] = pick(-300, 1000); break;
    case 3: format[paRightIndent] = pick(0, 1500); break;
    case 4: format[paSpaceBefore] = pick(0, 600); break;
    case 5: format[paSpaceAfter] = pick(0, 600); break;
    case 6: format[paKeepWithNext] = pick(0, 2); break;
    case 7: format[paKeepIntact] = pick(0, 2); break;
    case 8: format[paPageBreakBefore] = pick(0, 2); break;
    case 9:
        // Gives 240, 360 or 480; the spacing and its multiple flag are set together, here and in
        // the default case.
        format[paLineSpacing] = 120 * pick(2, 3);
        format[paSpacingMultiple] = 1;
        break;
    default:
        // Even values give 200 to 499 and odd ones the same range negated: 301 leaves 1 over 300
        // and becomes -201.
        format[paLineSpacing] = value % 2 == 0 ? pick(200, 300) : -pick(200, 300);
        format[paSpacingMultiple] = 0;
        break;
    }
    return format;
}
