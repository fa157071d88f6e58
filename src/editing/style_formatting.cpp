/*
 * Resets ranges to their paragraphs' styles, applies a style to paragraphs, installs a new style
 * list and redefines a style from a selection. The formats come from a style's effective formats
 * and reach the document through FormatCharacterRange and FormatParagraphRange. UpdateStyle
 * changes a copy of the style list and gives it to ApplyStyleList, which performs the list step
 * before ApplyStyle reads any format, so that the paragraphs get the new definition.
 */
#include "editing/style_formatting.h"

#include <algorithm>
#include <memory>

#include "editing/format_characters.h"
#include "editing/format_style_list_operation.h"
#include "editing/operation.h"
#include "editing/operation_manager.h"
#include "editing/paragraph_formatting.h"
#include "foundation/string_table.h"
#include "foundation/user_interface.h"
#include "model/char_format_walk.h"
#include "editing/change_applier.h"
#include "model/document.h"
#include "model/selection_formats.h"
#include "model/style.h"
#include "model/style_list.h"

namespace {

constexpr int kUpdateStyleName = 435;

struct TStyleFormats {
    TCharFormatingState Char;
    TParFormatingState Par;
};

TStyleFormats EffectiveFormats(const TDocument& doc, std::int32_t style) {
    TStyleFormats formats;
    doc.Styles().GetStyles(style).GetEffectiveFormats(formats.Char, formats.Par);
    return formats;
}

std::int32_t StyleOf(const TDocument& doc, std::int32_t par) { return doc.GetParagraphs(par).ParFormat[paStyle]; }

// The length counts the end mark, so a range up to here takes in the mark as well.
std::int32_t EndOf(const TDocument& doc, std::int32_t par) { return doc.GetParagraphs(par).PlainLength(); }

// The style is read from the first paragraph alone, so the caller must pass paragraphs that share
// one style. With `fonts` false whole paragraphs are formatted and the offsets play no part.
void ResetPart(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
               TEditPosition to, bool fonts) {
    const TStyleFormats formats = EffectiveFormats(context.Doc, StyleOf(context.Doc, from.Par));
    if (fonts)
        FormatCharacterRange(context, operation, summary, from, to, formats.Char);
    else
        FormatParagraphRange(context, operation, summary, from.Par, to.Par, formats.Par);
}

// What every character of the paragraph's text has in common; a paragraph
// without text has its end mark's format.
TCharFormatingState CommonFormat(TParagraph& paragraph) {
    // With a length of 6 the walk covers 0..5 and leaves out the end mark; with a length of 1 it
    // covers 0..1, the mark itself.
    const std::int32_t textEnd = std::max(1, paragraph.PlainLength() - 1);
    TCharFormatingState common;
    // The first format is copied whole, as there is nothing yet to intersect it with.
    bool first = true;
    ForEachCharFormat(paragraph, 0, textEnd, [&](std::int32_t, const TCharFormatingState& format) {
        if (first)
            common = format;
        else
            IntersectCharFormats(common, format);
        first = false;
    });
    return common;
}

// A selection's format against its style's base chain: the style's new own definition.
struct TStyleDefinition {
    // Both start with no field defined, and DefinitionBeyondBase fills in just those where the
    // selection differs from the base.
    TCharFormatingState Char = TCharFormatingState::Undefined();
    TParFormatingState Par = TParFormatingState::Undefined();
};

TStyleDefinition DefinitionBeyondBase(const TStyle& style, const TCharFormatingState& selectionChar,
                                      const TParFormatingState& selectionPar) {
    // The comparison is with the base style's effective formats or, if the style has no base or no
    // owning list, with those of a default TStyle.
    TStyleFormats base;
    if (style.BaseStyle >= 0 && style.Owner != nullptr)
        style.Owner->GetStyles(style.BaseStyle).GetEffectiveFormats(base.Char, base.Par);
    else
        TStyle().GetEffectiveFormats(base.Char, base.Par);
    TStyleDefinition definition;
    for (int field = 0; field < kParAttributeCount; ++field) {
        // Skipped fields stay undefined in the result; UpdateStyle puts the style number back
        // itself.
        if (field == paBullet || field == paStyle || !selectionPar.IsDefined(field)) continue;
        if (selectionPar[field] != base.Par[field]) definition.Par[field] = selectionPar[field];
    }
    for (int attribute = 0; attribute < kCharAttributeCount; ++attribute) {
        if (attribute == caScript || attribute == caLanguage || !selectionChar.IsDefined(attribute)) continue;
        // SameFont decides for fonts, so two different values that it takes for one font make no
        // difference here.
        const bool differs = attribute == caFont ? !SameFont(selectionChar[attribute], base.Char[attribute])
                                                 : selectionChar[attribute] != base.Char[attribute];
        if (differs) definition.Char[attribute] = selectionChar[attribute];
    }
    return definition;
}

}  // namespace

void ResetToStyle(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                  TEditPosition to, bool fonts) {
    const TDocument& doc = context.Doc;
    if (from.Par == to.Par) {
        ResetPart(context, operation, summary, from, to, fonts);
        return;
    }
    // The range may cover just a part of the first and last paragraphs, so these are handled
    // apart, and the whole ones between go by runs of equal style. For paragraphs 2..7 where 3 to
    // 6 have styles 1, 1, 4, 4, the parts are 2, 3..4, 5..6 and 7.
    ResetPart(context, operation, summary, from, {from.Par, EndOf(doc, from.Par)}, fonts);
    std::int32_t runStart = from.Par + 1;
    while (runStart < to.Par) {
        std::int32_t runEnd = runStart;
        while (runEnd + 1 < to.Par && StyleOf(doc, runEnd + 1) == StyleOf(doc, runStart)) ++runEnd;
        ResetPart(context, operation, summary, {runStart, 0}, {runEnd, EndOf(doc, runEnd)}, fonts);
        runStart = runEnd + 1;
    }
    ResetPart(context, operation, summary, {to.Par, 0}, to, fonts);
}

void ApplyStyle(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                std::int32_t last, std::int32_t style, bool withCharacters) {
    TDocument& doc = context.Doc;
    last = std::min(last, doc.ParagraphCount() - 1);
    if (!withCharacters) {
        TParFormatingState changes = TParFormatingState::Undefined();
        // With the style number as the one defined field, the paragraphs change style and keep
        // their other formatting.
        changes[paStyle] = style;
        FormatParagraphRange(context, operation, summary, first, last, changes);
        return;
    }
    const TStyleFormats formats = EffectiveFormats(doc, style);
    for (std::int32_t par = first; par <= last; ++par) {
        const TCharFormatingState common = CommonFormat(doc.GetParagraphs(par));
        TCharFormatingState changes = TCharFormatingState::Undefined();
        // An attribute that is uniform in the paragraph's text takes the style's value; one that
        // varies is left undefined and so survives as local formatting. If the font is uniform and
        // the language varies, the font follows the style and the languages stay.
        for (int attribute = 0; attribute < kCharAttributeCount; ++attribute)
            if (common.IsDefined(attribute)) changes[attribute] = formats.Char[attribute];
        RemoveEqualCharAttributes(changes, common);
        FormatCharacterRange(context, operation, summary, {par, 0}, {par, EndOf(doc, par)}, changes);
    }
    TParFormatingState parChanges = formats.Par;
    // Set last, so that the paragraphs name the applied style whatever number the effective format
    // holds.
    parChanges[paStyle] = style;
    FormatParagraphRange(context, operation, summary, first, last, parChanges);
}

void ApplyStyleList(TEditContext& context, TOperation& operation, TChangeSummary& summary, std::int32_t first,
                    std::int32_t last, TFormatStyleListInfo& info) {
    // Read before the step takes `info` over by move.
    const std::int32_t style = info.ApplyStyle;
    if (info.NewList)
        PerformStep(&operation, std::make_unique<TFormatStyleListOperation>(context, std::move(info)), summary);
    // The list step has been performed by now, so the number is looked up in the new list. A
    // negative number applies no style.
    if (style >= 0) ApplyStyle(context, operation, summary, first, last, style, true);
}

void UpdateStyle(TEditContext& context, TOperation& operation, TChangeSummary& summary, TEditPosition from,
                 TEditPosition to) {
    TDocument& doc = context.Doc;
    const std::int32_t style = StyleOf(doc, from.Par);
    // The selection must lie in paragraphs of one style; the first that differs ends the command
    // with a message, before anything has changed.
    for (std::int32_t par = from.Par + 1; par <= to.Par; ++par) {
        if (StyleOf(doc, par) == style) continue;
        ShowInformation(FmtStr(2685, OperationName(kUpdateStyleName)));
        return;
    }
    TDocSelection selection;
    selection.Start = {.ParIndex = from.Par, .CharIndex = from.Offset};
    selection.End = {.ParIndex = to.Par, .CharIndex = to.Offset};
    // This refers into the document's own list and is not used once ApplyStyleList has been
    // called.
    const TStyle& current = doc.Styles().GetStyles(style);
    const TStyleDefinition definition =
        DefinitionBeyondBase(current, SelectionCharFormat(doc, selection), SelectionParFormat(doc, selection));
    TParFormatingState ownPar = definition.Par;
    // The definition leaves the style number undefined. Carrying over the present one keeps it
    // from counting as a difference below and from being lost in the update.
    ownPar[paStyle] = current.ParFormat[paStyle];
    // A definition equal to the present one leaves no step.
    if (definition.Char == current.CharFormat && ownPar == current.ParFormat) return;

    TFormatStyleListInfo info;
    info.NewList = std::make_unique<TStyleList>(&doc, &doc.TabTables());
    // The change goes into a copy, so the document's list stays as it is until the step is
    // performed.
    info.NewList->Assign(doc.Styles());
    TStyle& updated = info.NewList->GetStyles(style);
    updated.CharFormat = definition.Char;
    updated.ParFormat = ownPar;
    info.Changed.push_back(style);
    ApplyStyleList(context, operation, summary, from.Par, to.Par, info);
}
