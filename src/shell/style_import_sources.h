#pragma once
// The documents and templates the style list's import may take styles from:
// the dispatcher's template files, open documents as they are, the rest read
// for as long as the import needs them.
#include <memory>
#include <string>
#include <vector>

#include "shell/doc_dispatcher.h"

struct TStyleImportSource {
    std::string Label;  // "Template Normal.rtf", "Document report.rtf"
    const TDocument* Doc = nullptr;
};

struct TStyleImportSources {
    std::vector<TStyleImportSource> Sources;
    // The templates read for the import, freed with it.
    std::vector<std::unique_ptr<TDispatchedDocument>> Read;
};

// Every source but `edited` itself.
TStyleImportSources StyleImportSources(TDocDispatcher& dispatcher, const TDocument& edited);
