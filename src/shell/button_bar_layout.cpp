/*
 * Works out button counts, sizes and scroll state as plain numbers, touching no widget. Both
 * layout functions first test whether the whole row fits; if not, they derive a visible count and
 * PlaceVisibleRun settles the first button and the scroll flags from it. ScrolledFirstVisible
 * turns such a result into the first index for the next layout.
 */
#include "shell/button_bar_layout.h"

#include <algorithm>
#include <cmath>

namespace {

int S(int n, double scale) { return static_cast<int>(std::lround(n * scale)); }

// The run that shows starts no later than the end allows and, when asked, shows the active button.
void PlaceVisibleRun(TButtonBarLayout& layout, int count, int active, int firstVisible, bool makeActiveVisible) {
    // VisibleCount must already be set. Near the end the start is pulled back to keep the run
    // full: 10 buttons, 3 showing, start 9 gives 7.
    int first = std::clamp(firstVisible, 0, std::max(0, count - layout.VisibleCount));
    if (makeActiveVisible && active >= 0) {
        if (active < first) first = active;
        if (active >= first + layout.VisibleCount) first = active - layout.VisibleCount + 1;
    }
    layout.FirstVisible = first;
    layout.ScrollButtons = true;
    layout.BackEnabled = first > 0;
    layout.ForwardEnabled = first + layout.VisibleCount < count;
}

}  // namespace

TButtonBarLayout LayoutHorizontalBar(int width, int count, int active, int firstVisible, bool makeActiveVisible,
                                     double scale) {
    TButtonBarLayout layout;
    if (count <= 0) return layout;
    if (S(80 * count + 4, scale) < width) {
        layout.VisibleCount = std::clamp((width - S(4, scale)) / S(80, scale), 1, count);
        layout.ButtonWidth = std::min(160, (width - S(28, scale)) / layout.VisibleCount);
        return layout;
    }
    // The quotient is whole: at width 300, 10 buttons give 804 / 300 = 2 and cells of 80, while 12
    // give 964 / 300 = 3 and cells of 60.
    const int cell = (S(80, scale) * count + 2 * S(2, scale)) / std::max(1, width) < 3 ? S(80, scale) : S(60, scale);
    layout.VisibleCount = std::max(1, (width - S(28, scale)) / cell);
    layout.ButtonWidth = std::max(1, (width - S(28, scale)) / layout.VisibleCount);
    PlaceVisibleRun(layout, count, active, firstVisible, makeActiveVisible);
    return layout;
}

TButtonBarLayout LayoutVerticalBar(int height, int count, int active, int firstVisible, bool makeActiveVisible,
                                   double scale) {
    TButtonBarLayout layout;
    layout.ButtonWidth = S(110, scale);
    if (count <= 0) return layout;
    const int row = S(22, scale);
    if (S(22 * count + 4, scale) < height) {
        layout.VisibleCount = std::clamp((height - S(4, scale)) / row, 1, count);
        return layout;
    }
    const int room = std::max(0, height - S(28, scale));
    layout.VisibleCount = std::max(1, room / row);
    PlaceVisibleRun(layout, count, active, firstVisible, makeActiveVisible);
    // Height 100 with 10 buttons leaves room 72: 3 rows and 6 over, so back gets 3 + 12 = 15 and
    // forward the rest, 100 - 4 - 15 - 66 = 15.
    layout.BackHeight = room % row / 2 + S(12, scale);
    layout.ForwardHeight = std::max(0, height - S(4, scale) - layout.BackHeight - row * layout.VisibleCount);
    return layout;
}

int ScrolledFirstVisible(const TButtonBarLayout& layout, int count, int direction) {
    // One less than a full run keeps a button in view across the scroll; with one showing, that
    // would be 0 and the bar would not move.
    const int step = layout.VisibleCount == 1 ? 1 : layout.VisibleCount - 1;
    return std::clamp(layout.FirstVisible + step * direction, 0, std::max(0, count - layout.VisibleCount));
}

std::string ButtonCaption(const std::string& title, int width, const std::function<int(const std::string&)>& measure) {
    if (measure(title) <= width - 28) return title;
    std::string text = title;
    while (!text.empty() && measure(text) > width - 38) {
        // An ampersand pair stands for one shown "&" and goes as one.
        const bool pair = text.size() >= 2 && text.back() == '&' && text[text.size() - 2] == '&';
        text.resize(text.size() - (pair ? 2 : 1));
    }
    return text + "...";
}
