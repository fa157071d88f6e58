#pragma once
// One laid-out page of a document; pagination fills in its lines.
#include <cstdint>

class TDocument;

class TPage {
public:
    TPage(TDocument& doc, std::int32_t pageIndex) : Doc(doc), PageIndex(pageIndex) {}

    TDocument& Doc;
    std::int32_t PageIndex;
    std::int32_t UsedHeight = 0;  // layout pixels used from the top margin down
    bool Closed = false;          // nothing more is placed on it
};
