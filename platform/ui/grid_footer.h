#pragma once
// The footer row of a data grid: under each column with a summary, the sum of its values or the
// count of the rows that pass the grid's filter, in the column's picture, kept level with the
// columns above.
#include <QWidget>

#include <vector>

namespace vex::platform {

class DBGrid;

class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(DBGrid *grid);

    // The text under a column ("" without a summary); sums are taken again after any change.
    QString Text(int column) const;
    void Invalidate();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Compute() const;
    QString Summarize(int column) const;

    DBGrid *grid_;
    mutable std::vector<QString> texts_;
    mutable bool dirty_ = true;
};

} // namespace vex::platform
