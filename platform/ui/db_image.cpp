/*
 * Shows the picture of a blob field: a data or active change decodes the field into picture_,
 * while a resize only scales the picture already kept.
 */
#include "platform/ui/db_image.h"

namespace vex::platform {

DBImage::DBImage(QWidget *parent) : DBControl<QLabel>(parent)
{
    setAlignment(Qt::AlignCenter);
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
}

void DBImage::LoadField()
{
    Field *field = GetField();
    picture_ = QPixmap();
    if (field && !field->IsNull())
        picture_.loadFromData(field->AsBlob());
    ShowPicture();
}

void DBImage::ShowPicture()
{
    // Scaling starts from the full picture, so repeated resizing loses no detail.
    if (picture_.isNull())
        setPixmap(QPixmap());
    else
        setPixmap(picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DBImage::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    ShowPicture();
}

} // namespace vex::platform
