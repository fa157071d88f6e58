/*
 * Parses the paper sizes out of string-table entries. The first call that needs them builds the
 * list, and the index and size lookups share it unchanged from then on. Its last entry is the
 * fallback of a search, so the order of the entries matters.
 */
#include "model/page_sizes.h"

#include <cstdlib>

#include "foundation/errors.h"
#include "foundation/string_ids.h"
#include "foundation/string_table.h"

namespace {

// "width;height;paper size;name"
TPredefinedPageInfo ParsePageInfo(const std::string& text) {
    TPredefinedPageInfo info;
    int* numbers[] = {&info.Width, &info.Height, &info.PaperSize};
    std::size_t at = 0;
    for (int* number : numbers) {
        const std::size_t end = text.find(';', at);
        if (end == std::string::npos) throw EGeneralError("Invalid page size entry \"" + text + "\" - TPredefinedPageInfos.Load");
        *number = std::atoi(text.substr(at, end - at).c_str());
        at = end + 1;
    }
    // The name is what follows the third semicolon, so it may itself hold semicolons.
    info.Name = text.substr(at);
    return info;
}

std::vector<TPredefinedPageInfo> LoadPageInfos() {
    std::vector<TPredefinedPageInfo> infos;
    // A count that is not a number reads as 0 and ends in the error below.
    const int count = std::atoi(GetStr(kStrPageSizeCount).c_str());
    for (int i = 0; i < count; ++i) infos.push_back(ParsePageInfo(GetStr(kStrPageSizes + i)));
    if (infos.empty()) throw EGeneralError("No predefined page sizes - TPredefinedPageInfos.Load");
    return infos;
}

}  // namespace

const std::vector<TPredefinedPageInfo>& PredefinedPageInfos() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const std::vector<TPredefinedPageInfo> infos = LoadPageInfos();
    return infos;
}

const TPredefinedPageInfo& GetPredefinedPageInfos(int index) {
    const auto& infos = PredefinedPageInfos();
    CheckIndex(index, static_cast<std::int64_t>(infos.size()), "Predefined page info", "TPredefinedPageInfos",
               "GetPredefinedPageInfos");
    return infos[static_cast<std::size_t>(index)];
}

int FindPageSize(int width, int height) {
    const auto& infos = PredefinedPageInfos();
    // The last entry is left out here; the list is never empty, so the fallback index is valid.
    for (std::size_t i = 0; i + 1 < infos.size(); ++i)
        if (std::abs(infos[i].Width - width) <= 20 && std::abs(infos[i].Height - height) <= 20) return static_cast<int>(i);
    return static_cast<int>(infos.size()) - 1;
}

int PaperSizeFor(int width, int height) { return PredefinedPageInfos()[static_cast<std::size_t>(FindPageSize(width, height))].PaperSize; }
