/*
 * Computes the default window rectangle and repairs a loaded placement before it is used.
 */
#include "shell/window_placement.h"

// A 1920 by 1080 screen gives X 320, Y 180, width 1280 and height 720.
TWindowPlacement DefaultWindowPlacement(std::int32_t screenWidth, std::int32_t screenHeight) {
    return {kWindowMaximized, screenWidth / 6, screenHeight / 6, 4 * screenWidth / 6, 4 * screenHeight / 6};
}

TWindowPlacement StartingPlacement(TWindowPlacement loaded, std::int32_t screenWidth, std::int32_t screenHeight,
                                   bool restoredSwitch, bool maximizedSwitch) {
    if (loaded.State == kWindowMinimized) loaded.State = kWindowNormal;
    if (restoredSwitch) loaded.State = kWindowNormal;
    if (maximizedSwitch) loaded.State = kWindowMaximized;
    // Merely touching an edge is a miss: X -800 with width 800 ends at 0 and shows nothing.
    const bool misses = loaded.X + loaded.Cx <= 0 || loaded.Y + loaded.Cy <= 0 || loaded.X >= screenWidth ||
                        loaded.Y >= screenHeight;
    if (misses) {
        const TWindowPlacement fallback = DefaultWindowPlacement(screenWidth, screenHeight);
        // Only the rectangle is replaced; the state settled above stays.
        loaded = {loaded.State, fallback.X, fallback.Y, fallback.Cx, fallback.Cy};
    }
    return loaded;
}
