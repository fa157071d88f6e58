#pragma once
// Where the document bar's buttons go, along the top or bottom or down a side:
// how many fit, how wide they are, which run of them shows and whether the
// scroll buttons are needed. Sizes are at 96 dots per inch times `scale`.
#include <cstdint>
#include <functional>
#include <string>

struct TButtonBarLayout {
    int VisibleCount = 1;
    int ButtonWidth = 80;
    int FirstVisible = 0;
    bool ScrollButtons = false;
    bool BackEnabled = false;
    bool ForwardEnabled = false;
    int BackHeight = 0;  // a side bar's scroll buttons: the back one's height, the forward one's
    int ForwardHeight = 0;
};

TButtonBarLayout LayoutHorizontalBar(int width, int count, int active, int firstVisible, bool makeActiveVisible,
                                     double scale = 1.0);
// A bar down the left or right side: buttons 110 wide, stacked 22 high.
TButtonBarLayout LayoutVerticalBar(int height, int count, int active, int firstVisible, bool makeActiveVisible,
                                   double scale = 1.0);
// The first visible button after a scroll button: back -1, forward +1.
int ScrolledFirstVisible(const TButtonBarLayout& layout, int count, int direction);
// The caption a button of `width` shows: the title when it fits in width - 28,
// else shortened (keeping "&&" pairs whole) to fit width - 38, with "..." after.
std::string ButtonCaption(const std::string& title, int width, const std::function<int(const std::string&)>& measure);
