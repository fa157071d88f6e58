#pragma once
// What drawing one embedded object needs to know, and what the repaint queue
// keeps for drawing it later.
#include <cstdint>

class TDocObject;

enum TObjectDrawFlag : std::uint8_t {
    odInSelection = 1,
    odSelected = 2,  // the selected object: its handles are drawn
    odInverted = 4,
    odPrinting = 8,
};

struct TObjectDrawRecord {
    TDocObject* Object = nullptr;
    std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;  // target rectangle
    std::int32_t Zoom = 100;                                // the document's zoom when queued
    std::int32_t PageIndex = -1;
    std::int32_t ParIndex = -1;
    std::int32_t LineIndex = -1;
    std::uint8_t Flags = 0;
};
