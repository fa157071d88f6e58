/*
 * Carries package metadata over into a document's properties, recoding each text for the system's
 * character set, and computes timestamps by plain calendar arithmetic.
 */
#include "formats/package_properties.h"

#include <cstdio>

#include "model/document.h"
#include "model/font_manager.h"
#include "platform/code_pages.h"

namespace {

std::string Ansi(const std::string& utf8) { return EncodeFromUtf8(utf8, TFontManager::SystemDefaultCharSet()); }

// Years run from March, which puts the leap day last. For 1970-01-01, y becomes 1969, era 4, yoe
// 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 gives day 0.
std::int64_t DaysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

}  // namespace

std::int64_t ParseW3cDateTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const int got = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s);
    // Three fields are enough: a date without a time counts as midnight.
    if (got < 3 || y < 1601 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 60)
        return 0;
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

void ApplyPackageProperties(TDocument& doc, const TPackageProperties& properties) {
    TDocumentProperties& to = doc.Info.Properties;
    to.Title = Ansi(properties.Title);
    to.Subject = Ansi(properties.Subject);
    to.Author = Ansi(properties.Author);
    to.Keywords = Ansi(properties.Keywords);
    to.Comment = Ansi(properties.Comment);
    doc.Info.Operator = Ansi(properties.LastAuthor);
    // A result of 0 stands for no date, so the document keeps the creation time it had.
    if (const std::int64_t created = ParseW3cDateTime(properties.Created)) doc.Info.CreationTime = created;
}
