#pragma once
// What the vertical scroll bar's hint says while its thumb is dragged: the page
// the window would show and the heading that stands over it.
#include <cstdint>
#include <string>

class TDocument;

// The page whose vertical centre lies nearest to the desk y; -1 without pages.
std::int32_t NearestPage(TDocument& doc, std::int32_t deskY);
// "Page n", and on a second line the first 200 characters of the first heading
// on the page or, without one, of the nearest heading before it. ANSI text.
std::string TrackHintText(TDocument& doc, std::int32_t pageIndex);
