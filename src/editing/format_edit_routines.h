/*
 * Declares the formatting routines with one common signature, so that a caller can treat them
 * alike: what to change comes in `args`, the steps go into `operation`, and the effect on the
 * document is gathered in `summary`. Each routine reads just the fields of `args` it needs.
 */
#pragma once
// The routines of the formatting edit codes, as the dispatcher calls them.
struct TEditContext;
struct TEditArgs;
struct TChangeSummary;
class TOperation;

void ChangePageSettings(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args);
void StepCharacterAttribute(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                            const TEditArgs& args);
void FormatTabs(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args);
void ResetFormat(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args);
void StepParagraphIndents(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                          const TEditArgs& args);
void ApplyStyleToRange(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args);
// A null `args.StyleList` makes this a no-op.
void ApplyDocumentStyleList(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                            const TEditArgs& args);
void UpdateStyleFromSelection(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                              const TEditArgs& args);
// Expects the object at `args.From`; `args.To` is not read.
void FormatPicture(TEditContext& context, TOperation& operation, TChangeSummary& summary, const TEditArgs& args);
// The new language is `args.Value`; the range in `args` is ignored, as the whole document is
// meant.
void ChangeDefaultLanguage(TEditContext& context, TOperation& operation, TChangeSummary& summary,
                           const TEditArgs& args);
