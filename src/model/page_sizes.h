#pragma once
// The paper sizes the page settings offer, read from the string table on
// first use; the last one, "custom", stands for every other size.
#include <string>
#include <vector>

struct TPredefinedPageInfo {
    std::string Name;
    int Width = 0;   // twips, -1 for custom
    int Height = 0;
    int PaperSize = 0;
};

const std::vector<TPredefinedPageInfo>& PredefinedPageInfos();
const TPredefinedPageInfo& GetPredefinedPageInfos(int index);
// The index of the first size within 20 twips in both directions, else of "custom".
int FindPageSize(int width, int height);
int PaperSizeFor(int width, int height);
