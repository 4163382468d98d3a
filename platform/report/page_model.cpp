/*
 * Searches one laid-out page by item name or band kind, scanning its vectors from front to back,
 * so that results keep the order of placement.
 */
#include "platform/report/page_model.h"

#include "platform/report/report_band.h"

namespace vex::platform {

const PlacedItem *ModelPage::Find(const QString &name) const
{
    for (const PlacedItem &item : items) {
        if (item.name == name)
            return &item;
    }
    return nullptr;
}

// The pointers lead into the page's own vector, so adding items to it can invalidate them.
std::vector<const PlacedItem *> ModelPage::FindAll(const QString &name) const
{
    std::vector<const PlacedItem *> found;
    for (const PlacedItem &item : items) {
        if (item.name == name)
            found.push_back(&item);
    }
    return found;
}

std::vector<const PlacedBand *> ModelPage::BandsOf(BandKind kind) const
{
    std::vector<const PlacedBand *> found;
    for (const PlacedBand &band : bands) {
        if (band.kind == kind)
            found.push_back(&band);
    }
    return found;
}

} // namespace vex::platform
