#pragma once
// Stands in for the document dispatcher until documents can be read: each file gets an
// empty document window titled with its name.
#include "shell/document_open_entry.h"

class QMdiArea;

class TEmptyWindowOpenEntry : public TDocumentOpenEntry {
public:
    explicit TEmptyWindowOpenEntry(QMdiArea& area) : Area(area) {}
    bool OpenDocumentFile(const std::string& fileName) override;

private:
    QMdiArea& Area;
};
