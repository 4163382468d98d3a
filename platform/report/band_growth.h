#pragma once
// What a band does when a text in it grows with its wrapped lines: the items designed below the
// text move down with it, and the boxes and vertical lines that reach across it grow with it, so
// that nothing prints over the grown text and every value is printed whole.
#include "platform/report/page_model.h"

#include <vector>

namespace vex::platform {

// A text item that grew: its place among the band's items, its top and bottom as designed and
// how much taller it became.
struct Growth {
    size_t item;
    qreal designedTop;
    qreal designedBottom;
    qreal grown;
};

// Moves and stretches the band's items (positions relative to the band) for the texts that
// grew, and returns the band's height: as designed, or taller to hold the grown texts and to keep
// the room designed below the items that moved.
qreal MakeRoomForGrowth(std::vector<PlacedItem> &items, std::vector<Growth> grown,
                        qreal bandHeight);

} // namespace vex::platform
