#pragma once
// A picture stored in a blob field (bitmap, PNG, GIF, JPEG), shown scaled to the control; it
// only shows.
#include "platform/ui/db_control.h"

#include <QLabel>

namespace vex::platform {

class DBImage : public DBControl<QLabel> {
    Q_OBJECT
public:
    explicit DBImage(QWidget *parent = nullptr);

    // The picture shown; null when the field is empty or holds no picture.
    QPixmap Picture() const { return picture_; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void LoadField();
    void ShowPicture();

    QPixmap picture_;
};

} // namespace vex::platform
