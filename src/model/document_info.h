#pragma once
// Descriptive data kept with a document and written to its file.
#include <cstdint>
#include <string>

struct TDocumentProperties {
    std::string Title, Subject, Author, Keywords, Comment;
    bool operator==(const TDocumentProperties&) const = default;
};

struct TDocumentInfo {
    std::string Operator;
    std::string Company;
    std::int64_t CreationTime = 0;  // seconds since the Unix epoch; 0 = unset
    std::int32_t Reserved = 0;
    TDocumentProperties Properties;
    bool operator==(const TDocumentInfo&) const = default;
};
