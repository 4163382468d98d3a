#pragma once
// The hourglass while a long step runs; the normal cursor comes back when the object goes, also
// when the step fails.
//
//     BusyCursor busy;
//     Q_Material->Open();

namespace vex::platform {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    // Whether an hourglass is showing now.
    static bool Active();
};

} // namespace vex::platform
