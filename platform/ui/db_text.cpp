/*
 * Sets a label to its field's display text on data and active changes, or to nothing without a
 * field.
 */
#include "platform/ui/db_text.h"

namespace vex::platform {

DBText::DBText(QWidget *parent) : DBControl<QLabel>(parent)
{
    link_.OnDataChange = [this] { LoadField(); };
    link_.OnActiveChange = [this] { LoadField(); };
}

void DBText::LoadField()
{
    Field *field = GetField();
    setText(field ? field->DisplayText() : QString());
}

} // namespace vex::platform
