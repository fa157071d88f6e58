#pragma once
// Where the main window stands: its state and its restored-state rectangle in
// screen pixels, as the options store them.
#include <cstdint>

inline constexpr std::int32_t kWindowNormal = 0;
inline constexpr std::int32_t kWindowMinimized = 1;
inline constexpr std::int32_t kWindowMaximized = 2;

struct TWindowPlacement {
    std::int32_t State = kWindowMaximized;
    std::int32_t X = 0, Y = 0, Cx = 0, Cy = 0;
    bool operator==(const TWindowPlacement&) const = default;
};

// One sixth of the screen from the top left, four sixths wide and high, maximised.
TWindowPlacement DefaultWindowPlacement(std::int32_t screenWidth, std::int32_t screenHeight);

// A loaded placement made fit to show: a minimised window starts normal, the
// switches override the state ("Maximized" wins), and a rectangle that misses
// the screen entirely gets the default one.
TWindowPlacement StartingPlacement(TWindowPlacement loaded, std::int32_t screenWidth, std::int32_t screenHeight,
                                   bool restoredSwitch, bool maximizedSwitch);
