/*
 * Works out the tags and paragraph format that open every paragraph read from a text input.
 * Without a template these are the defaults plus the document's widow control; with one, the
 * template's first paragraph supplies both, and its character format is reduced to tags for the
 * attributes that differ from the default.
 */
#include "formats/text_starting_format.h"

namespace {

TCharFormatingState TemplateCharFormat(const TOpenContext& context) {
    TDocument& source = *context.Template;
    TCharFormatingState format = source.GetParagraphs(0).GetCharFormatAt(0);
    if (context.FontWithDefaultCharset) format[caFont] = context.FontWithDefaultCharset(format[caFont]);
    const std::int32_t language = source.Defaults.DefaultLanguageCoding;
    context.Document.Defaults.DefaultLanguageCoding = language;
    if (language != 0) format[caLanguage] = language;
    return format;
}

}  // namespace

TTextStartingFormat PrepareTextStartingFormat(const TOpenContext& context) {
    TTextStartingFormat start;
    start.ParFormat = DefaultParFormat();
    start.ParFormat[paWidowControl] = context.Document.Defaults.WidowControl;
    if (context.Template == nullptr) return start;

    const TCharFormatingState format = TemplateCharFormat(context);
    const TCharFormatingState& defaults = DefaultCharFormat();
    const bool hasTypingLanguage = context.Template->Defaults.DefaultLanguageCoding != 0;
    for (int i = 0; i < kCharAttributeCount; ++i) {
        // The first paragraph may carry a language of its own; it becomes a tag just when the
        // template sets a typing language.
        if (i == caLanguage && !hasTypingLanguage) continue;
        if (format[i] != defaults[i]) start.Tags.AppendTag(static_cast<std::uint16_t>(i), format[i]);
    }
    start.ParFormat = context.Template->GetParagraphs(0).ParFormat;
    return start;
}
