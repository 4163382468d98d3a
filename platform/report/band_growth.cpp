/*
 * Works out how far the points of a band move down when texts in it grow, then moves and stretches
 * the items and returns the new height. The growths are first turned into pushes, from top to
 * bottom, and the items are then placed by those pushes. A text's own growth is not added to its
 * rectangle here: the final height reads that rectangle as it was passed in, plus its move.
 */
#include "platform/report/band_growth.h"

#include <algorithm>

namespace vex::platform {

namespace {

// Slack for touching edges: an item designed up to this much above a text's bottom still counts as
// below the text.
constexpr qreal Tolerance = 0.5;

} // namespace

qreal MakeRoomForGrowth(std::vector<PlacedItem> &items, std::vector<Growth> grown, qreal bandHeight)
{
    std::erase_if(grown, [](const Growth &g) { return g.grown <= 0; });
    if (grown.empty())
        return bandHeight;
    // A push builds on the pushes of the texts above it, so those must come first.
    std::sort(grown.begin(), grown.end(),
              [](const Growth &a, const Growth &b) { return a.designedTop < b.designedTop; });
    // How far a point designed at `y` moves down: the most that any grown text wholly above it
    // pushes (its own move plus its growth).
    std::vector<qreal> pushes(grown.size(), 0);
    // Takes the largest push, not the sum: side by side, growths of 10 and 4 move what is below by
    // 10. Stacked texts add up through `pushes`: growth 10, then 5 below it, gives 15. `known`
    // limits the search to pushes already computed.
    const auto shiftAt = [&](qreal y, size_t known) {
        qreal shift = 0;
        for (size_t k = 0; k < known; ++k)
            if (grown[k].designedBottom <= y + Tolerance)
                shift = std::max(shift, pushes[k]);
        return shift;
    };
    for (size_t k = 0; k < grown.size(); ++k)
        pushes[k] = shiftAt(grown[k].designedTop, k) + grown[k].grown;

    // The band keeps the room designed below what moved down.
    qreal height = bandHeight;
    for (PlacedItem &item : items) {
        const qreal top = item.rect.top();
        const qreal bottom = item.rect.bottom();
        const qreal down = shiftAt(top, grown.size());
        const bool vertical =
            item.kind == PlacedItem::Kind::Rectangle ||
            (item.kind == PlacedItem::Kind::Line && item.line.x1() == item.line.x2() &&
             item.line.y1() != item.line.y2());
        qreal stretch = 0;
        // The bottom edge may move further than the top. A box from 0 to 40 around a text that
        // ended at 20 and grew by 12 has down 0 and stretch 12.
        if (vertical)
            stretch = shiftAt(bottom, grown.size()) - down;
        if (down == 0 && stretch == 0)
            continue;
        item.rect.translate(0, down);
        item.rect.setHeight(item.rect.height() + stretch);
        if (item.kind == PlacedItem::Kind::Line)
            item.line = vertical ? QLineF(item.line.x1(), item.rect.top(), item.line.x2(),
                                          item.rect.bottom())
                                 : item.line.translated(0, down);
        height = std::max({height, item.rect.bottom(), bandHeight + down});
    }
    for (const Growth &g : grown)
        height = std::max(height, items[g.item].rect.bottom());
    return height;
}

} // namespace vex::platform
