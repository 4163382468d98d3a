#pragma once
// Lets a listener follow each whole change of a dataset once. A dataset opened, closed, read
// again or given back its controls tells them its state, its layout and its current row one
// after the other, and each of those shows every value anew: the listener follows the first and
// lets the others pass, unless something between them moved the dataset (another state, row,
// row count or opening).
namespace vex::platform {

class Dataset;

class WholeChangeFilter {
public:
    // True when `dataset` is telling a whole change that this filter saw before, the dataset
    // still where it was then: the notification repeats one already followed. Otherwise it
    // remembers the dataset as it is now (when inside a whole change) and answers false.
    bool Repeats(const Dataset *dataset);
    // Whether `dataset` is telling a whole change now.
    static bool Telling(const Dataset *dataset);

private:
    struct Seen {
        const Dataset *dataset = nullptr;
        unsigned long long change = 0;
        unsigned long long opening = 0;
        int state = -1;
        int row = -1;
        int rows = -1;
        bool operator==(const Seen &) const = default;
    };
    Seen seen_;
};

} // namespace vex::platform
