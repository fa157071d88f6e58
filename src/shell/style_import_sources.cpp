/*
 * Collects label and document pairs for the style import, keeping the documents that had to be
 * loaded alive in the same result.
 */
#include "shell/style_import_sources.h"

#include "foundation/paths.h"
#include "foundation/string_table.h"

namespace {
constexpr int kStrTemplateSource = 400;
constexpr int kStrDocumentSource = 401;
}  // namespace

TStyleImportSources StyleImportSources(TDocDispatcher& dispatcher, const TDocument& edited) {
    TStyleImportSources result;
    for (const std::string& file : dispatcher.TemplateFiles()) {
        TDocDispatcher::TTemplateSource source = dispatcher.LoadTemplateDocument(file);
        if (source.Doc == nullptr || source.Doc == &edited) continue;
        const int label = dispatcher.IsInTemplatesFolder(file) ? kStrTemplateSource : kStrDocumentSource;
        result.Sources.push_back({FmtStr(label, ExtractFileName(file)), source.Doc});
        // Moving the owner leaves the document where it is, so the pointer stored above stays good
        // while the result lives.
        if (source.Owned) result.Read.push_back(std::move(source.Owned));
    }
    return result;
}
